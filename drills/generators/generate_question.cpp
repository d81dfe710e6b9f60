/*
 * Turns a stage number into one filled question of a set. The public entry points look the stage
 * up, and all but GenerateQuestionOfAnyStage check that it belongs to their drill screen; Fill
 * then writes the default instruction, replaces a mix stage by one of its member stages, records
 * the stage and calls its generator. The generator is found in kGenerators by using GeneratorKey
 * as the index, which the two static_asserts keep valid: one entry per key, in key order.
 */
#include "drills/generators/generate_question.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/state/stage_table.h"
#include "drills/generators/fractions/fraction_generators.h"
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"
#include "drills/generators/percentages/percentage_generators.h"

namespace tolvan {

namespace {

// The fraction generators take the operands' form and largest denominator.
using FractionGenerator = void (*)(QuestionSet&, int, Random&, FractionForm, int);

// Fixes a fraction generator's form and largest denominator at compile time, giving a
// three-argument function that fits kGenerators; Fraction<GenerateTwoFractionSum,
// FractionForm::Proper, 10> calls GenerateTwoFractionSum(set, i, random, FractionForm::Proper,
// 10).
template <FractionGenerator generate, FractionForm form, int largestDenominator>
void Fraction(QuestionSet& set, int i, Random& random) {
    generate(set, i, random, form, largestDenominator);
}

// The same adapter for GenerateFindRatio, fixing its order argument so FindRatio1 and FindRatio2
// share one generator.
template <int order>
void FindRatio(QuestionSet& set, int i, Random& random) {
    GenerateFindRatio(set, i, random, order);
}

using G = GeneratorKey;

// The key sits beside the function only so that InKeyOrder can check at compile time that each
// entry is at its key's index.
struct GeneratorEntry {
    GeneratorKey key;
    StageGenerator generate;
};

// The function of every generator the stage table names, in the order of
// GeneratorKey (Mix has none).
constexpr GeneratorEntry kGenerators[] = {
    {G::Mix, nullptr},
    {G::LongAddition1, GenerateLongAddition1},
    {G::LongAddition2, GenerateLongAddition2},
    {G::LongSubtraction, GenerateLongSubtraction},
    {G::MultiplyByTwoDigits, GenerateMultiplyByTwoDigits},
    {G::MultiplyByThreeDigits, GenerateMultiplyByThreeDigits},
    {G::MultiplyByFourDigits, GenerateMultiplyByFourDigits},
    {G::MultiplyTrailingZeros1, GenerateMultiplyTrailingZeros1},
    {G::MultiplyTrailingZeros2, GenerateMultiplyTrailingZeros2},
    {G::ExactDivision, GenerateExactDivision},
    {G::DivisionWithRemainder1, GenerateDivisionWithRemainder1},
    {G::DivisionWithRemainder2, GenerateDivisionWithRemainder2},
    {G::DivisionWithRemainder3, GenerateDivisionWithRemainder3},
    {G::DivisionWithRemainder4, GenerateDivisionWithRemainder4},
    {G::DivisionWithRemainder5, GenerateDivisionWithRemainder5},
    {G::DivideTrailingZeros1, GenerateDivideTrailingZeros1},
    {G::DivideTrailingZeros2, GenerateDivideTrailingZeros2},
    {G::MovePointTimesTenPowers, GenerateMovePointTimesTenPowers},
    {G::MovePointOverTenPowers, GenerateMovePointOverTenPowers},
    {G::DecimalAddSubtract1, GenerateDecimalAddSubtract1},
    {G::DecimalAddSubtract2, GenerateDecimalAddSubtract2},
    {G::DecimalTimesOneDigit, GenerateDecimalTimesOneDigit},
    {G::DecimalTimesTwoDigits, GenerateDecimalTimesTwoDigits},
    {G::DecimalTimesTrailingZeros, GenerateDecimalTimesTrailingZeros},
    {G::WholeTimesOneDigitDecimal, GenerateWholeTimesOneDigitDecimal},
    {G::WholeTimesTwoDigitDecimal, GenerateWholeTimesTwoDigitDecimal},
    {G::WholeTimesThreeDigitDecimal, GenerateWholeTimesThreeDigitDecimal},
    {G::DecimalTimesDecimal1, GenerateDecimalTimesDecimal1},
    {G::DecimalTimesDecimal2, GenerateDecimalTimesDecimal2},
    {G::DecimalTimesDecimal3, GenerateDecimalTimesDecimal3},
    {G::DecimalDividedByWhole1, GenerateDecimalDividedByWhole1},
    {G::DecimalDividedByWhole2, GenerateDecimalDividedByWhole2},
    {G::DecimalDividedByWhole3, GenerateDecimalDividedByWhole3},
    {G::WholeDividedByDecimal1, GenerateWholeDividedByDecimal1},
    {G::WholeDividedByDecimal2, GenerateWholeDividedByDecimal2},
    {G::WholeDividedByDecimal3, GenerateWholeDividedByDecimal3},
    {G::ExactDecimalDivision1, GenerateExactDecimalDivision1},
    {G::ExactDecimalDivision2, GenerateExactDecimalDivision2},
    {G::ExactDecimalDivision3, GenerateExactDecimalDivision3},
    {G::DecimalDivisionWithRemainder1, GenerateDecimalDivisionWithRemainder1},
    {G::DecimalDivisionWithRemainder2, GenerateDecimalDivisionWithRemainder2},
    {G::DecimalDivisionWithRemainder3, GenerateDecimalDivisionWithRemainder3},
    {G::RoundedDecimalDivision1, GenerateRoundedDecimalDivision1},
    {G::RoundedDecimalDivision2, GenerateRoundedDecimalDivision2},
    {G::RoundedDecimalDivision3, GenerateRoundedDecimalDivision3},
    {G::LcmOfTwo1, GenerateLcmOfTwo1},
    {G::LcmOfTwo2, GenerateLcmOfTwo2},
    {G::GcdOfTwo, GenerateGcdOfTwo},
    {G::GcdOfThree, GenerateGcdOfThree},
    {G::Reduction, GenerateReduction},
    {G::TwoSumProper10, Fraction<GenerateTwoFractionSum, FractionForm::Proper, 10>},
    {G::TwoSumProper30, Fraction<GenerateTwoFractionSum, FractionForm::Proper, 30>},
    {G::ThreeSumProper10, Fraction<GenerateThreeFractionSum, FractionForm::Proper, 10>},
    {G::TwoSumMixed10, Fraction<GenerateTwoFractionSum, FractionForm::Mixed, 10>},
    {G::TwoSumMixed30, Fraction<GenerateTwoFractionSum, FractionForm::Mixed, 30>},
    {G::ThreeSumMixed10, Fraction<GenerateThreeFractionSum, FractionForm::Mixed, 10>},
    {G::TwoDifferenceProper10, Fraction<GenerateTwoFractionDifference, FractionForm::Proper, 10>},
    {G::TwoDifferenceProper30, Fraction<GenerateTwoFractionDifference, FractionForm::Proper, 30>},
    {G::ThreeDifferenceProper18, Fraction<GenerateThreeFractionDifference, FractionForm::Proper, 18>},
    {G::TwoDifferenceMixed10, Fraction<GenerateTwoFractionDifference, FractionForm::Mixed, 10>},
    {G::TwoDifferenceMixed30, Fraction<GenerateTwoFractionDifference, FractionForm::Mixed, 30>},
    {G::ThreeDifferenceMixed18, Fraction<GenerateThreeFractionDifference, FractionForm::Mixed, 18>},
    {G::ThreeMixedProper15, Fraction<GenerateThreeFractionMixed, FractionForm::Proper, 15>},
    {G::ThreeMixedProper30, Fraction<GenerateThreeFractionMixed, FractionForm::Proper, 30>},
    {G::ThreeMixedMixed15, Fraction<GenerateThreeFractionMixed, FractionForm::Mixed, 15>},
    {G::ThreeMixedMixed30, Fraction<GenerateThreeFractionMixed, FractionForm::Mixed, 30>},
    {G::ToPercent, GenerateToPercent},
    {G::ToDecimal, GenerateToDecimal},
    {G::ToBuai, GenerateToBuai},
    {G::FindRatio1, FindRatio<1>},
    {G::FindRatio2, FindRatio<2>},
    {G::FindPart, GenerateFindPart},
    {G::FindBase, GenerateFindBase},
};
// The table must have exactly G::Count entries, or the build stops.
static_assert(std::size(kGenerators) == static_cast<std::size_t>(G::Count));

// Checked entry by entry so that Fill can index kGenerators by key directly; an entry out of order
// fails the static_assert below.
constexpr bool InKeyOrder() {
    for (std::size_t k = 0; k < std::size(kGenerators); ++k)
        if (kGenerators[k].key != static_cast<GeneratorKey>(k)) return false;
    return true;
}
static_assert(InKeyOrder(), "entry k is the generator with key k");

// Fills question set.QuestionIndex of a stage already known to exist: the
// default instruction, QuestionStage (a mix's pick), then the generator.
void Fill(QuestionSet& set, const StageFacts& facts, Random& random) {
    // Question indexes run from 1 to kQuestionsPerSet; any other index throws before anything is
    // written.
    const int i = set.QuestionIndex;
    if (i < 1 || i > kQuestionsPerSet) throw std::out_of_range("question index " + std::to_string(i));

    // Written before the generator runs so that generators with their own instruction, such as
    // GenerateReduction, can overwrite it.
    AssignText(set.ExplanationText[i], kInstructionCalculate);
    const StageFacts* row = &facts;
    // A mix stage stands for one of its member stages, picked by a 1-based position drawn with
    // equal chance; the picked stage's row then supplies the generator.
    if (!row->mix.empty()) row = &StageOf(row->mix.pick(RandomInt(random, 1, row->mix.size())));
    // The stage actually generated is stored, so a mix question records the picked member stage,
    // not the mix.
    set.QuestionStage[i] = static_cast<std::int16_t>(row->stage);
    // The generator key doubles as the index, which InKeyOrder guarantees.
    kGenerators[static_cast<std::size_t>(row->generator)].generate(set, i, random);
}

// The stage's facts when its questions are worked on the given drill screen.
const StageFacts& OnDrill(int stage, Screen drill, const char* what) {
    // An unknown stage and a stage of another drill screen both throw; the message is what
    // followed by the stage number, such as "no fraction stage 5".
    const StageFacts* facts = FindStage(stage);
    if (!facts || facts->drill != drill) throw std::out_of_range(what + std::to_string(stage));
    return *facts;
}

}  // namespace

// Unknown stages give false instead of throwing; a stage is mixed when its row lists member
// stages.
bool IsMixedStage(int stage) {
    const StageFacts* facts = FindStage(stage);
    return facts && !facts->mix.empty();
}

// Integer and decimal stages only; stages of the fraction or percentage screen throw here.
void GenerateQuestion(QuestionSet& set, int stage, Random& random) {
    Fill(set, OnDrill(stage, Screen::IntegerDrill, "no integer or decimal stage "), random);
}

void GenerateFractionQuestion(QuestionSet& set, int stage, Random& random) {
    Fill(set, OnDrill(stage, Screen::FractionDrill, "no fraction stage "), random);
}

void GeneratePercentageQuestion(QuestionSet& set, int stage, Random& random) {
    Fill(set, OnDrill(stage, Screen::PercentageDrill, "no percentage stage "), random);
}

// Skips the drill-screen check, so a stage of any screen is filled through StageOf.
void GenerateQuestionOfAnyStage(QuestionSet& set, int stage, Random& random) {
    Fill(set, StageOf(stage), random);
}

}  // namespace tolvan
