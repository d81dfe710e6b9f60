// Every stage's questions through the stage table's generator names against
// the dispatch they replaced (kept here as the reference): the same draws in
// the same order give the same questions, so printed sheets and the
// questions command stay as they were.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/state/stage_table.h"
#include "drills/generators/fractions/fraction_generators.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"
#include "drills/generators/percentages/percentage_generators.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

// ---- the reference: integer and decimal stages ----
struct IntegerEntry {
    // Null for mixed stages, which ReferenceInteger must resolve through picks before calling.
    StageGenerator generate = nullptr;
    // Nine slots: stage 53 fills them all with stages 44 to 52.
    std::array<std::int16_t, 9> picks{};
    int pickCount = 0;
};

// An entry for a stage with its own generator and no picks.
IntegerEntry Single(StageGenerator g) { return IntegerEntry{g, {}, 0}; }
// A mixed stage is stored only as its list of stages in order. The generator stays null, so the
// entry is never called directly.
IntegerEntry Mixed(std::initializer_list<std::int16_t> stages) {
    IntegerEntry e;
    for (std::int16_t s : stages) e.picks[static_cast<std::size_t>(e.pickCount++)] = s;
    return e;
}

// Indexed by stage number; slot 0 stays default and unused, and 59 slots reach stage 58.
std::array<IntegerEntry, 59> IntegerTable() {
    std::array<IntegerEntry, 59> t{};
    t[1] = Single(GenerateLongAddition1);
    t[2] = Single(GenerateLongAddition2);
    t[3] = Single(GenerateLongSubtraction);
    t[4] = Mixed({1, 2, 3});
    t[5] = Single(GenerateMultiplyByTwoDigits);
    t[6] = Single(GenerateMultiplyByThreeDigits);
    t[7] = Single(GenerateMultiplyByFourDigits);
    t[8] = Single(GenerateMultiplyTrailingZeros1);
    t[9] = Single(GenerateMultiplyTrailingZeros2);
    t[10] = Mixed({5, 6, 7, 8, 9});
    t[11] = Single(GenerateExactDivision);
    t[12] = Single(GenerateDivisionWithRemainder1);
    t[13] = Single(GenerateDivisionWithRemainder2);
    t[14] = Single(GenerateDivisionWithRemainder3);
    t[15] = Single(GenerateDivisionWithRemainder4);
    t[16] = Single(GenerateDivisionWithRemainder5);
    t[17] = Single(GenerateDivideTrailingZeros1);
    t[18] = Single(GenerateDivideTrailingZeros2);
    t[19] = Mixed({11, 12, 13, 14});
    t[20] = Mixed({15, 16, 17, 18});
    t[21] = Single(GenerateMovePointTimesTenPowers);
    t[22] = Single(GenerateMovePointOverTenPowers);
    t[23] = Mixed({21, 22});
    t[24] = Single(GenerateDecimalAddSubtract1);
    t[25] = Single(GenerateDecimalAddSubtract2);
    t[26] = Single(GenerateDecimalTimesOneDigit);
    t[27] = Single(GenerateDecimalTimesTwoDigits);
    t[28] = Single(GenerateDecimalTimesTrailingZeros);
    t[29] = Single(GenerateWholeTimesOneDigitDecimal);
    t[30] = Single(GenerateWholeTimesTwoDigitDecimal);
    t[31] = Single(GenerateWholeTimesThreeDigitDecimal);
    t[32] = Mixed({26, 27, 28, 29, 30, 31});
    t[33] = Single(GenerateDecimalTimesDecimal1);
    t[34] = Single(GenerateDecimalTimesDecimal2);
    t[35] = Single(GenerateDecimalTimesDecimal3);
    t[36] = Mixed({33, 34, 35});
    t[37] = Single(GenerateDecimalDividedByWhole1);
    t[38] = Single(GenerateDecimalDividedByWhole2);
    t[39] = Single(GenerateDecimalDividedByWhole3);
    t[40] = Single(GenerateWholeDividedByDecimal1);
    t[41] = Single(GenerateWholeDividedByDecimal2);
    t[42] = Single(GenerateWholeDividedByDecimal3);
    t[43] = Mixed({37, 38, 39, 40, 41, 42});
    t[44] = Single(GenerateExactDecimalDivision1);
    t[45] = Single(GenerateExactDecimalDivision2);
    t[46] = Single(GenerateExactDecimalDivision3);
    t[47] = Single(GenerateDecimalDivisionWithRemainder1);
    t[48] = Single(GenerateDecimalDivisionWithRemainder2);
    t[49] = Single(GenerateDecimalDivisionWithRemainder3);
    t[50] = Single(GenerateRoundedDecimalDivision1);
    t[51] = Single(GenerateRoundedDecimalDivision2);
    t[52] = Single(GenerateRoundedDecimalDivision3);
    t[53] = Mixed({44, 45, 46, 47, 48, 49, 50, 51, 52});
    t[54] = Single(GenerateLcmOfTwo1);
    t[55] = Single(GenerateLcmOfTwo2);
    t[56] = Single(GenerateGcdOfTwo);
    t[57] = Single(GenerateGcdOfThree);
    t[58] = Mixed({54, 55, 56, 57});
    return t;
}

