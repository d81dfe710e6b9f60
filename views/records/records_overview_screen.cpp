/*
 * Builds the records overview, with titles, a hint, four buttons and the players' grid, and opens
 * its model once the screen is built. A click or Enter on a grid row reaches the model's clickRow
 * through run. apply shows the model's cells and the class-records button's flags.
 */
#include "views/records/records_overview_screen.h"

#include <QPushButton>

#include "ui/record_grid.h"
#include "views/records/grid_sizes.h"

namespace tolvan {

namespace {

using K = ControlKind;

constexpr int kGridWidth = 9255;
constexpr int kGridHeight = 4695;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ!  トルバン", 240, 120, 6000, 615, 20, true},
    {"lblSubTitle", K::Label, "成績表", 240, 780, 3000, 495, 16, true},
    {"lblHint", K::Label, "名前をマウスで押すと、もっと詳しい成績を見られるよ。", 240, 1380, 9255, 375, 12},
    {"cmdSaveCsv", K::Button, "CSVで保存", 232, 6675, 1935, 555, 12},
    {"cmdClass", K::Button, "クラスの成績", 2756, 6675, 1935, 555, 12},
    {"cmdMap", K::Button, "地図を表示", 5280, 6675, 1935, 555, 12},
    {"cmdCancel", K::Button, "戻る", 7552, 6675, 1935, 555, 12},
    {"msgSeiseki", K::Grid, "全員の成績表", 232, 1860, kGridWidth, kGridHeight, 11},
};

}  // namespace

RecordsOverviewScreen::RecordsOverviewScreen(ScreenContext& context)
    : ScreenViewOf(context, "RecordsOverviewScreen",
                   std::make_unique<RecordsOverviewModel>(context.state, context.services)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblSubTitle")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    layout_.widget("lblHint")->setStyleSheet(QStringLiteral("color: #1f3f66;"));

    RecordGrid* grid = layout_.grid("msgSeiseki");
    grid->shape(kRecordGridLook, OverviewColumnWidths(kGridWidth), OverviewRowHeights(kGridHeight), scale());
    // Columns 2 and 4 to 7 are right-aligned; the rest keep the grid's default.
    for (int column : {2, 4, 5, 6, 7}) grid->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // A player's row opens that player's records.
    grid->viewport()->setCursor(Qt::PointingHandCursor);
    // Lets Tab and the arrow keys reach the rows, with Enter or space emitting rowClicked just as
    // a click does.
    grid->makeRowsPressable();
    // The row goes on as the grid emits it; a mouse click on the heading row reaches clickRow as
    // row 0.
    connect(grid, &RecordGrid::rowClicked, this, [this](int row) { run([this, row] { model().clickRow(row); }); });

    onClick("cmdSaveCsv", &RecordsOverviewModel::pressSaveCsv);
    onClick("cmdClass", &RecordsOverviewModel::pressClassRecords);
    onClick("cmdMap", &RecordsOverviewModel::pressMap);
    onClick("cmdCancel", &RecordsOverviewModel::pressCancel);
    onClose(&RecordsOverviewModel::closeWindow);
    setCancelControl(layout_.button("cmdCancel"));
    start(ModelOpens::WhenBuilt);
}

void RecordsOverviewScreen::apply() {
    // Both reads come from the same view within one apply.
    layout_.grid("msgSeiseki")->show(model().view().cells);
    ApplyFlags(layout_.widget("cmdClass"), model().view().classRecords);
}

}  // namespace tolvan
