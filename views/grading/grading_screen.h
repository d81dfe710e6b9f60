#pragma once
// The grading screen of the integer, decimal and percentage drills: the
// grid, the score icons and the time, driven by GradingModel.

#include <array>
#include <memory>

#include "grading/grading_model.h"
#include "ui/screen_view.h"

class QTableWidget;

namespace tolvan {

class GradingScreen : public ScreenView {
    Q_OBJECT
public:
    explicit GradingScreen(ScreenContext& context);

    GradingModel& model() { return *model_; }

    // The grid's place on the screen, in twips.
    static constexpr int kGridLeft = 360;
    static constexpr int kGridTop = 1800;
    static constexpr int kGridWidth = 9000;
    static constexpr int kGridHeight = 5040;

private:
    void prepareGrid();
    void apply() override;

    std::unique_ptr<GradingModel> model_;
    QTableWidget* grid_ = nullptr;
    std::array<ScoreIcon, kQuestionsPerSet> shownIcons_{};
};

}  // namespace tolvan
