/*
 * Lays out one grid of questions beside the shared grading parts; its column widths and row
 * heights are worked out here from its size in twips, and each apply() shows the model's cells in
 * it.
 */
#include "views/grading/grading_screen.h"

#include "ui/record_grid.h"

namespace tolvan {

std::array<int, kGridColumns> GradingColumnWidths(int w) {
    // Int() of a share of the width, in exact hundredths.
    auto share = [w](int percent) { return w * percent / 100; };
    // For the 9000-twip grid this gives 270, 9000 - 4230 = 4770, 1710, 1710 and 540, which add up
    // to 9000 because the question column takes the remainder.
    return {share(3), w - share(47), share(19), share(19), share(6)};
}

std::array<int, kGridRows> GradingRowHeights(int h) {
    const int row = h / kGridRows;
    std::array<int, kGridRows> heights{};
    heights.fill(row);
    heights[0] = h * 98 / 100 - 10 * row;
    return heights;
}

GradingScreen::GradingScreen(ScreenContext& context, const FinishedSet& set)
    : GradingScreenBase(context, "GradingScreen", std::make_unique<GradingModel>(context.state, context.services, set),
                        {"lblSubTitle", 1080, 1140}) {
    layout_.build({{"msgSaiten", ControlKind::Grid, "", kGridLeft, kGridTop, kGridWidth, kGridHeight, 9}});
    layout_.grid("msgSaiten")->shape(kGradingGridLook, GradingColumnWidths(kGridWidth), GradingRowHeights(kGridHeight),
                                     scale());
    start(ModelOpens::WhenBuilt);
}

void GradingScreen::applyQuestions() { layout_.grid("msgSaiten")->show(model().view().cells); }

}  // namespace tolvan
