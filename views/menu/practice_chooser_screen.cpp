#include "views/menu/practice_chooser_screen.h"

#include <QLabel>
#include <QPushButton>

#include <string>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The rows are built between the titles and the page buttons, so the tab
// order runs down the rows first. A row is the position number, the stage's
// mark, the stage button and the city, 390 twips below the row before.
LayoutRows Layout() {
    constexpr int kRowFontSize = 11;
    LayoutRows rows = {
        {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
        {"lblSubTitle", K::Label, "練習する問題の、種類を選ぼう。", 360, 480, 4920, 420, 12},
        {"lblMarkLegend", K::Label, "◎ 合格した　△ もう少し　空白 まだ", 5400, 510, 3960, 360, 11},
    };
    rows.repeat(kChooserRows, 0, 390, {
        {"lblMondai", K::Label, "", 360, 1020, 480, 360, kRowFontSize, false, kRight},
        // The marks stand out from the row's text.
        {"lblMark", K::Label, "", 870, 1020, 300, 360, kRowFontSize + 1, true, Qt::AlignCenter},
        {"cmdMondai", K::Button, "", 1200, 1020, 5280, 360, kRowFontSize},
        {"lbl_City", K::Label, "", 6720, 1020, 2640, 360, kRowFontSize},
    });
    rows.add({
        {"cmdNigate", K::Button, "苦手な問題", 6600, 45, 2760, 420, 12},
        {"cmdPrev", K::Button, "前のページ", 360, 6300, 1935, 615, 12},
        {"cmdNext", K::Button, "次のページ", 2520, 6300, 1935, 615, 12},
        {"cmdPrint", K::Button, "プリント", 4680, 6300, 2400, 615, 12},
        {"cmdCancel", K::Button, "戻る", 7320, 6300, 1695, 615, 12},
    });
    return rows;
}

}  // namespace

PracticeChooserScreen::PracticeChooserScreen(ScreenContext& context) : ScreenViewOf(context, "PracticeChooserScreen") {
    setModel(std::make_unique<PracticeChooserModel>(context.state, context.services, &worksheets_));
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(Layout());
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("lblSubTitle")->setStyleSheet(QStringLiteral("color: #0d2f66;"));
    for (int i = 0; i < kChooserRows; ++i) {
        const std::string index = std::to_string(i);
        Row& row = rows_[static_cast<std::size_t>(i)];
        row = {layout_.label(("lblMondai" + index).c_str()), layout_.label(("lblMark" + index).c_str()),
               layout_.button(("cmdMondai" + index).c_str()), layout_.label(("lbl_City" + index).c_str())};
        row.position->setStyleSheet(QStringLiteral("color: #8a6a3a;"));
        row.mark->setStyleSheet(QStringLiteral("color: #c05000;"));
        row.city->setStyleSheet(QStringLiteral("color: #0d2f66;"));
        connect(row.stage, &QPushButton::clicked, this, [this, i] { run([this, i] { model().pressStage(i); }); });
    }
    layout_.label("lblMarkLegend")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.button("cmdPrint")->setCheckable(true);

    onClick("cmdNigate", &PracticeChooserModel::pressWeakest);
    onClick("cmdPrev", &PracticeChooserModel::pressPreviousPage);
    onClick("cmdNext", &PracticeChooserModel::pressNextPage);
    onClick("cmdCancel", &PracticeChooserModel::pressBack);
    onClick("cmdPrint", &PracticeChooserModel::pressPrint);
    // The pages by keyboard as well as by their buttons.
    onKey(QKeySequence(Qt::Key_PageDown), &PracticeChooserModel::pressNextPage);
    onKey(QKeySequence(Qt::Key_PageUp), &PracticeChooserModel::pressPreviousPage);
    onClose(&PracticeChooserModel::closeWindow);
    setCancelControl(layout_.button("cmdCancel"));
    // The pupil's results are read for the marks once the screen is shown.
    start(ModelOpens::WhenFirstShown);
}

void PracticeChooserScreen::apply() {
    const PracticeChooserView& v = model().view();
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
