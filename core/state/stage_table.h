#pragma once
// The 86 stages of the curriculum and what the program knows of each: its
// name, its family, the drill and grading screens that serve it, the paper it
// offers, whether the calculator is offered, whether its city is a review
// city, and the generator or the mix of stages its questions come from.
// Every other part of the program asks here.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/state/screens.h"
#include "core/state/stored_records.h"

namespace tolvan {

// kStageCount (86) comes with the stage order's records.

enum class StageFamily {
    IntegerAddition,          // 1-4
    IntegerMultiplication,    // 5-10
    IntegerDivision,          // 11-20
    DecimalPointAddition,     // 21-25: moving the point, adding and subtracting
    DecimalMultiplication,    // 26-36
    DecimalIntegerDivision,   // 37-43: a decimal divided by a whole number
    DecimalDivision,          // 44-53
    LcmGcd,                   // 54-58
    Fraction,                 // 59-78
    Percentage,               // 79-86
};

// The generator that makes a stage's questions; drills/generators/ holds the
// function of each. Mix: the stage draws every question from one of the
// stages of its mix instead.
enum class GeneratorKey : std::uint8_t {
    Mix,
    // Integer addition and subtraction.
    LongAddition1, LongAddition2, LongSubtraction,
    // Integer multiplication.
    MultiplyByTwoDigits, MultiplyByThreeDigits, MultiplyByFourDigits, MultiplyTrailingZeros1,
    MultiplyTrailingZeros2,
    // Integer division.
    ExactDivision, DivisionWithRemainder1, DivisionWithRemainder2, DivisionWithRemainder3,
    DivisionWithRemainder4, DivisionWithRemainder5, DivideTrailingZeros1, DivideTrailingZeros2,
    // Moving the decimal point, decimal addition and subtraction.
    MovePointTimesTenPowers, MovePointOverTenPowers, DecimalAddSubtract1, DecimalAddSubtract2,
    // Decimal multiplication.
    DecimalTimesOneDigit, DecimalTimesTwoDigits, DecimalTimesTrailingZeros, WholeTimesOneDigitDecimal,
    WholeTimesTwoDigitDecimal, WholeTimesThreeDigitDecimal, DecimalTimesDecimal1, DecimalTimesDecimal2,
    DecimalTimesDecimal3,
    // A decimal divided by a whole number, a whole number by a decimal.
    DecimalDividedByWhole1, DecimalDividedByWhole2, DecimalDividedByWhole3, WholeDividedByDecimal1,
    WholeDividedByDecimal2, WholeDividedByDecimal3,
    // Decimal division.
    ExactDecimalDivision1, ExactDecimalDivision2, ExactDecimalDivision3, DecimalDivisionWithRemainder1,
    DecimalDivisionWithRemainder2, DecimalDivisionWithRemainder3, RoundedDecimalDivision1,
    RoundedDecimalDivision2, RoundedDecimalDivision3,
    // Multiples and divisors.
    LcmOfTwo1, LcmOfTwo2, GcdOfTwo, GcdOfThree,
    // Fractions: proper or mixed operands, largest denominator.
    Reduction, TwoSumProper10, TwoSumProper30, ThreeSumProper10, TwoSumMixed10, TwoSumMixed30,
    ThreeSumMixed10, TwoDifferenceProper10, TwoDifferenceProper30, ThreeDifferenceProper18,
    TwoDifferenceMixed10, TwoDifferenceMixed30, ThreeDifferenceMixed18, ThreeMixedProper15,
    ThreeMixedProper30, ThreeMixedMixed15, ThreeMixedMixed30,
    // Percentages and ratios.
    ToPercent, ToDecimal, ToBuai, FindRatio1, FindRatio2, FindPart, FindBase,
    Count
};

// The stages a review mix picks from, each with equal chance.
class StageMix {
public:
    constexpr StageMix() = default;
    constexpr StageMix(std::initializer_list<int> stages) {
        for (int s : stages) stages_[static_cast<std::size_t>(count_++)] = static_cast<std::int8_t>(s);
    }
    constexpr bool empty() const { return count_ == 0; }
    constexpr int size() const { return count_; }
    // The n'th stage, counted from 1 as the draw RandomInt(1, size()) gives it.
    constexpr int pick(int n) const { return stages_[static_cast<std::size_t>(n - 1)]; }
    constexpr const std::int8_t* begin() const { return stages_.data(); }
    constexpr const std::int8_t* end() const { return stages_.data() + count_; }

private:
    std::array<std::int8_t, 9> stages_{};
    int count_ = 0;
};

struct StageFacts {
    int stage = 0;
    const char* name = "";
    StageFamily family = StageFamily::IntegerAddition;
    Screen drill = Screen::IntegerDrill;
    Screen grading = Screen::Grading;
    PaperKind paper = PaperKind::None;
    bool calculator = false;   // the calculator button, when the settings allow it
    bool reviewCity = false;   // "恐怖の復習問題都市": failing its exam sends the player back
    GeneratorKey generator = GeneratorKey::Mix;
    StageMix mix{};            // empty unless generator is Mix
};

// The facts of a stage, or nullptr outside 1..86.
const StageFacts* FindStage(int stage);
// The facts of a stage 1..86; throws std::out_of_range for anything else.
const StageFacts& StageOf(int stage);

// The stage's name, or empty text outside 1..86.
std::string StageName(int stage);
// The thirteen review stages (their names contain "復習").
bool IsReviewStage(int stage);

}  // namespace tolvan
