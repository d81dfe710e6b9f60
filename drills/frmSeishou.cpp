/*
 * Builds the Qt screen of a drill run by SeishouDrill and keeps it in step with that model.
 * Widgets are placed by coordinates in the same twips as the model's time bar, which px scales for
 * the screen. Every click and key goes to the model inside run, which catches exceptions and
 * reports them in a dialog. The model calls apply through onChanged, and apply copies the whole
 * SeishouView into the widgets, starting or stopping Timer1 first. Timer1 calls the model's tick
 * and redraws only when the time labels, the bar or the running flag changed.
 */
#include "drills/frmSeishou.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "app/pictures.h"
#include "drills/generate_question.h"

namespace tolvan {

namespace {

const char* kFieldStyle = "background: white; color: #202020; border: 2px solid #5a6b7c; padding-left: 4px;";

}  // namespace

frmSeishou::frmSeishou(ScreenContext& context, QuestionGenerator generator)
    : ScreenFrame(context, CloseControl::CancelAction), random_(SeededRandom::fromClock()) {
    setObjectName(QStringLiteral("frmSeishou"));
    // A null generator falls back to GenerateQuestion. The model must exist before build, because
    // build's lambdas call model_.
    model_ = std::make_unique<SeishouDrill>(context.state, context.services, random_,
                                            generator ? generator : &GenerateQuestion);
    build();
    setHelpContext(kSeishouHelpContext);
    // onChanged is set before open, so changes made while opening already reach apply. The apply
    // after run shows the final state even if open threw.
    model_->onChanged = [this] { apply(); };
    run([this] { model_->open(); });
    apply();
}

template <class F>
void frmSeishou::run(F&& event) {
    // An exception from a model event is printed to stderr and shown to the pupil. run undoes
    // nothing, and the screen stays open.
    try {
        event();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvan5: %s\n", e.what());
        context_.services.dialogs.inform(std::string("エラーが発生しました。\n") + e.what());
    }
}

void frmSeishou::build() {
    setBackground(QColor(0xff, 0xfb, 0xea));
    const QString appPath = QString::fromStdString(context_.state.AppPath);

    QLabel* title = makeLabel("lblTitle", QStringLiteral("めざせ！　トルバン"), 120, 0, 4680, 495, 18);
    markScreenFont(title, 18, true);
    title->setStyleSheet(QStringLiteral("color: #c05000;"));
    lblsubtittle_ = makeLabel("lblsubtittle", QString(), 120, 480, 4680, 420, 12);
    lbl_setsumei_ = makeLabel("lbl_setsumei", QString(), 360, 960, 8040, 420, 12);
    makeLabel("Label6", QStringLiteral("第"), 360, 1560, 480, 420, 14);
    lblmondaisu_ = makeLabel("lblmondaisu", QString(), 840, 1560, 720, 420, 14, Qt::AlignCenter);
    makeLabel("Label1", QStringLiteral("問"), 1560, 1560, 480, 420, 14);
    lblmondai_ = makeLabel("lblmondai", QString(), 0, 2040, 4575, 495, 16, Qt::AlignCenter);
    makeLabel("Label2", QStringLiteral(" ="), 4440, 2040, 480, 495, 16);
    makeLabel("Label11", QStringLiteral("答え"), 4800, 1560, 960, 420, 12);
    lblkotae_ = makeLabel("lblkotae", QString(), 4920, 2040, 2055, 495, 16);
    // The answer and remainder labels are drawn as white entry boxes.
    lblkotae_->setStyleSheet(QString::fromLatin1(kFieldStyle));
    lblamari1_ = makeLabel("lblamari1", QStringLiteral("･･･"), 6960, 2040, 600, 495, 16, Qt::AlignCenter);
    lblamari2_ = makeLabel("lblamari2", QStringLiteral("余り"), 7680, 1560, 960, 420, 12);
    lblamari_ = makeLabel("lblamari", QString(), 7560, 2040, 1935, 495, 16);
    lblamari_->setStyleSheet(QString::fromLatin1(kFieldStyle));

    imgkotae_ = new QLabel(this);
    imgkotae_->setObjectName(QStringLiteral("Imgkotae"));
    place(imgkotae_, 4920, 2640, 480, 360);
    // Both markers use the same picture; apply shows each one by its own flag.
    imgkotae_->setPixmap(LoadPicture(appPath, Picture::FieldMarker, imgkotae_->size()));
    imgamari_ = new QLabel(this);
    imgamari_->setObjectName(QStringLiteral("Imgamari"));
    place(imgamari_, 7920, 2640, 480, 360);
    imgamari_->setPixmap(LoadPicture(appPath, Picture::FieldMarker, imgamari_->size()));

    cmdKotaeChg_ = makeButton("cmdKotaeChg", QString(), 6240, 2760, 1215, 495, 12);
    cmdKotaeChg_->setAccessibleName(QStringLiteral("答える場所を動かす"));
    const QSize arrow(px(1215) - 12, px(495) - 8);
    // Both arrow pictures are loaded once here, and apply swaps the icon when switchShowsLeft
    // changes.
    imgRight_ = LoadPicture(appPath, Picture::ArrowRight, arrow);
    imgLeft_ = LoadPicture(appPath, Picture::ArrowLeft, arrow);
    cmdKotaeChg_->setIconSize(arrow);
    connect(cmdKotaeChg_, &QPushButton::clicked, this, [this] { run([this] { model_->pressSwitchField(); }); });

    // Keypad rows 7 8 9 / 4 5 6 / 1 2 3 / 0 .
    const int columns[3] = {240, 1080, 1920};
    const int rows[4] = {2760, 3480, 4200, 4920};
    // k runs from 0 to kPointKey, the point key after the digits. Each key's index in cmdNum_ is
    // the number it passes to pressKey.
    for (int k = 0; k <= kPointKey; ++k) {
        int row = 0, column = 0;
        if (k == 0) {
            row = 3;
        } else if (k == kPointKey) {
            row = 3;
            column = 1;
        } else {
            // Worked: 7 goes to row 0, column 0; 5 to row 1, column 1; 3 to row 2, column 2. 0 and
            // the point share the bottom row in columns 0 and 1.
            row = 2 - (k - 1) / 3;
            column = (k - 1) % 3;
        }
        const QString caption = k == kPointKey ? QStringLiteral(".") : QString::number(k);
        const QByteArray name = "cmdNum" + QByteArray::number(k);
        QPushButton* key = makeButton(name.constData(), caption, columns[column], rows[row], 735, 615, 16);
        markScreenFont(key, 16, true);
        key->setAutoDefault(false);
        cmdNum_[static_cast<std::size_t>(k)] = key;
        connect(key, &QPushButton::clicked, this, [this, k] { run([this, k] { model_->pressKey(k); }); });
    }
    // 消す takes the free third column of the keypad's bottom row.
    cmdPartClear_ = makeButton("cmdPartClear", QStringLiteral("消す"), 1920, 4920, 735, 615, 12);
    connect(cmdPartClear_, &QPushButton::clicked, this, [this] { run([this] { model_->pressPartClear(); }); });
    cmdClear_ = makeButton("cmdClear", QStringLiteral("全て消す"), 2760, 4920, 1335, 615, 12);
    connect(cmdClear_, &QPushButton::clicked, this, [this] { run([this] { model_->pressClear(); }); });
    cmdYoushi_ = makeButton("cmdYoushi", QStringLiteral("計算用紙"), 2760, 4200, 1335, 615, 12);
    connect(cmdYoushi_, &QPushButton::clicked, this, [this] { run([this] { model_->pressPaper(); }); });
    // The calculator button lies inside the 計算用紙 button's rectangle; apply shows each one by its
    // own flag.
    cmdCalc_ = makeButton("cmdCalc", QString(), 3120, 4320, 735, 615, 12);
    cmdCalc_->setAccessibleName(QStringLiteral("電卓"));
    cmdCalc_->setIconSize(QSize(px(735) - 10, px(615) - 10));
    cmdCalc_->setIcon(LoadPicture(appPath, Picture::Calculator, cmdCalc_->iconSize()));
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { run([this] { model_->pressCalculator(); }); });

