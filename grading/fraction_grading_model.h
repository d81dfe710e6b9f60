#pragma once
// The grading screen of the fraction drill without its widgets. It grades
// as every grading screen does (GradingModelBase); its questions show in a
// table of five rows, each question's operands and answers as stacked
// fractions beside their whole parts. From the sixth question on the table
// scrolls up a row before each question, so the last five graded stay in view.

#include <array>
#include <string>

#include "grading/grading_model.h"

namespace tolvan {

inline constexpr int kFractionTableRows = 5;

struct MarkColour {
    int red = 255, green = 255, blue = 255;
    friend bool operator==(const MarkColour&, const MarkColour&) = default;
};
inline constexpr MarkColour kRightMarkColour{255, 255, 255};   // "○"
inline constexpr MarkColour kWrongMarkColour{0, 255, 255};     // "×"

// A whole part beside a fraction: its three captions, and whether the whole
// part and the fraction (numerator, bar and denominator together) show.
struct StackedNumber {
    std::string whole;
    std::string numerator;
    std::string denominator;
    bool wholeShown = false;
    bool fractionShown = false;
    friend bool operator==(const StackedNumber&, const StackedNumber&) = default;
};

// One row of the table.
struct FractionRow {
    std::string number;                      // lblNo
    std::array<StackedNumber, 3> operands;   // the question's operands 1..3
    std::array<std::string, 2> operators;    // Lblkigou, Lblkigou2
    StackedNumber correct;                   // the correct answer
    StackedNumber answer;                    // the pupil's answer
    std::string mark;                        // lblsaiten: "○", "×" or empty
    MarkColour markColour = kRightMarkColour;
    friend bool operator==(const FractionRow&, const FractionRow&) = default;
};

struct FractionGradingView : GradingSummary {
    std::array<FractionRow, kFractionTableRows> rows{};
};

class FractionGradingModel final : public GradingModelOf<FractionGradingView> {
public:
    FractionGradingModel(ProgramState& state, ScreenServices& services, const FinishedSet& set)
        : GradingModelOf(state, services, set) {}

private:
    void showQuestions() override;
    void showGraded(int i, bool right) override;
    void scrollUp();
};

}  // namespace tolvan
