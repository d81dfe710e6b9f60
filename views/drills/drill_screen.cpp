/*
 * Provides the base of the drill screens: a table of controls that every drill shares, a keypad
 * generator, and the wiring and painting that bind a DrillModel to those controls. A drill builds
 * its layout and then calls attach(). attach() looks up the optional controls (calculator, paper,
 * clear keys, each keypad key) by name and connects only those present, styles the time bar, and
 * installs the screen as event filter on every child. apply() copies the model's common view onto
 * the controls, places the time bar, calls applyFields() for the drill's own fields, and moves the
 * focus only when the model's focus serial changes.
 */
#include "views/drills/drill_screen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "ui/keypad.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// "かかった時間", the values, "分", "秒", "終わりの時間", the limit, the bar,
// "終了" and "開始" show and hide together.
constexpr std::array<const char*, 10> kTimePart = {"Label3", "lbljissekimm", "Label5", "lbljissekiss", "Label7",
                                                   "Label4", "lblmokuhyoutime", "pbxBack", "Label9", "Label8"};

}  // namespace

// The table is built once and returned by value. cmdNextMondai and cmdAwase share one rectangle,
// so their flags decide which is seen.
LayoutTable DrillScreen::sharedLayout() {
    static const LayoutTable table = {
        {"cmdNextMondai", K::Button, "始め", 4440, 4680, 2295, 855, 18, true},
        {"cmdAwase", K::Button, "答えあわせ", 4440, 4680, 2295, 855, 16, true},
        {"Lbl_Start", K::Label, "↑このボタンを押して下さい", 4440, 5760, 3840, 420, 12},
        {"cmdCancel", K::Button, "やめる", 7680, 480, 1335, 495, 12},
        {"cmdHelp", K::Button, "?", 8520, 1080, 495, 495, 12},
        {"Label3", K::Label, "かかった時間", 4920, 120, 1560, 360, 11},
        {"lbljissekimm", K::Label, " 0", 6480, 120, 540, 360, 11, false, kRight},
        {"Label5", K::Label, "分", 7080, 120, 480, 360, 11},
        {"lbljissekiss", K::Label, " 0", 7560, 120, 660, 360, 11, false, kRight},
        {"Label7", K::Label, "秒", 8280, 120, 480, 360, 11},
        {"Label4", K::Label, "終わりの時間", 4920, 540, 1560, 360, 11},
        {"lblmokuhyoutime", K::Label, "", 6840, 540, 840, 360, 11},
        {"pbxBack", K::Frame, "", 8400, 3120, 765, 2775, 0},
        {"Label9", K::Label, "終了", 8520, 2760, 600, 360, 11},
        {"Label8", K::Label, "開始", 8520, 6000, 600, 360, 11},
        {"cmdDebug", K::Button, "Debug", 5160, 6120, 1095, 435, 10},
        {"TXTDebug", K::TextBox, "", 6360, 6120, 615, 435, 10},
    };
    return table;
}

DrillScreen::DrillScreen(ScreenContext& context, const char* objectName) : ScreenView(context, objectName) {
    setHelpContext(kDrillHelpContext);
}

// Makes keys 0 to 9 named cmdNum plus the key's number, and also key kPointKey when withPoint is
// set. Each key's top is top + row * rowStep: with a rowStep of 660, the bottom row (row 3) is at
// top + 1980.
void DrillScreen::addKeypad(LayoutRows& rows, int top, int rowStep, bool withPoint) {
    static constexpr const char* kCaptions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "."};
    static constexpr int kColumns[] = {240, 1080, 1920};
    rows.generate("cmdNum", withPoint ? kPointKey + 1 : 10, [&](int k) {
        // The point stands on the bottom row beside the 0.
        const KeypadCell cell = k == kPointKey ? KeypadCell{1, 3} : DigitKeyCell(k);
        return ControlSpec{"", K::Button, kCaptions[k], kColumns[cell.column], top + cell.row * rowStep, 735, 615, 16,
                           true};
    });
}

