/*
 * Lays out and drives one page of a player's record list. The constructor builds the labels, page
 * buttons and grid from a twips table, shapes the grid and binds each button to a model action.
 * apply copies the model's view into the name label, the grid cells and the two page buttons.
 */
#include "views/records/record_list_screen.h"

#include <QLabel>
#include <QPushButton>

#include "ui/record_grid.h"
#include "views/records/grid_sizes.h"

namespace tolvan {

namespace {

using K = ControlKind;

// The grid's twips size is shared by its layout entry and by the column and row size helpers, so
// both measure the same area.
constexpr int kGridWidth = 9375;
constexpr int kGridHeight = 5295;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン", 172, 60, 5400, 555, 18, true},
    {"lblName", K::Label, "", 172, 630, 7000, 435, 14, true},
    {"cmdPrev", K::Button, "前のページ", 172, 6600, 1815, 555, 12},
    {"cmdNext", K::Button, "次のページ", 2107, 6600, 1815, 555, 12},
    {"cmdGraph", K::Button, "グラフ", 4560, 6600, 1815, 555, 12, true},
    {"cmdCancel", K::Button, "戻る", 7732, 6600, 1815, 555, 12},
    {"msgSeiseki", K::Grid, "成績の一覧", 172, 1140, kGridWidth, kGridHeight, 9},
};

}  // namespace

// The page is read once the screen is shown, so a file error's message
// stands over it.
RecordListScreen::RecordListScreen(ScreenContext& context, int page)
    : ScreenViewOf(context, "RecordListScreen", std::make_unique<RecordListModel>(context.state, context.services, page)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblName")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    // The page buttons show as the page asks.
    layout_.widget("cmdPrev")->hide();
    layout_.widget("cmdNext")->hide();

    RecordGrid* grid = layout_.grid("msgSeiseki");
    grid->shape(kRecordGridLook, RecordListColumnWidths(kGridWidth), RecordListRowHeights(kGridHeight), scale());
    // Columns 0, 5 and 6 are right-aligned and 3, 4 and 7 centred; the others keep the grid's
    // default alignment.
    for (int column : {0, 5, 6}) grid->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (int column : {3, 4, 7}) grid->setColumnAlignment(column, Qt::AlignCenter);

    onClick("cmdPrev", &RecordListModel::pressPrevious);
    onClick("cmdNext", &RecordListModel::pressNext);
    onClick("cmdGraph", &RecordListModel::pressChart);
    onClick("cmdCancel", &RecordListModel::pressCancel);
    // The close box goes to closeWindow, while "戻る" goes to pressCancel and also serves as the
    // screen's cancel control.
    onClose(&RecordListModel::closeWindow);
    setCancelControl(layout_.button("cmdCancel"));
    start(ModelOpens::WhenFirstShown);
}

void RecordListScreen::apply() {
    const RecordListView& v = model().view();
    QLabel* name = layout_.label("lblName");
    const QString shownName = QString::fromStdString(v.name);
    // The label is set only when the name changed, as the grid sets only changed cells.
    if (name->text() != shownName) name->setText(shownName);
    layout_.grid("msgSeiseki")->show(v.cells);
    ApplyFlags(layout_.widget("cmdPrev"), v.previous);
    ApplyFlags(layout_.widget("cmdNext"), v.next);
}

}  // namespace tolvan
