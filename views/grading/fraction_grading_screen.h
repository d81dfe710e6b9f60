#pragma once
// The grading screen of the fraction drill: a table of five rows in which
// each question's operands and answers stand as stacked fractions beside
// their whole parts, beside what every grading screen shows; driven by
// FractionGradingModel.

#include <array>
#include <string>

#include "grading/fraction_grading_model.h"
#include "views/grading/grading_screen_base.h"

class QLabel;

namespace tolvan {

class FractionGradingScreen : public GradingScreenBase {
    Q_OBJECT
public:
    FractionGradingScreen(ScreenContext& context, const FinishedSet& set);

    FractionGradingModel& model() { return static_cast<FractionGradingModel&>(ScreenViewOf::model()); }

    // The table's lines, in twips: its frame, the column edges between,
    // the header row and five rows below it.
    static constexpr int kTableLeft = 360;
    static constexpr int kTableRight = 8880;
    static constexpr int kTableTop = 1320;
    static constexpr int kHeaderBottom = 1680;
    static constexpr int kRowHeight = 840;
    static constexpr int kTableBottom = kHeaderBottom + kFractionTableRows * kRowHeight;   // 5880
    static constexpr std::array<int, 4> kColumnEdges{840, 4560, 5880, 7560};

private:
    // The controls of one stacked number of a row.
    struct StackedControls {
        QLabel* whole = nullptr;
        QLabel* numerator = nullptr;
        QWidget* bar = nullptr;
        QLabel* denominator = nullptr;
    };
    struct RowControls {
        QLabel* number = nullptr;
        std::array<StackedControls, 5> stacks{};   // operands 1..3, correct answer, pupil's answer
        std::array<QLabel*, 2> operators{};
        QLabel* mark = nullptr;
    };

    void buildTable();
    void findRow(int r);
    void applyQuestions() override;
    static void showStacked(const StackedControls& controls, const StackedNumber& number);

    std::array<RowControls, kFractionTableRows> rows_{};
};

}  // namespace tolvan
