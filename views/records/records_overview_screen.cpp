#include "views/records/records_overview_screen.h"

#include <QPushButton>

#include "views/records/record_grid.h"

namespace tolvan {

namespace {

using K = ControlKind;

constexpr int kGridLeft = 232;
constexpr int kGridTop = 1860;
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
};

template <std::size_t N>
std::vector<int> Twips(const std::array<int, N>& sizes) {
    return std::vector<int>(sizes.begin(), sizes.end());
}

}  // namespace

RecordsOverviewScreen::RecordsOverviewScreen(ScreenContext& context)
    : ScreenView(context, "RecordsOverviewScreen"),
      model_(std::make_unique<RecordsOverviewModel>(context.state, context.services)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblSubTitle")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    layout_.widget("lblHint")->setStyleSheet(QStringLiteral("color: #1f3f66;"));

    grid_ = new RecordGrid(*this, "msgSeiseki", kGridLeft, kGridTop, kGridWidth, kGridHeight,
                           Twips(OverviewColumnWidths(kGridWidth)), Twips(OverviewRowHeights(kGridHeight)), 11);
    grid_->setAccessibleName(QStringLiteral("全員の成績表"));
    for (int column : {2, 4, 5, 6, 7}) grid_->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // A player's row opens that player's records.
    grid_->viewport()->setCursor(Qt::PointingHandCursor);
    grid_->makeRowsPressable();
    connect(grid_, &RecordGrid::rowClicked, this, [this](int row) { run([this, row] { model_->clickRow(row); }); });

    connect(layout_.button("cmdSaveCsv"), &QPushButton::clicked, this, [this] { run([this] { model_->pressSaveCsv(); }); });
    connect(layout_.button("cmdClass"), &QPushButton::clicked, this, [this] { run([this] { model_->pressClassRecords(); }); });
    connect(layout_.button("cmdMap"), &QPushButton::clicked, this, [this] { run([this] { model_->pressMap(); }); });
    connect(layout_.button("cmdCancel"), &QPushButton::clicked, this, [this] { run([this] { model_->pressCancel(); }); });

    setCancelControl(layout_.button("cmdCancel"));
    bindModel(*model_, [] {});
    run([this] { model_->open(); });
}

bool RecordsOverviewScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void RecordsOverviewScreen::apply() {
    grid_->show(model_->view().cells);
    ApplyFlags(layout_.widget("cmdClass"), model_->view().classRecords);
}

}  // namespace tolvan
