/*
 * Shows one page of the class records from ClassRecordsModel's view: the range and problems lines,
 * the grid's cells, and the previous and next page buttons. The constructor sizes the grid's
 * columns and rows from the same twip size the layout gives it, and aligns its number columns.
 * apply() repeats the whole copy each time the view changes.
 */
#include "views/records/class_records_screen.h"

#include <QLabel>
#include <QPushButton>

#include "records/result_file.h"
#include "ui/record_grid.h"
#include "views/records/grid_sizes.h"

namespace tolvan {

namespace {

using K = ControlKind;

constexpr int kGridWidth = 9375;
constexpr int kGridHeight = 4920;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "クラスの成績", 172, 60, 5400, 555, 18, true},
    {"lblRange", K::Label, "", 172, 630, 9375, 375, 11},
    {"lblProblems", K::Label, "", 172, 6030, 9375, 570, 9},
    {"cmdPrev", K::Button, "前のページ", 172, 6660, 1815, 555, 12},
    {"cmdNext", K::Button, "次のページ", 2107, 6660, 1815, 555, 12},
    {"cmdCancel", K::Button, "閉じる", 7732, 6660, 1815, 555, 12},
    {"msgClass", K::Grid, "クラスの成績の表", 172, 1080, kGridWidth, kGridHeight, 8},
};

// Sets the text only when it differs and hides the label while its text is empty, so a page with
// no problems shows no line for them.
void SetText(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) label->setText(shown);
    label->setVisible(!text.empty());
}

}  // namespace

ClassRecordsScreen::ClassRecordsScreen(ScreenContext& context)
    : ScreenViewOf(context, "ClassRecordsScreen", std::make_unique<ClassRecordsModel>(context.state, context.services)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblRange")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    layout_.widget("lblProblems")->setStyleSheet(QStringLiteral("color: #a02000;"));
    layout_.label("lblProblems")->setWordWrap(true);

    RecordGrid* grid = layout_.grid("msgClass");
    // Widths and heights come from kGridWidth and kGridHeight, the sizes the msgClass row is built
    // with, so the columns and rows fill the grid.
    grid->shape(kRecordGridLook, ClassRecordsColumnWidths(kGridWidth), ClassRecordsRowHeights(kGridHeight), scale());
    // Columns 3 to 7 hold counts and the average, right-aligned so their digits line up; column 8,
    // the last study day, is centred.
    for (int column : {3, 4, 5, 6, 7}) grid->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnAlignment(8, Qt::AlignCenter);

    onClick("cmdPrev", &ClassRecordsModel::pressPrevious);
    onClick("cmdNext", &ClassRecordsModel::pressNext);
    onClick("cmdCancel", &ClassRecordsModel::pressClose);
    onClose(&ClassRecordsModel::closeWindow);
    // Escape presses "閉じる".
    setCancelControl(layout_.button("cmdCancel"));
    start(ModelOpens::WhenBuilt);
}

void ClassRecordsScreen::apply() {
    const ClassRecordsView& v = model().view();
    SetText(layout_.label("lblRange"), v.range);
    SetText(layout_.label("lblProblems"), v.problems);
    layout_.grid("msgClass")->show(v.cells);
    // Each page button follows its own flags in the view.
    ApplyFlags(layout_.widget("cmdPrev"), v.previous);
    ApplyFlags(layout_.widget("cmdNext"), v.next);
}

}  // namespace tolvan
