#pragma once
// The grading screen of the integer, decimal and percentage drills: the
// grid of the questions beside what every grading screen shows, driven by
// GradingModel.

#include "grading/grading_model.h"
#include "views/grading/grading_screen_base.h"

class QTableWidget;

namespace tolvan {

class GradingScreen : public GradingScreenBase {
    Q_OBJECT
public:
    explicit GradingScreen(ScreenContext& context);

    GradingModel& model() { return static_cast<GradingModel&>(gradingModel()); }

    // The grid's place on the screen, in twips.
    static constexpr int kGridLeft = 360;
    static constexpr int kGridTop = 1800;
    static constexpr int kGridWidth = 9000;
    static constexpr int kGridHeight = 5040;

private:
    void prepareGrid();
    void applyQuestions() override;

    QTableWidget* grid_ = nullptr;
};

}  // namespace tolvan