void ReferenceInteger(QuestionSet& set, int stage, Random& random) {
    // Built once, on the first call.
    static const std::array<IntegerEntry, 59> table = IntegerTable();
    const int i = set.QuestionIndex;
    // The instruction is written before any draw, so the choice of stage cannot change it.
    AssignText(set.ExplanationText[i], kInstructionCalculate);
    const IntegerEntry* entry = &table[static_cast<std::size_t>(stage)];
    // A mixed stage spends one draw on its pick. For stage 4, with picks {1, 2, 3}, a draw of 2
    // gives picks[1] = 2, so stage 2's generator runs and QuestionStage records 2, not 4. Every
    // picked stage is a single, so one level is enough.
    if (entry->pickCount > 0) {
        stage = entry->picks[static_cast<std::size_t>(RandomInt(random, 1, entry->pickCount) - 1)];
        entry = &table[static_cast<std::size_t>(stage)];
    }
    set.QuestionStage[i] = static_cast<std::int16_t>(stage);
    // The generator draws only after the pick, so both paths must spend their draws in the same
    // order to match.
    entry->generate(set, i, random);
}

// ---- the reference: fraction stages ----
enum class FractionKind { Reduction, TwoSum, TwoDifference, ThreeSum, ThreeDifference, ThreeMixed, Review };
struct FractionEntry {
    FractionKind kind;
    FractionForm form;
    // For other stages it is passed as the last argument of their generator.
    int largest;   // review stages: the first stage of their run
    int count;     // review stages: how many stages the run holds
};

void ReferenceFraction(QuestionSet& set, int stage, Random& random) {
    using K = FractionKind;
    constexpr FractionForm P = FractionForm::Proper, M = FractionForm::Mixed;
    // Indexed by stage minus 59, so the 20 entries cover stages 59 to 78. The review entries are
    // stage 66 (60 to 65), stage 73 (67 to 72) and stage 78 (74 to 77), and every stage in those
    // runs is a non-review entry.
    static const FractionEntry table[] = {
        {K::Reduction, P, 30, 0},       {K::TwoSum, P, 10, 0},          {K::TwoSum, P, 30, 0},
        {K::ThreeSum, P, 10, 0},        {K::TwoSum, M, 10, 0},          {K::TwoSum, M, 30, 0},
        {K::ThreeSum, M, 10, 0},        {K::Review, P, 60, 6},          {K::TwoDifference, P, 10, 0},
        {K::TwoDifference, P, 30, 0},   {K::ThreeDifference, P, 18, 0}, {K::TwoDifference, M, 10, 0},
        {K::TwoDifference, M, 30, 0},   {K::ThreeDifference, M, 18, 0}, {K::Review, P, 67, 6},
        {K::ThreeMixed, P, 15, 0},      {K::ThreeMixed, P, 30, 0},      {K::ThreeMixed, M, 15, 0},
        {K::ThreeMixed, M, 30, 0},      {K::Review, P, 74, 4},
    };
    const int i = set.QuestionIndex;
    set.ExplanationText[i] = kInstructionCalculate;
    const FractionEntry* e = &table[stage - 59];
    if (e->kind == K::Review) {
        // For stage 66, a draw of 3 gives 60 + 3 - 1 = 62, which is table[3], a ThreeSum question.
        stage = e->largest + RandomInt(random, 1, e->count) - 1;
        e = &table[stage - 59];
    }
    set.QuestionStage[i] = static_cast<std::int16_t>(stage);
    switch (e->kind) {
    case K::Reduction: GenerateReduction(set, i, random); break;
    case K::TwoSum: GenerateTwoFractionSum(set, i, random, e->form, e->largest); break;
    case K::TwoDifference: GenerateTwoFractionDifference(set, i, random, e->form, e->largest); break;
    case K::ThreeSum: GenerateThreeFractionSum(set, i, random, e->form, e->largest); break;
    case K::ThreeDifference: GenerateThreeFractionDifference(set, i, random, e->form, e->largest); break;
    case K::ThreeMixed: GenerateThreeFractionMixed(set, i, random, e->form, e->largest); break;
    // Never reached, since a review stage has been swapped for one in its run; the case keeps the
    // switch complete.
    case K::Review: break;
    }
}