    cmdNextMondai_ = makeButton("cmdNextMondai", QStringLiteral("始め"), 4440, 4680, 2295, 855, 18);
    markScreenFont(cmdNextMondai_, 18, true);
    connect(cmdNextMondai_, &QPushButton::clicked, this, [this] { run([this] { model_->pressNext(); }); });
    // 答えあわせ has the same rectangle as cmdNextMondai, and openCommon makes exactly one of them
    // visible.
    cmdAwase_ = makeButton("cmdAwase", QStringLiteral("答えあわせ"), 4440, 4680, 2295, 855, 16);
    markScreenFont(cmdAwase_, 16, true);
    connect(cmdAwase_, &QPushButton::clicked, this, [this] { run([this] { model_->pressCheck(); }); });
    lblStart_ = makeLabel("Lbl_Start", QStringLiteral("↑このボタンを押して下さい"), 4440, 5760, 3840, 420, 12);
    lblStart_->setStyleSheet(QStringLiteral("color: #c00000;"));

    cmdCancel_ = makeButton("cmdCancel", QStringLiteral("やめる"), 7680, 480, 1335, 495, 12);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { run([this] { model_->pressCancel(); }); });
    QPushButton* help = makeButton("cmdHelp", QStringLiteral("?"), 8520, 1080, 495, 495, 12);
    help->setAccessibleDescription(QStringLiteral("ヘルプ"));
    connect(help, &QPushButton::clicked, this, [this] { showHelp(kSeishouHelpContext); });

    timeControls_ << makeLabel("Label3", QStringLiteral("かかった時間"), 4920, 120, 1560, 360, 11);
    lbljissekimm_ = makeLabel("lbljissekimm", QStringLiteral(" 0"), 6480, 120, 540, 360, 11, Qt::AlignRight | Qt::AlignVCenter);
    timeControls_ << lbljissekimm_;
    timeControls_ << makeLabel("Label5", QStringLiteral("分"), 7080, 120, 480, 360, 11);
    lbljissekiss_ = makeLabel("lbljissekiss", QStringLiteral(" 0"), 7560, 120, 660, 360, 11, Qt::AlignRight | Qt::AlignVCenter);
    timeControls_ << lbljissekiss_;
    timeControls_ << makeLabel("Label7", QStringLiteral("秒"), 8280, 120, 480, 360, 11);
    timeControls_ << makeLabel("Label4", QStringLiteral("終わりの時間"), 4920, 540, 1560, 360, 11);
    lblmokuhyoutime_ = makeLabel("lblmokuhyoutime", QString(), 6840, 540, 840, 360, 11);
    timeControls_ << lblmokuhyoutime_;
    pbxBack_ = new QFrame(this);
    pbxBack_->setObjectName(QStringLiteral("pbxBack"));
    pbxBack_->setFrameShape(QFrame::Box);
    pbxBack_->setStyleSheet(QStringLiteral("QFrame#pbxBack { background: #fff3d6; border: 2px solid #8a6a3a; }"));
    place(pbxBack_, 8400, 3120, 765, 2775);
    // The bar is a child of the frame, so apply positions it in the frame's own coordinates.
    pbxForward_ = new QWidget(pbxBack_);
    pbxForward_->setObjectName(QStringLiteral("pbxForward"));
    pbxForward_->setStyleSheet(QStringLiteral("background: #ff8c1a;"));
    pbxForward_->setAttribute(Qt::WA_StyledBackground);
    timeControls_ << pbxBack_;
    timeControls_ << makeLabel("Label9", QStringLiteral("終了"), 8520, 2760, 600, 360, 11);
    timeControls_ << makeLabel("Label8", QStringLiteral("開始"), 8520, 6000, 600, 360, 11);

    cmdDebug_ = makeButton("cmdDebug", QStringLiteral("Debug"), 5160, 6120, 1095, 435, 10);
    cmdDebug_->setAutoDefault(false);
    txtDebug_ = new QLineEdit(this);
    txtDebug_->setObjectName(QStringLiteral("TXTDebug"));
    // The debug field takes at most two characters.
    txtDebug_->setMaxLength(2);
    place(txtDebug_, 6360, 6120, 615, 435);
    markScreenFont(txtDebug_, 10);
    connect(cmdDebug_, &QPushButton::clicked, this,
            [this] { run([this] { model_->pressDebug(txtDebug_->text().toStdString()); }); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, [this] {
        run([this] {
            // Most ticks change nothing; only a new second or bar height is drawn.
            const DrillCommonView before = model_->view().common;
            model_->tick();
            const DrillCommonView after = model_->view().common;
            if (after.seconds != before.seconds || after.minutes != before.minutes ||
                after.barHeight != before.barHeight || after.timerRunning != before.timerRunning)
                apply();
        });
    });

    // The screen sees every key before the focused control.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    normaliseScreen();
}

