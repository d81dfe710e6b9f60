/*
 * Holds one table of facts for all 86 stages and finds a stage by its number. Row n of kStages is
 * stage n, and two compile-time checks make the build fail otherwise, so a lookup is a bounds test
 * and an index. FindStage is the lookup that answers null outside 1..kStageCount; StageOf throws
 * instead. StageName and IsReviewStage go through FindStage, so for an unknown stage they give
 * empty text or false.
 */
#include "core/state/stage_table.h"

#include <array>
#include <stdexcept>

namespace tolvan {
namespace {

using F = StageFamily;
using P = PaperKind;
using G = GeneratorKey;
// Short names keep each row on one line. In the table IntD drills stages 1-58, FracD 59-78 and
// PctD 79-86, as the Screen enum's comments describe.
constexpr Screen IntD = Screen::IntegerDrill, FracD = Screen::FractionDrill, PctD = Screen::PercentageDrill;
// Grd grades the integer, decimal and percentage stages; only the fraction stages 59-78 are sent
// to FracG.
constexpr Screen Grd = Screen::Grading, FracG = Screen::FractionGrading;
// In the table Calc marks stages 54-58 and 79-86; every other row is NoCalc.
constexpr bool Calc = true, NoCalc = false;
// Both are values of the same bool column. ReviewCity is set on stages 4, 10, 19, 20, 32, 36, 43,
// 53, 58, 66, 73, 78 and 86, each using G::Mix with a mix list of earlier stages. Stage 23 also
// uses G::Mix, with {21, 22}, but is marked City, so IsReviewStage is false for it.
constexpr bool ReviewCity = true, City = false;

// Moving the decimal point (21-23) is not worked on paper; multiples and
// divisors (54-58) and percentages are worked with the calculator.
constexpr StageFacts kStages[] = {
    // stage, caption, family, drill, grading, paper, calculator, city, generator, review mix
    {1, "桁の多い整数の足し算１", F::IntegerAddition, IntD, Grd, P::Column, NoCalc, City, G::LongAddition1, {}},
    {2, "桁の多い整数の足し算２", F::IntegerAddition, IntD, Grd, P::Column, NoCalc, City, G::LongAddition2, {}},
    {3, "桁の多い整数の引き算", F::IntegerAddition, IntD, Grd, P::Column, NoCalc, City, G::LongSubtraction, {}},
    {4, "引き算と足し算の復習", F::IntegerAddition, IntD, Grd, P::Column, NoCalc, ReviewCity, G::Mix, {1, 2, 3}},
    {5, "２桁をかける整数のかけ算", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, City, G::MultiplyByTwoDigits, {}},
    {6, "３桁をかける整数のかけ算", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, City, G::MultiplyByThreeDigits, {}},
    {7, "４桁をかける整数のかけ算", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, City, G::MultiplyByFourDigits, {}},
    {8, "終わりに０の付く数同士のかけ算１", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, City, G::MultiplyTrailingZeros1, {}},
    {9, "終わりに０の付く数同士のかけ算２", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, City, G::MultiplyTrailingZeros2, {}},
    {10, "かけ算の復習", F::IntegerMultiplication, IntD, Grd, P::Column, NoCalc, ReviewCity, G::Mix, {5, 6, 7, 8, 9}},
    {11, "割り切れる整数のわり算", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::ExactDivision, {}},
    {12, "余りのある整数のわり算１", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivisionWithRemainder1, {}},
    {13, "余りのある整数のわり算２", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivisionWithRemainder2, {}},
    {14, "余りのある整数のわり算３", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivisionWithRemainder3, {}},
    {15, "余りのある整数のわり算４", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivisionWithRemainder4, {}},
    {16, "余りのある整数のわり算５", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivisionWithRemainder5, {}},
    {17, "終わりに０の付く数同士のわり算１", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivideTrailingZeros1, {}},
    {18, "終わりに０の付く数同士のわり算２", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DivideTrailingZeros2, {}},
    {19, "整数のわり算の復習１", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, ReviewCity, G::Mix, {11, 12, 13, 14}},
    {20, "整数のわり算の復習２", F::IntegerDivision, IntD, Grd, P::LongDivision, NoCalc, ReviewCity, G::Mix, {15, 16, 17, 18}},
    {21, "小数点の位置１", F::DecimalPointAddition, IntD, Grd, P::None, NoCalc, City, G::MovePointTimesTenPowers, {}},
    {22, "小数点の位置２", F::DecimalPointAddition, IntD, Grd, P::None, NoCalc, City, G::MovePointOverTenPowers, {}},
    {23, "小数点の位置３", F::DecimalPointAddition, IntD, Grd, P::None, NoCalc, City, G::Mix, {21, 22}},
    {24, "小数の足し算と引き算１", F::DecimalPointAddition, IntD, Grd, P::Column, NoCalc, City, G::DecimalAddSubtract1, {}},
    {25, "小数の足し算と引き算２", F::DecimalPointAddition, IntD, Grd, P::Column, NoCalc, City, G::DecimalAddSubtract2, {}},
    {26, "小数と整数のかけ算１", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesOneDigit, {}},
    {27, "小数と整数のかけ算２", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesTwoDigits, {}},
    {28, "小数と整数のかけ算３", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesTrailingZeros, {}},
    {29, "小数と整数のかけ算４", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::WholeTimesOneDigitDecimal, {}},
    {30, "小数と整数のかけ算５", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::WholeTimesTwoDigitDecimal, {}},
    {31, "小数と整数のかけ算６", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::WholeTimesThreeDigitDecimal, {}},
    {32, "小数と整数のかけ算の復習", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, ReviewCity, G::Mix, {26, 27, 28, 29, 30, 31}},
    {33, "小数と小数のかけ算１", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesDecimal1, {}},
    {34, "小数と小数のかけ算２", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesDecimal2, {}},
    {35, "小数と小数のかけ算３", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, City, G::DecimalTimesDecimal3, {}},
    {36, "小数と小数のかけ算の復習", F::DecimalMultiplication, IntD, Grd, P::Column, NoCalc, ReviewCity, G::Mix, {33, 34, 35}},
    {37, "小数と整数のわり算１", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDividedByWhole1, {}},
    {38, "小数と整数のわり算２", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDividedByWhole2, {}},
    {39, "小数と整数のわり算３", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDividedByWhole3, {}},
    {40, "小数と整数のわり算４", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::WholeDividedByDecimal1, {}},
    {41, "小数と整数のわり算５", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::WholeDividedByDecimal2, {}},
    {42, "小数と整数のわり算６", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::WholeDividedByDecimal3, {}},
    {43, "小数と整数のわり算の復習", F::DecimalIntegerDivision, IntD, Grd, P::LongDivision, NoCalc, ReviewCity, G::Mix, {37, 38, 39, 40, 41, 42}},
    {44, "小数のわり算１", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::ExactDecimalDivision1, {}},
    {45, "小数のわり算２", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::ExactDecimalDivision2, {}},
    {46, "小数のわり算３", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::ExactDecimalDivision3, {}},
    {47, "余りのある小数のわり算１", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDivisionWithRemainder1, {}},
    {48, "余りのある小数のわり算２", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDivisionWithRemainder2, {}},
    {49, "余りのある小数のわり算３", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::DecimalDivisionWithRemainder3, {}},
    {50, "割り切れない小数のわり算１", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::RoundedDecimalDivision1, {}},
    {51, "割り切れない小数のわり算２", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::RoundedDecimalDivision2, {}},
    {52, "割り切れない小数のわり算３", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, City, G::RoundedDecimalDivision3, {}},
    {53, "小数のわり算の復習", F::DecimalDivision, IntD, Grd, P::LongDivision, NoCalc, ReviewCity, G::Mix, {44, 45, 46, 47, 48, 49, 50, 51, 52}},
    {54, "最小公倍数を求める１", F::LcmGcd, IntD, Grd, P::None, Calc, City, G::LcmOfTwo1, {}},
    {55, "最小公倍数を求める２", F::LcmGcd, IntD, Grd, P::None, Calc, City, G::LcmOfTwo2, {}},
    {56, "２つの数の最大公約数を求める", F::LcmGcd, IntD, Grd, P::None, Calc, City, G::GcdOfTwo, {}},
    {57, "３つの数の最大公約数を求める", F::LcmGcd, IntD, Grd, P::None, Calc, City, G::GcdOfThree, {}},
    {58, "最大公約数・最小公倍数の復習", F::LcmGcd, IntD, Grd, P::None, Calc, ReviewCity, G::Mix, {54, 55, 56, 57}},
    {59, "真分数の約分", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::Reduction, {}},
    {60, "２つの真分数の足し算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoSumProper10, {}},
    {61, "２つの真分数の足し算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoSumProper30, {}},
    {62, "３つの真分数の足し算", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeSumProper10, {}},
    {63, "２つの帯分数の足し算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoSumMixed10, {}},
    {64, "２つの帯分数の足し算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoSumMixed30, {}},
    {65, "３つの帯分数の足し算", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeSumMixed10, {}},
    {66, "分数の足し算復習", F::Fraction, FracD, FracG, P::Fraction, NoCalc, ReviewCity, G::Mix, {60, 61, 62, 63, 64, 65}},
    {67, "２つの真分数の引き算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoDifferenceProper10, {}},
    {68, "２つの真分数の引き算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoDifferenceProper30, {}},
    {69, "３つの真分数の引き算", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeDifferenceProper18, {}},
    {70, "２つの帯分数の引き算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoDifferenceMixed10, {}},
    {71, "２つの帯分数の引き算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::TwoDifferenceMixed30, {}},
    {72, "３つの帯分数の引き算", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeDifferenceMixed18, {}},
    {73, "分数の引き算復習", F::Fraction, FracD, FracG, P::Fraction, NoCalc, ReviewCity, G::Mix, {67, 68, 69, 70, 71, 72}},
    {74, "３つの真分数の足し引き混合算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeMixedProper15, {}},
    {75, "３つの真分数の足し引き混合算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeMixedProper30, {}},
    {76, "３つの帯分数の足し引き混合算１", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeMixedMixed15, {}},
    {77, "３つの帯分数の足し引き混合算２", F::Fraction, FracD, FracG, P::Fraction, NoCalc, City, G::ThreeMixedMixed30, {}},
    {78, "分数の足し算・引き算の復習", F::Fraction, FracD, FracG, P::Fraction, NoCalc, ReviewCity, G::Mix, {74, 75, 76, 77}},
    {79, "百分率を求める", F::Percentage, PctD, Grd, P::None, Calc, City, G::ToPercent, {}},
    {80, "小数を求める", F::Percentage, PctD, Grd, P::None, Calc, City, G::ToDecimal, {}},
    {81, "歩合を求める", F::Percentage, PctD, Grd, P::None, Calc, City, G::ToBuai, {}},
    {82, "百分率、歩合を求める１", F::Percentage, PctD, Grd, P::None, Calc, City, G::FindRatio1, {}},
    {83, "百分率、歩合を求める２", F::Percentage, PctD, Grd, P::None, Calc, City, G::FindRatio2, {}},
    {84, "百分率、歩合から答えを求める１", F::Percentage, PctD, Grd, P::None, Calc, City, G::FindPart, {}},
    {85, "百分率、歩合から答えを求める２", F::Percentage, PctD, Grd, P::None, Calc, City, G::FindBase, {}},
    {86, "百分率、小数、歩合の復習", F::Percentage, PctD, Grd, P::None, Calc, ReviewCity, G::Mix, {79, 80, 81, 82, 83, 84, 85}},
};
// The row count must equal kStageCount, so a row cannot be added or removed unless the count
// changes too; FindStage checks its index against that count.
static_assert(std::size(kStages) == kStageCount);

// Runs at compile time: row s - 1 must carry stage number s. Together with the count check this
// rules out gaps, duplicates and rows out of order, any of which would make FindStage hand back
// another stage's facts.
constexpr bool RowsInOrder() {
    for (int s = 1; s <= kStageCount; ++s)
        if (kStages[s - 1].stage != s) return false;
    // Every row matched its position.
    return true;
}
static_assert(RowsInOrder(), "row n is stage n");

}  // namespace

// Stage 0, negative numbers and anything past kStageCount give null; FindStage(1) is the first row
// and FindStage(86) the last.
const StageFacts* FindStage(int stage) {
    if (stage < 1 || stage > kStageCount) return nullptr;
    // The cast comes after the range test, so the index is never negative and is at most the last
    // row.
    return &kStages[static_cast<std::size_t>(stage - 1)];
}

// For callers that need a real stage: an unknown number throws std::out_of_range, and the number
// is in the message, as in "no stage 87" or "no stage 0".
const StageFacts& StageOf(int stage) {
    if (const StageFacts* f = FindStage(stage)) return *f;
    throw std::out_of_range("no stage " + std::to_string(stage));
}

std::string StageName(int stage) {
    const StageFacts* f = FindStage(stage);
    // An unknown stage gives empty text instead of an exception, so screens can show it without a
    // check of their own.
    return f ? f->name : std::string();
}

bool IsReviewStage(int stage) {
    const StageFacts* f = FindStage(stage);
    // True only where the row's city column is ReviewCity; false for unknown stages and for every
    // other row, stage 23 included.
    return f && f->reviewCity;
}

}  // namespace tolvan
