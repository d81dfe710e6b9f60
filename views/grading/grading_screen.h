#pragma once
// The grading screen of the integer, decimal and percentage drills: the
// grid of the questions beside what every grading screen shows, driven by
// GradingModel.

#include <array>

#include "grading/grading_model.h"
#include "views/grading/grading_screen_base.h"

namespace tolvan {

class GradingScreen : public GradingScreenBase {
    Q_OBJECT
public:
    GradingScreen(ScreenContext& context, const FinishedSet& set);

    GradingModel& model() { return static_cast<GradingModel&>(ScreenViewOf::model()); }

    // The grid's place on the screen, in twips.
    static constexpr int kGridLeft = 360;
    static constexpr int kGridTop = 1800;
    static constexpr int kGridWidth = 9000;
    static constexpr int kGridHeight = 5040;

private:
    void applyQuestions() override;
};

// The grid's column widths and row heights from its size (both in twips):
// question column takes what the others leave; rows share the height and
// the heading row takes what is left of 98 % of it.
std::array<int, kGridColumns> GradingColumnWidths(int gridWidth);
std::array<int, kGridRows> GradingRowHeights(int gridHeight);

}  // namespace tolvan