void DrillScreen::attach(DrillModel& model, const char* subtitleName, const char* explanationName) {
    drill_ = &model;
    subtitle_ = layout_.label(subtitleName);
    explanation_ = layout_.label(explanationName);
    // The question label may be absent; the cast then gives null, and apply() checks for that.
    question_ = qobject_cast<QLabel*>(layout_.find("lblmondai"));

    QFrame* back = layout_.frame("pbxBack");
    back->setFrameShape(QFrame::Box);
    back->setStyleSheet(QStringLiteral("QFrame#pbxBack { background: #fff3d6; border: 2px solid #8a6a3a; }"));
    // The bar is a child of pbxBack, found again by its object name in apply().
    auto* bar = new QWidget(back);
    bar->setObjectName(QStringLiteral("pbxForward"));
    bar->setStyleSheet(QStringLiteral("background: #ff8c1a;"));
    // Without this attribute, a plain QWidget does not paint its style-sheet background.
    bar->setAttribute(Qt::WA_StyledBackground);
    layout_.button("cmdHelp")->setAccessibleDescription(QStringLiteral("ヘルプ"));
    layout_.button("cmdDebug")->setAutoDefault(false);
    debugText_ = layout_.textBox("TXTDebug");
    // The debug field takes at most two characters.
    debugText_->setMaxLength(2);

    // The keypad: 0..9 and, where the drill takes one, the point.
    for (int k = 0; k <= kPointKey; ++k) {
        const QByteArray name = "cmdNum" + QByteArray::number(k);
        auto* key = qobject_cast<QPushButton*>(layout_.find(name.constData()));
        if (!key) continue;
        key->setAutoDefault(false);
        connectClick(name.constData(), [this, k] { drill_->pressKey(k); });
    }
    // The calculator, paper and clear buttons are connected only when the drill's layout has them.
    if (auto* calculator = qobject_cast<QPushButton*>(layout_.find("cmdCalc"))) {
        calculator->setIconSize(calculator->size() - QSize(10, 10));
        addPicture("cmdCalc", Picture::Calculator);
        connectClick("cmdCalc", [this] { drill_->pressCalculator(); });
    }
    if (layout_.find("cmdYoushi")) connectClick("cmdYoushi", [this] { drill_->pressPaper(); });
    if (layout_.find("cmdPartClear")) connectClick("cmdPartClear", [this] { drill_->pressPartClear(); });
    if (layout_.find("cmdClear")) connectClick("cmdClear", [this] { drill_->pressClear(); });
    connectClick("cmdNextMondai", [this] { drill_->pressNext(); });
    connectClick("cmdAwase", [this] { drill_->pressCheck(); });
    connectClick("cmdCancel", [this] { drill_->pressCancel(); });
    connectClick("cmdDebug", [this] { drill_->pressDebug(debugText_->text().toStdString()); });
    connectClick("cmdHelp", [this] { showHelp(kDrillHelpContext); });

    // This comes after the calculator's picture is registered and its icon size set, since the
    // picture is loaded at that size.
    loadPictures();

    // The screen sees every key before the focused control.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    setCancelControl(layout_.button("cmdCancel"));
}

// For example, an empty field with `what` equal to "答え" gets the name "答え（空欄）". A filled field
// gets an empty name. Its description gains "、入力中" while the field is active. Each property is set
// only when it changes.
void DrillScreen::describeAnswerField(QLabel* field, const QString& what, bool active) {
    const QString name = field->text().isEmpty() ? what + QStringLiteral("（空欄）") : QString();
    if (field->accessibleName() != name) field->setAccessibleName(name);
    const QString description = active ? what + QStringLiteral("、入力中") : what;
    if (field->accessibleDescription() != description) field->setAccessibleDescription(description);
}

void DrillScreen::addPicture(const char* name, Picture picture) { pictures_.emplace_back(name, picture); }

// The arrow's icon size is fixed from twips, less a margin of 12 by 8 pixels.
void DrillScreen::setMoveArrow(const char* button) {
    moveArrow_ = layout_.button(button);
    moveArrow_->setIconSize(QSize(px(1215) - 12, px(495) - 8));
}

void DrillScreen::showMoveArrow(const ControlFlags& flags, bool left) {
    ApplyFlags(moveArrow_, flags);
    // appliedArrow_ is 1 for left, 0 for right and -1 when no icon is applied yet. The icon is
    // reset only when the direction changes.
    if (appliedArrow_ != (left ? 1 : 0)) {
        appliedArrow_ = left ? 1 : 0;
        moveArrow_->setIcon(left ? arrowLeft_ : arrowRight_);
    }
}

void DrillScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    for (const auto& [name, picture] : pictures_) {
        QWidget* control = layout_.widget(name);
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setIcon(LoadPicture(appPath, picture, button->iconSize()));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setPixmap(LoadPicture(appPath, picture, label->size()));
    }
    // After the two pictures are reloaded, appliedArrow_ is set to -1 so that the next
    // showMoveArrow() sets an icon from them.
    if (moveArrow_) {
        arrowRight_ = LoadPicture(appPath, Picture::ArrowRight, moveArrow_->iconSize());
        arrowLeft_ = LoadPicture(appPath, Picture::ArrowLeft, moveArrow_->iconSize());
        appliedArrow_ = -1;
    }
}

void DrillScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
    // apply() runs again once a model is attached, so the pictures that depend on the view, such
    // as the move arrow, are shown again.
    if (drill_) run([this] { apply(); });
}

void DrillScreen::apply() {
    const DrillCommonView& c = drill_->common();
    subtitle_->setText(QString::fromStdString(c.subtitle));
    subtitle_->setVisible(c.subtitleVisible);
    explanation_->setText(QString::fromStdString(c.explanation));
    layout_.label("lblmondaisu")->setText(QString::fromStdString(c.questionNumber));
    if (question_) question_->setText(QString::fromStdString(c.question));
    QPushButton* next = layout_.button("cmdNextMondai");
    next->setText(QString::fromStdString(c.nextCaption));
    ApplyFlags(next, c.next);
    ApplyFlags(layout_.widget("cmdAwase"), c.check);
    ApplyFlags(layout_.widget("cmdCancel"), c.cancel);
    ApplyFlags(layout_.find("cmdYoushi"), c.paper);
    ApplyFlags(layout_.find("cmdCalc"), c.calculator);
    layout_.widget("Lbl_Start")->setVisible(c.startHintVisible);
    layout_.widget("cmdDebug")->setVisible(c.debugVisible);
    debugText_->setVisible(c.debugVisible);

    for (const char* name : kTimePart) layout_.widget(name)->setVisible(c.timeVisible);
    layout_.label("lbljissekimm")->setText(QString::fromStdString(c.minutes));
    layout_.label("lbljissekiss")->setText(QString::fromStdString(c.seconds));
    layout_.label("lblmokuhyoutime")->setText(QString::fromStdString(c.limit));
    // The bar grows upward from "開始" to "終了".
    auto* bar = layout_.frame("pbxBack")->findChild<QWidget*>(QStringLiteral("pbxForward"));
    // The bar's bottom stays at px(100) + px(kTimeBarFullHeight), and its top rises as barHeight
    // grows. A height of 0 hides it.
    const int height = px(c.barHeight);
    bar->setGeometry(px(130), px(100) + px(kTimeBarFullHeight) - height, px(465), height);
    bar->setVisible(height > 0);

    applyFields();

    // The focus moves only when the model issues a new serial, so a later apply() does not pull
    // the focus back.
    if (c.focus.serial != appliedFocusSerial_) {
        appliedFocusSerial_ = c.focus.serial;
        if (c.focus.target == DrillFocus::Next) next->setFocus();
        else if (c.focus.target == DrillFocus::Check) layout_.widget("cmdAwase")->setFocus();
    }
}

void DrillScreen::activated() {
    run([this] { drill_->activate(); });
}

void DrillScreen::paperReturned(const std::optional<PaperAnswer>& answer) {
    // With no answer from the paper, the drill is activated again instead.
    run([this, &answer] {
        if (answer) drill_->takePaperAnswer(*answer);
        else drill_->activate();
    });
}

bool DrillScreen::requestClose() {
    // The screen may close unless the model's requestClose() returns false.
    bool left = true;
    run([this, &left] { left = drill_->requestClose(); });
    return left;
}

bool DrillScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The arrows choose a field, wherever the focus is (on a button
        // they would otherwise move the focus).
        if (watched != debugText_ && arrowKey(key->key())) return true;
        const QString text = key->text();
        // The model takes the keys of the drill's answer; any other key is
        // the focused control's.
        if (text.size() == 1 && text[0].unicode() < 128) {
            const char c = static_cast<char>(text[0].unicode());
            bool taken = false;
            run([this, c, &taken] { taken = drill_->typeCharacter(c); });
            // The debug field still takes what is typed into it.
            if (taken) return watched != debugText_;
        }
    }
    return ScreenView::eventFilter(watched, event);
}

void DrillScreen::keyPressEvent(QKeyEvent* event) {
    // Here the arrows are swallowed, and every single ASCII character goes to the model whether or
    // not it takes it.
    if (arrowKey(event->key())) return;
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) {
        run([this, &text] { drill_->typeCharacter(static_cast<char>(text[0].unicode())); });
        return;
    }
    ScreenView::keyPressEvent(event);
}

}  // namespace tolvan