// ---- the reference: percentage stages ----
void ReferencePercentage(QuestionSet& set, int stage, Random& random) {
    const int i = set.QuestionIndex;
    set.ExplanationText[i] = kInstructionCalculate;
    // Stage 86 draws one of stages 79 to 85; for example, a draw of 5 gives 83.
    if (stage == 86) stage = 79 + RandomInt(random, 1, 7) - 1;
    set.QuestionStage[i] = static_cast<std::int16_t>(stage);
    switch (stage) {
    case 79: GenerateToPercent(set, i, random); break;
    case 80: GenerateToDecimal(set, i, random); break;
    case 81: GenerateToBuai(set, i, random); break;
    // Stages 82 and 83 share a generator and differ only in its last argument.
    case 82: GenerateFindRatio(set, i, random, 1); break;
    case 83: GenerateFindRatio(set, i, random, 2); break;
    case 84: GenerateFindPart(set, i, random); break;
    case 85: GenerateFindBase(set, i, random); break;
    }
}

// Below 59 is integer or decimal, 59 to 78 is fraction and 79 upward is percentage.
void Reference(QuestionSet& set, int stage, Random& random) {
    if (stage < 59) ReferenceInteger(set, stage, random);
    else if (stage < 79) ReferenceFraction(set, stage, random);
    else ReferencePercentage(set, stage, random);
}

// Fields are compared one by one; members of QuestionSet not named here are not compared.
bool SameSet(const QuestionSet& a, const QuestionSet& b) {
    return a.QuestionText == b.QuestionText && a.QuestionStage == b.QuestionStage &&
           a.QuestionOperand == b.QuestionOperand && a.QuestionOperator == b.QuestionOperator &&
           a.ExplanationText == b.ExplanationText && a.HasRemainder == b.HasRemainder &&
           a.CorrectAnswer == b.CorrectAnswer && a.CorrectRemainder == b.CorrectRemainder &&
           a.AnswerKind == b.AnswerKind && a.OperandWholePart == b.OperandWholePart &&
           a.AnswerUnit == b.AnswerUnit && a.PreviousOperand == b.PreviousOperand;
}

TEST(StageGenerators, EveryStageDrawsAsTheDispatchItReplaced) {
    // Each seed is offset by the stage, so the stages draw different sequences while both paths
    // share each one.
    for (int stage = 1; stage <= kStageCount; ++stage) {
        for (std::uint64_t seed : {1u, 20261213u, 987654321u}) {
            SeededRandom oldSource(seed + static_cast<std::uint64_t>(stage));
            SeededRandom newSource(seed + static_cast<std::uint64_t>(stage));
            // The draws are counted, so a path that spends an extra draw fails even if its
            // questions come out the same.
            CountingRandom oldDraws(oldSource), newDraws(newSource);
            QuestionSet before, after;
            // Three sets, so the repeat guard carries over as in a drill.
            for (int n = 0; n < 3 * kQuestionsPerSet; ++n) {
                // i runs from 1 to kQuestionsPerSet three times, and both sets are reset together
                // whenever a set starts.
                const int i = n % kQuestionsPerSet + 1;
                if (i == 1) {
                    ResetQuestionSet(before);
                    ResetQuestionSet(after);
                }
                // Both paths write into the slot named by QuestionIndex.
                before.QuestionIndex = after.QuestionIndex = static_cast<std::int16_t>(i);
                Reference(before, stage, oldDraws);
                GenerateQuestionOfAnyStage(after, stage, newDraws);
            }
            // Only the state after the third set is compared, and ASSERT stops at the first stage
            // and seed that differ.
            ASSERT_TRUE(SameSet(before, after)) << "stage " << stage << ", seed " << seed;
            ASSERT_EQ(oldDraws.count(), newDraws.count()) << "stage " << stage << ", seed " << seed;
        }
    }
}

// Each drill's generator throws std::out_of_range outside its own stages; the lambda turns that
// throw into false.
TEST(StageGenerators, EachDrillTakesOnlyItsOwnStages) {
    struct Case { int stage; bool integer, fraction, percentage; };
    // The cases sit on each edge: 0 and 87 lie outside every range, and 58/59 and 78/79 are the
    // boundaries between drills.
    const Case cases[] = {
        {0, false, false, false},  {1, true, false, false},   {58, true, false, false},
        {59, false, true, false},  {78, false, true, false},  {79, false, false, true},
        {86, false, false, true},  {87, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Within one case the four generators share this set and random source.
        QuestionSet set;
        set.QuestionIndex = 1;
        SeededRandom random(5);
        const auto takes = [&](void (*generate)(QuestionSet&, int, Random&)) {
            try {
                generate(set, c.stage, random);
                return true;
            } catch (const std::out_of_range&) {
                return false;
            }
        };
        EXPECT_EQ(takes(GenerateQuestion), c.integer);
        EXPECT_EQ(takes(GenerateFractionQuestion), c.fraction);
        EXPECT_EQ(takes(GeneratePercentageQuestion), c.percentage);
        EXPECT_EQ(takes(GenerateQuestionOfAnyStage), c.integer || c.fraction || c.percentage);
        // The last stage of each range (58, 78, 86) is the only mixed stage among these cases.
        EXPECT_EQ(IsMixedStage(c.stage), c.stage == 58 || c.stage == 78 || c.stage == 86);
    }
}

}  // namespace
}  // namespace tolvan