void frmSeishou::apply() {
    const SeishouView v = model_->view();
    const DrillCommonView& c = v.common;
    auto flags = [](QWidget* w, const ControlFlags& f) {
        w->setVisible(f.visible);
        w->setEnabled(f.enabled);
    };
    // The timer first: no tick may run under a message box.
    timer1_->setInterval(c.timerInterval);
    if (!c.timerRunning) timer1_->stop();
    else if (!timer1_->isActive()) timer1_->start();

    lblsubtittle_->setText(QString::fromStdString(c.subtitle));
    lblsubtittle_->setVisible(c.subtitleVisible);
    lbl_setsumei_->setText(QString::fromStdString(v.explanation));
    lblmondaisu_->setText(QString::fromStdString(v.questionNumber));
    lblmondai_->setText(QString::fromStdString(v.question));
    lblkotae_->setText(QString::fromStdString(v.answer));
    lblamari_->setText(QString::fromStdString(v.remainder));
    lblamari_->setVisible(v.remainderFieldVisible);
    lblamari1_->setVisible(v.remainderLabelsVisible);
    lblamari2_->setVisible(v.remainderLabelsVisible);
    imgkotae_->setVisible(v.answerMarkerVisible);
    imgamari_->setVisible(v.remainderMarkerVisible);
    flags(cmdKotaeChg_, v.switchField);
    // The icon is replaced only when the direction changes.
    if (appliedSwitchPicture_ != (v.switchShowsLeft ? 1 : 0)) {
        appliedSwitchPicture_ = v.switchShowsLeft ? 1 : 0;
        cmdKotaeChg_->setIcon(v.switchShowsLeft ? imgLeft_ : imgRight_);
    }
    flags(cmdPartClear_, v.partClear);
    flags(cmdClear_, v.clear);
    flags(cmdYoushi_, v.paper);
    flags(cmdCalc_, v.calculator);
    cmdNextMondai_->setText(QString::fromStdString(c.nextCaption));
    flags(cmdNextMondai_, c.next);
    flags(cmdAwase_, c.check);
    flags(cmdCancel_, c.cancel);
    lblStart_->setVisible(c.startHintVisible);
    cmdDebug_->setVisible(c.debugVisible);
    txtDebug_->setVisible(c.debugVisible);

    // The whole time part, including the bar's frame, follows timeVisible.
    for (QWidget* w : timeControls_) w->setVisible(c.timeVisible);
    lbljissekimm_->setText(QString::fromStdString(c.minutes));
    lbljissekiss_->setText(QString::fromStdString(c.seconds));
    lblmokuhyoutime_->setText(QString::fromStdString(c.limit));
    // The bar grows upward from "開始" to "終了".
    const int barHeight = px(c.barHeight);
    // The bar's top is moved down by the missing height, so the bar grows upward from the frame's
    // bottom. Worked: 1260 of 2520 twips puts its top halfway down. A height of 0 hides it.
    pbxForward_->setGeometry(px(130), px(100) + px(kTimeBarFullHeight) - barHeight, px(465), barHeight);
    pbxForward_->setVisible(barHeight > 0);

    // The focus moves only for a new serial, so later applies leave alone a focus the pupil chose.
    if (c.focus.serial != appliedFocusSerial_) {
        appliedFocusSerial_ = c.focus.serial;
        if (c.focus.target == DrillFocus::Next) cmdNextMondai_->setFocus();
        else if (c.focus.target == DrillFocus::Check) cmdAwase_->setFocus();
    }
}

void frmSeishou::activated() {
    run([this] { model_->activate(); });
}

bool frmSeishou::runCloseAction() {
    bool leave = true;
    // leave starts true, so the window still closes if requestClose throws.
    run([this, &leave] { leave = model_->requestClose(); });
    return leave;
}

bool frmSeishou::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // isDigit also accepts non-ASCII digits such as full-width ones; the test below 128 keeps
        // only ASCII 0 to 9 and the point.
        if (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.')) && text[0].unicode() < 128) {
            const char c = static_cast<char>(text[0].unicode());
            run([this, c] { model_->typeCharacter(c); });
            // The debug field still takes what is typed into it.
            return watched != txtDebug_;
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmSeishou::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) {
        // Any other single ASCII key that reaches the screen goes to the model and is not passed
        // on, whether or not typeCharacter uses it. text is captured by reference, which holds
        // because run calls the lambda at once.
        run([this, &text] { model_->typeCharacter(static_cast<char>(text[0].unicode())); });
        return;
    }
    ScreenFrame::keyPressEvent(event);
}

}  // namespace tolvan
