#include "views/menu/practice_chooser_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <string>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The rows are built between the titles and the page buttons, so the tab
// order runs down the rows first.
const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
    {"lblSubTitle", K::Label, "練習する問題の、種類を選ぼう。", 360, 480, 4920, 420, 12},
    {"lblMarkLegend", K::Label, "◎ 合格した　△ もう少し　空白 まだ", 5400, 510, 3960, 360, 11},
};

const LayoutTable kButtons = {
    {"cmdNigate", K::Button, "苦手な問題", 6600, 45, 2760, 420, 12},
    {"cmdPrev", K::Button, "前のページ", 360, 6300, 1935, 615, 12},
    {"cmdNext", K::Button, "次のページ", 2520, 6300, 1935, 615, 12},
    {"cmdPrint", K::Button, "プリント", 4680, 6300, 2400, 615, 12},
    {"cmdCancel", K::Button, "戻る", 7320, 6300, 1695, 615, 12},
};

// The rows: the position number, the stage button and the city, 390 twips
// apart from the first row's top.
constexpr int kRowTop = 1020;
constexpr int kRowStep = 390;
constexpr int kRowHeight = 360;
constexpr int kRowFontSize = 11;

}  // namespace

PracticeChooserScreen::PracticeChooserScreen(ScreenContext& context)
    : ScreenView(context, "PracticeChooserScreen"),
      model_(std::make_unique<PracticeChooserModel>(context.state, context.services, &worksheets_)) {
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(kLayout);
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("lblSubTitle")->setStyleSheet(QStringLiteral("color: #0d2f66;"));

    for (int i = 0; i < kChooserRows; ++i) {
        const int top = kRowTop + kRowStep * i;
        const QString index = QString::number(i);
        auto* position = new QLabel(this);
        position->setObjectName(QStringLiteral("lblMondai") + index);
        position->setAlignment(kRight);
        position->setStyleSheet(QStringLiteral("color: #8a6a3a;"));
        layout_.place(position, 360, top, 480, kRowHeight);

        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("lblMark") + index);
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(QStringLiteral("color: #c05000;"));
        layout_.place(mark, 870, top, 300, kRowHeight);

        auto* stage = new QPushButton(this);
        stage->setObjectName(QStringLiteral("cmdMondai") + index);
        stage->setAutoDefault(true);
        layout_.place(stage, 1200, top, 5280, kRowHeight);

        auto* city = new QLabel(this);
        city->setObjectName(QStringLiteral("lbl_City") + index);
        city->setStyleSheet(QStringLiteral("color: #0d2f66;"));
        layout_.place(city, 6720, top, 2640, kRowHeight);

        for (QWidget* control : {static_cast<QWidget*>(position), static_cast<QWidget*>(mark),
                                 static_cast<QWidget*>(stage), static_cast<QWidget*>(city)}) {
            control->setProperty("tag", QStringLiteral("1"));
            control->setFont(scale().screenFont(kRowFontSize));
        }
        // The marks stand out from the row's text.
        mark->setFont(scale().screenFont(kRowFontSize + 1, true));
        connect(stage, &QPushButton::clicked, this, [this, i] { run([this, i] { model_->pressStage(i); }); });
        rows_[static_cast<std::size_t>(i)] = {position, mark, stage, city};
    }

    layout_.build(kButtons);
    layout_.label("lblMarkLegend")->setStyleSheet(QStringLiteral("color: #c05000;"));
    onClick("cmdNigate", [this] { model_->pressWeakest(); });
    onClick("cmdPrev", [this] { model_->pressPreviousPage(); });
    onClick("cmdNext", [this] { model_->pressNextPage(); });
    onClick("cmdCancel", [this] { model_->pressBack(); });
    layout_.button("cmdPrint")->setCheckable(true);
    onClick("cmdPrint", [this] { model_->pressPrint(); });

    // The pages by keyboard as well as by their buttons.
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pageDown, &QShortcut::activated, this, [this] { run([this] { model_->pressNextPage(); }); });
    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pageUp, &QShortcut::activated, this, [this] { run([this] { model_->pressPreviousPage(); }); });
    setCancelControl(layout_.button("cmdCancel"));

    bindModel(*model_, [] {});
    apply();
}

void PracticeChooserScreen::activated() {
    run([this] { model_->open(); });
}

template <class F>
void PracticeChooserScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

bool PracticeChooserScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void PracticeChooserScreen::apply() {
    const PracticeChooserView& v = model_->view();
    for (int i = 0; i < kChooserRows; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const ChooserRow& shown = v.rows[static_cast<std::size_t>(i)];
        row.position->setText(QString::fromStdString(shown.position));
        row.mark->setText(QString::fromStdString(shown.mark));
        row.mark->setAccessibleDescription(QString::fromStdString(shown.markMeaning));
        row.stage->setText(QString::fromStdString(shown.stageName));
        row.stage->setEnabled(shown.stageEnabled);
        row.city->setText(QString::fromStdString(shown.city));
        for (QWidget* control : {static_cast<QWidget*>(row.position), static_cast<QWidget*>(row.mark),
                                 static_cast<QWidget*>(row.stage), static_cast<QWidget*>(row.city)})
            control->setVisible(shown.visible);
    }
    layout_.label("lblMarkLegend")->setText(QString::fromStdString(v.legend));
    QLabel* subtitle = layout_.label("lblSubTitle");
    subtitle->setText(QString::fromStdString(v.subtitle));
    // Print mode stands out, so a pupil sees that a stage button prints.
    const QString look = v.printMode ? QStringLiteral("color: #c05000; font-weight: bold;")
                                     : QStringLiteral("color: #0d2f66;");
    if (subtitle->styleSheet() != look) subtitle->setStyleSheet(look);
    QPushButton* print = layout_.button("cmdPrint");
    print->setText(QString::fromStdString(v.printCaption));
    print->setChecked(v.printMode);
    ApplyFlags(print, v.print);
    // The page button that goes away on the first or last page hands the
    // focus to the other one, not to "戻る".
    ApplyTurnFlags(layout_.button("cmdPrev"), v.previous, layout_.button("cmdNext"), v.next);
}

}  // namespace tolvan
