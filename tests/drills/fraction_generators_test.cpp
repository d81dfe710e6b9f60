// The fraction generators: the table of reduced fractions, the reduction,
// every stage's rules over many seeded questions (answers recomputed with
// exact rationals), the review stages' picks, and scripted exact paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drills/fraction_percentage_test_support.h"
#include "drills/generators/fractions/fraction_generators.h"
#include "drills/generators/fractions/reduced_fractions.h"
#include "drills/generators/generator_support.h"
#include "drills/generator_test_support.h"
#include "drills/generators/generators.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// The generator's exact texts: the explanation for a reduction and for a calculation, and the two
// operators with their spaces.
constexpr std::string_view kCalculate = "計算をしなさい。";
constexpr std::string_view kReduce = "約分しなさい。";
constexpr std::string_view kPlus = " + ";
constexpr std::string_view kMinus = " - ";

// No question may take more draws than this; a loop that cannot end fails.
constexpr std::uint64_t kDrawBudget = 1'000'000;

// Each call wraps the caller's random in a fresh BudgetRandom, so the draw cap holds for each
// question and not for the whole run.
QuestionMaker fractionMaker() {
    return [](QuestionSet& set, int stage, Random& random) {
        BudgetRandom budget(random, kDrawBudget);
        GenerateFractionQuestion(set, stage, budget);
    };
}

// The table's rows: every numerator prime to its denominator, except that
// the rows of 15 and 21 leave some out.
bool InTableRow(std::int64_t n, std::int64_t d) {
    // Denominators 2 to 30, proper and coprime: 6/9 is rejected by its common factor 3, and 9/9
    // because n must be below d.
    if (d < 2 || d > 30 || n < 1 || n >= d || Gcd(n, d) != 1) return false;
    // Of the eight numerators prime to 15, 2, 4 and 8 are left out, which leaves the five
    // numerators counted below.
    if (d == 15 && (n == 2 || n == 4 || n == 8)) return false;
    if (d == 21 && (n == 2 || n == 4 || n == 8 || n == 10 || n == 16)) return false;
    return true;
}

// ---- ReducedFractionTable, DrawReducedFraction, ReduceByReductionPrimes ----

TEST(ReducedFractionTable, EachRowHoldsItsNumeratorsInDescendingOrder) {
    // For each denominator the expected row is rebuilt from InTableRow, counting down from d - 1,
    // and compared slot by slot.
    for (int d = 2; d <= 30; ++d) {
        SCOPED_TRACE("denominator " + std::to_string(d));
        const ReducedFractionRow& row = ReducedFractionTable[d];
        std::vector<int> expected;
        for (int n = d - 1; n >= 1; --n)
            if (InTableRow(n, d)) expected.push_back(n);
        // The count must match and fit the fixed width; every slot past the count must hold 0.
        ASSERT_EQ(row.count, static_cast<int>(expected.size()));
        ASSERT_LE(row.count, kReducedFractionSlots);
        for (int p = 0; p < row.count; ++p) EXPECT_EQ(row.numerators[p], expected[p]) << "slot " << p;
        for (int p = row.count; p < kReducedFractionSlots; ++p) EXPECT_EQ(row.numerators[p], 0) << "slot " << p;
    }
}

TEST(ReducedFractionTable, FifteenAndTwentyOneMissSomeNumeratorsPrimeToThem) {
    EXPECT_EQ(ReducedFractionTable[15].count, 5);  // 14 13 11 7 1
    EXPECT_EQ(ReducedFractionTable[21].count, 7);  // 20 19 17 13 11 5 1
    // 29 is prime, so all 28 numerators from 1 to 28 are in its row.
    EXPECT_EQ(ReducedFractionTable[29].count, 28);
}

// A fraction is allowed when n/d is at most limitInTenths/10 and d is at most largest. Each draw
// must keep to that, and the number of distinct fractions seen must equal the number allowed, so
// every allowed fraction is reached.
TEST(DrawReducedFraction, StaysWithinItsLimitAndReachesEveryAllowedFraction) {
    struct Case {
        int largest;
        int limitInTenths;
    };
    for (Case c : {Case{10, 10}, Case{10, 5}, Case{18, 4}, Case{15, 3}, Case{30, 10}, Case{30, 3}}) {
        SCOPED_TRACE("largest " + std::to_string(c.largest) + ", limit " + std::to_string(c.limitInTenths));
        // A distinct seed for each case, derived from its two numbers.
        SeededRandom random(c.largest * 100 + c.limitInTenths);
        std::map<std::pair<int, int>, int> seen;
        for (int k = 0; k < 40000; ++k) {
            ReducedFraction f = DrawReducedFraction(random, c.largest, c.limitInTenths);
            ASSERT_TRUE(InTableRow(f.numerator, f.denominator)) << f.numerator << "/" << f.denominator;
            ASSERT_LE(f.denominator, c.largest);
            // The limit is cross-multiplied to stay in integers: 2/5 under a limit of 5 gives 20
            // <= 25.
            ASSERT_LE(10 * f.numerator, c.limitInTenths * f.denominator) << f.numerator << "/" << f.denominator;
            ++seen[{f.numerator, f.denominator}];
        }
        // The allowed count is worked out independently of the draws, over the same rows.
        int allowed = 0;
        for (int d = 2; d <= c.largest; ++d)
            for (int n = 1; n < d; ++n)
                if (InTableRow(n, d) && 10 * n <= c.limitInTenths * d) ++allowed;
        EXPECT_EQ(static_cast<int>(seen.size()), allowed);
    }
}

// With largest 10 and limit 10 nothing is excluded, so the nine rows 2 to 10 should each get about
// 90000 / 9 = 10000 draws (within 10%). The six numerators of the sevenths should each get about
// 10000 / 6, within 20%.
TEST(DrawReducedFraction, PicksDenominatorsAndThenNumeratorsWithEqualChance) {
    SeededRandom random(7);
    constexpr int kDraws = 90000;
    std::array<int, 11> perDenominator{};
    // Indexed by numerator - 4.
    std::array<int, 3> sevenths{};  // 4/7, 5/7 and 6/7
    for (int k = 0; k < kDraws; ++k) {
        ReducedFraction f = DrawReducedFraction(random, 10, 10);
        ++perDenominator[f.denominator];
        if (f.denominator == 7 && f.numerator >= 4) ++sevenths[f.numerator - 4];
    }
    for (int d = 2; d <= 10; ++d) EXPECT_NEAR(perDenominator[d], kDraws / 9, kDraws / 9 / 10) << "denominator " << d;
    for (int n : sevenths) EXPECT_NEAR(n, kDraws / 9 / 6, kDraws / 9 / 6 / 5);
}

// Once 3/4 fails the 1/2 limit, the next draws pick a new denominator rather than another
// numerator in the same row. An empty script afterwards shows that no further draws were taken.
TEST(DrawReducedFraction, DrawsADenominatorAfreshWhenAboveTheLimit) {
    ScriptedRandom random;
    PushTableFraction(random, 3, 4, 10);  // 3/4 is above 1/2
    PushTableFraction(random, 2, 5, 10);
    ReducedFraction f = DrawReducedFraction(random, 10, 5);
    EXPECT_EQ(f.numerator, 2);
    EXPECT_EQ(f.denominator, 5);
    EXPECT_EQ(random.remaining(), 0u);
}

// Both refusals are std::out_of_range; the last case shows that a limit which exactly one fraction
// can meet still works.
TEST(DrawReducedFraction, RefusesLimitsNoFractionCanMeet) {
    SeededRandom random(1);
    EXPECT_THROW(DrawReducedFraction(random, 10, 0), std::out_of_range);   // below 1/10
    EXPECT_THROW(DrawReducedFraction(random, 31, 10), std::out_of_range);  // no row for 31
    EXPECT_NO_THROW(DrawReducedFraction(random, 10, 1));                  // only 1/10
}

// In the cases 2, 3, 7, 13 and 23 are divided out while 19 and 29 stay. For example, 6/60 loses 2
// and 3 to become 1/10, and 23·23 / 23·46 becomes 1/2.
TEST(ReduceByReductionPrimes, DividesByTheListedPrimesOnly) {
    struct Case {
        std::int64_t n, d, reducedN, reducedD;
    };
    const Case cases[] = {
        {6, 60, 1, 10},
        {2 * 3 * 5 * 7 * 11 * 13, 4 * 3 * 7 * 17 * 13, 5 * 11, 2 * 17},
        {8, 32, 1, 4},
        {23 * 23, 23 * 46, 1, 2},
        {19 * 2, 19 * 3, 19 * 2, 19 * 3},  // 19 stays
        {29 * 5, 29 * 7, 29 * 5, 29 * 7},  // 29 stays
        {7, 7, 1, 1},
    };
    // ReduceByReductionPrimes works in place on its two arguments, so copies are passed.
    for (const Case& c : cases) {
        std::int64_t n = c.n;
        std::int64_t d = c.d;
        ReduceByReductionPrimes(n, d);
        EXPECT_EQ(n, c.reducedN) << c.n << "/" << c.d;
        EXPECT_EQ(d, c.reducedD) << c.n << "/" << c.d;
    }
}

// ---- Every stage over many seeded questions ----

enum class Kind { Reduction, TwoSum, TwoDifference, ThreeSum, ThreeDifference, ThreeMixed };

// One stage's rules. mixed allows whole parts on the operands. largest is the largest operand
// denominator, or for a reduction the largest answer denominator.
struct StageRule {
    int stage;
    Kind kind;
    bool mixed;
    int largest;
};

// Review stages 66, 73 and 78 are missing here because they pick one of these stages; RuleOf is
// then called with the picked stage.
constexpr StageRule kStageRules[] = {
    {59, Kind::Reduction, false, 30},        {60, Kind::TwoSum, false, 10},
    {61, Kind::TwoSum, false, 30},           {62, Kind::ThreeSum, false, 10},
    {63, Kind::TwoSum, true, 10},            {64, Kind::TwoSum, true, 30},
    {65, Kind::ThreeSum, true, 10},          {67, Kind::TwoDifference, false, 10},
    {68, Kind::TwoDifference, false, 30},    {69, Kind::ThreeDifference, false, 18},
    {70, Kind::TwoDifference, true, 10},     {71, Kind::TwoDifference, true, 30},
    {72, Kind::ThreeDifference, true, 18},   {74, Kind::ThreeMixed, false, 15},
    {75, Kind::ThreeMixed, false, 30},       {76, Kind::ThreeMixed, true, 15},
    {77, Kind::ThreeMixed, true, 30},
};

// Lets gtest print a parameter as "stage N".
void PrintTo(const StageRule& rule, std::ostream* os) { *os << "stage " << rule.stage; }

// A linear search that throws for any stage not in kStageRules, including the review stages.
const StageRule& RuleOf(int stage) {
    for (const StageRule& r : kStageRules)
        if (r.stage == stage) return r;
    throw std::out_of_range("no rule for stage " + std::to_string(stage));
}

struct Operand {
    std::int64_t whole = 0;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;

    // Whole part and fraction combined over the operand's denominator: 2 1/3 gives 7/3.
    Rational value() const { return Rational(whole * denominator + numerator, denominator); }
    // All three parts zero marks an unused operand slot.
    bool absent() const { return whole == 0 && numerator == 0 && denominator == 0; }
};

// Operand k keeps its numerator in QuestionOperand[2k] and its denominator in [2k - 1]. For
// operand 2 that is slots 4 and 3, the same layout ScriptedFraction::operands reads.
Operand OperandOf(const GeneratedQuestion& q, int k) {
    return {q.set.OperandWholePart[k][q.i], WholeValue(q.operand(2 * k)), WholeValue(q.operand(2 * k - 1))};
}

// What a run of one stage reached, to see that the ranges are covered.
struct Coverage {
    // Indices 1 to 3 are operands and index 0 is unused. The minimums start at LLONG_MAX and the
    // maximums at 0, so the first question sets them.
    std::array<std::int64_t, 4> minDenominator{LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX};
    std::array<std::int64_t, 4> maxDenominator{};
    std::array<std::int64_t, 4> maxWhole{};
    // Counts of the two ThreeMixed operator orders, "+ then -" and "- then +".
    int addFirstPattern = 0;
    int subtractFirstPattern = 0;
    int wholeAnswers = 0;
    int questions = 0;
    std::uint64_t draws = 0;
};

// Checks one fraction question against its stage's rules; the answer is
// recomputed from the operands as an exact rational.
void CheckFractionQuestion(const GeneratedQuestion& q, const StageRule& rule, Coverage& seen) {
    const QuestionSet& s = q.set;
    const int i = q.i;
    ++seen.questions;
    // Draws are summed so the stage test can report a mean per question.
    seen.draws += q.draws;
    EXPECT_EQ(s.AnswerKind[i], 2);
    EXPECT_FALSE(s.HasRemainder[i]);
    EXPECT_EQ(s.QuestionStage[i], rule.stage);
    EXPECT_EQ(s.ExplanationText[i], rule.kind == Kind::Reduction ? kReduce : kCalculate);

    // The answer: a whole part and a proper fraction in lowest terms.
    const std::int64_t whole = WholeValue(s.CorrectRemainder[i]);
    const std::int64_t ad = WholeValue(s.CorrectAnswer[1][i]);
    const std::int64_t an = WholeValue(s.CorrectAnswer[2][i]);
    Rational answer;
    std::int64_t answerDenominator = 1;
    if (ad == 0) {
        EXPECT_EQ(an, 0) << "a whole-number answer has no numerator";
        EXPECT_GE(whole, 1);
        answer = Rational(whole);
        ++seen.wholeAnswers;
    } else {
        EXPECT_GE(whole, 0);
        EXPECT_GT(an, 0);
        EXPECT_LT(an, ad) << "the fraction part is proper";
        // Lowest terms: 8/12 would fail here even though it is worth 2/3.
        EXPECT_EQ(Gcd(an, ad), 1) << an << "/" << ad << " is not in lowest terms";
        answer = Rational(whole * ad + an, ad);
        answerDenominator = ad;
    }
    // Whole part and denominator stay within three digits.
    EXPECT_LE(whole, 999);
    EXPECT_LE(ad, 999);

    std::array<Operand, 4> op{};
    for (int k = 1; k <= 3; ++k) op[k] = OperandOf(q, k);
    const std::string& op1 = s.QuestionOperator[1][i];
    const std::string& op2 = s.QuestionOperator[2][i];

    // A reduction has one operand and no operators, with a question denominator from 60 to 500;
    // the answer is a table fraction with no whole part and equal in value to the question.
    if (rule.kind == Kind::Reduction) {
        const Operand& f = op[1];
        EXPECT_TRUE(op[2].absent() && op[3].absent());
        EXPECT_EQ(f.whole, 0);
        EXPECT_EQ(op1, "");
        EXPECT_EQ(op2, "");
        EXPECT_GE(f.denominator, 60);
        EXPECT_LE(f.denominator, 500);
        EXPECT_EQ(whole, 0);
        EXPECT_TRUE(InTableRow(an, ad)) << an << "/" << ad;
        EXPECT_EQ(Rational(f.numerator, f.denominator), answer);
        // The question is the answer blown up by factors of 2, 3, 5, 7, 11,
        // and no further than the first time it reaches 60 after 1 to 3 factors.
        if (ad != 0 && f.denominator % ad == 0) {
            // The question must be the answer times a factor made only of 2, 3, 5, 7 and 11. For
            // 6/60 over 1/10 the factor is 6 = 2·3, so the count is 2.
            std::int64_t factor = f.denominator / ad;
            EXPECT_EQ(f.numerator, an * factor);
            int count = 0;
            std::int64_t largestPrime = 1;
            for (int p : {2, 3, 5, 7, 11})
                while (factor % p == 0) {
                    factor /= p;
                    ++count;
                    largestPrime = p;
                }
            EXPECT_EQ(factor, 1) << "factor outside 2, 3, 5, 7, 11";
            EXPECT_GE(count, 1);
            // With more than three factors, taking out the largest prime among them must leave the
            // denominator below 60.
            if (count > 3) {
                EXPECT_LT(f.denominator / largestPrime, 60) << "went on multiplying past 60";
            }
        } else {
            ADD_FAILURE() << "question denominator " << f.denominator << " is not a multiple of " << ad;
        }
        seen.minDenominator[1] = std::min(seen.minDenominator[1], ad);
        seen.maxDenominator[1] = std::max(seen.maxDenominator[1], ad);
        // A reduction's key values are the question denominator, then its numerator: 6/60 is kept
        // as 60, 6 in PreviousOperand.
        EXPECT_TRUE(RemembersKeys(q, {f.denominator, f.numerator}));
        EXPECT_TRUE(DiffersFromPrevious(q, {f.denominator, f.numerator}));
        return;
    }

    // Sum, difference and mixed kinds with three operands; the rest have two.
    const bool three = rule.kind == Kind::ThreeSum || rule.kind == Kind::ThreeDifference || rule.kind == Kind::ThreeMixed;
    const int operands = three ? 3 : 2;
    for (int k = 1; k <= operands; ++k) {
        // Every operand's fraction part is a table fraction no larger than the stage allows, and
        // whole parts appear only in mixed stages.
        EXPECT_TRUE(InTableRow(op[k].numerator, op[k].denominator))
            << "operand " << k << ": " << op[k].numerator << "/" << op[k].denominator;
        EXPECT_LE(op[k].denominator, rule.largest);
        EXPECT_GE(op[k].whole, 0);
        if (!rule.mixed) {
            EXPECT_EQ(op[k].whole, 0) << "operand " << k;
        }
        seen.minDenominator[k] = std::min(seen.minDenominator[k], op[k].denominator);
        seen.maxDenominator[k] = std::max(seen.maxDenominator[k], op[k].denominator);
        seen.maxWhole[k] = std::max(seen.maxWhole[k], op[k].whole);
    }
    // The first two denominators always differ. The third must differ from both only in a
    // three-fraction sum; in a difference it may repeat the first.
    EXPECT_NE(op[1].denominator, op[2].denominator);
    if (!three) {
        EXPECT_TRUE(op[3].absent());
        EXPECT_EQ(op2, "");
    }
    // Two operands over 19 (or 29) can cancel to a small answer, but the
    // reduction leaves 19 and 29 alone, so such questions are never kept.
    int over19 = 0;
    int over29 = 0;
    for (int k = 1; k <= operands; ++k) {
        over19 += op[k].denominator == 19;
        over29 += op[k].denominator == 29;
    }
    EXPECT_LE(over19, 1);
    EXPECT_LE(over29, 1);

    // The operators are checked and the value recomputed by kind. Sums must give an answer
    // denominator below 200; the other kinds allow up to 250.
    Rational value;
    const Rational half(1, 2);
    switch (rule.kind) {
    case Kind::TwoSum:
        EXPECT_EQ(op1, kPlus);
        if (rule.mixed) {
            // In mixed sums every whole part is at most 9.
            EXPECT_LE(std::max(op[1].whole, op[2].whole), 9);
        }
        value = op[1].value() + op[2].value();
        EXPECT_LT(answerDenominator, 200);
        break;
    case Kind::TwoDifference:
        EXPECT_EQ(op1, kMinus);
        if (rule.mixed) {
            EXPECT_LE(op[1].whole, 9);
            // Mixed difference: the subtrahend's whole part is at most the first operand's. Proper
            // difference: the subtrahend is at most 1/2.
            EXPECT_LE(op[2].whole, op[1].whole);
        } else {
            EXPECT_LE(Rational(op[2].numerator, op[2].denominator), half);
        }
        value = op[1].value() - op[2].value();
        EXPECT_LE(answerDenominator, 250);
        break;
    case Kind::ThreeSum:
        EXPECT_EQ(op1, kPlus);
        EXPECT_EQ(op2, kPlus);
        EXPECT_NE(op[3].denominator, op[1].denominator);
        EXPECT_NE(op[3].denominator, op[2].denominator);
        if (rule.mixed) {
            EXPECT_LE(std::max({op[1].whole, op[2].whole, op[3].whole}), 9);
        }
        value = op[1].value() + op[2].value() + op[3].value();
        EXPECT_LT(answerDenominator, 200);
        break;
    case Kind::ThreeDifference:
        EXPECT_EQ(op1, kMinus);
        EXPECT_EQ(op2, kMinus);
        if (rule.mixed) {
            EXPECT_LE(op[1].whole, 9);
            // In the mixed form the two subtracted whole parts together stay within the first one.
            // In the proper form the second operand is at most 1/2 and the third at most 2/5.
            EXPECT_LE(op[2].whole + op[3].whole, op[1].whole);
        } else {
            EXPECT_LE(Rational(op[2].numerator, op[2].denominator), half);
            EXPECT_LE(Rational(op[3].numerator, op[3].denominator), Rational(2, 5));
        }
        value = op[1].value() - op[2].value() - op[3].value();
        EXPECT_LE(answerDenominator, 250);
        break;
    case Kind::ThreeMixed: {
        // Exactly one plus and one minus, in either order; the order seen is counted for the
        // coverage check.
        const bool addFirst = op1 == kPlus;
        EXPECT_TRUE((op1 == kPlus && op2 == kMinus) || (op1 == kMinus && op2 == kPlus)) << op1 << "|" << op2;
        (addFirst ? seen.addFirstPattern : seen.subtractFirstPattern)++;
        if (rule.mixed) {
            EXPECT_LE(op[1].whole, 9);
            if (addFirst) {
                EXPECT_LE(op[2].whole, 9);
                EXPECT_LE(op[3].whole, op[1].whole + op[2].whole);
            } else {
                // In the subtract-first order operand 2's whole part is bounded by operand 1's
                // denominator, not by 9.
                EXPECT_LE(op[2].whole, op[1].denominator);
                EXPECT_LE(op[3].whole, 9);
            }
        } else {
            EXPECT_LE(Rational(op[2].numerator, op[2].denominator), half);
            // In the proper form the third operand is at most 3/10.
            EXPECT_LE(Rational(op[3].numerator, op[3].denominator), Rational(3, 10));
        }
        value = addFirst ? op[1].value() + op[2].value() - op[3].value()
                         : op[1].value() - op[2].value() + op[3].value();
        EXPECT_LE(answerDenominator, 250);
        break;
    }
    case Kind::Reduction:
        break;
    }
    // The recomputed value must be above zero and equal the stored answer exactly.
    EXPECT_GT(value, Rational(0)) << "the answer must be above 0";
    EXPECT_EQ(value, answer) << "value " << value.text() << ", stored answer " << answer.text();

    // Three-operand questions keep six key values, but DiffersFromPrevious below looks only at the
    // first four.
    if (three) {
        EXPECT_TRUE(RemembersKeys(q, {op[1].denominator, op[1].numerator, op[2].denominator, op[2].numerator,
                                      op[3].denominator, op[3].numerator}));
    } else {
        EXPECT_TRUE(RemembersKeys(q, {op[1].denominator, op[1].numerator, op[2].denominator, op[2].numerator}));
    }
    EXPECT_TRUE(DiffersFromPrevious(q, {op[1].denominator, op[1].numerator, op[2].denominator, op[2].numerator}));
}

class FractionStageTest : public ::testing::TestWithParam<StageRule> {};

// kPropertyQuestions questions are run with seed 5900 + stage, and the mean draws per question are
// recorded as a test property.
TEST_P(FractionStageTest, EveryQuestionKeepsTheStageRules) {
    const StageRule rule = GetParam();
    Coverage seen;
    ForEachQuestion(
        rule.stage, kPropertyQuestions, 5900 + rule.stage,
        [&](const GeneratedQuestion& q) { CheckFractionQuestion(q, rule, seen); }, fractionMaker());
    ASSERT_EQ(seen.questions, kPropertyQuestions);
    RecordProperty("mean_draws", std::to_string(static_cast<double>(seen.draws) / seen.questions));

    // The ranges are reached, not only respected.
    EXPECT_EQ(seen.minDenominator[1], 2);
    EXPECT_EQ(seen.maxDenominator[1], rule.largest);
    if (rule.kind == Kind::Reduction) return;
    EXPECT_EQ(seen.minDenominator[2], 2);
    EXPECT_EQ(seen.maxDenominator[2], rule.largest);
    if (rule.mixed) {
        // Mixed stages must reach whole part 9 for operand 1, and for operand 2 in sums.
        EXPECT_EQ(seen.maxWhole[1], 9);
        if (rule.kind == Kind::TwoSum || rule.kind == Kind::ThreeSum) {
            EXPECT_EQ(seen.maxWhole[2], 9);
        }
    }
    if (rule.kind == Kind::ThreeMixed) {
        // Both patterns are drawn half the time; the subtract-first one is
        // dropped more often in the mixed form, so only a floor is checked.
        EXPECT_GT(seen.addFirstPattern, seen.questions / 4);
        EXPECT_GT(seen.subtractFirstPattern, seen.questions / 4);
        // The second pattern's whole part of operand 2 goes up to the first
        // operand's denominator, so it passes 9.
        if (rule.mixed) {
            EXPECT_GT(seen.maxWhole[2], 9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, FractionStageTest, ::testing::ValuesIn(kStageRules),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// A review stage and the stages it may pick from.
struct ReviewStage {
    int stage;
    std::vector<int> picks;
};

void PrintTo(const ReviewStage& review, std::ostream* os) { *os << "stage " << review.stage; }

class FractionReviewStageTest : public ::testing::TestWithParam<ReviewStage> {};

TEST_P(FractionReviewStageTest, PicksEachOfItsStagesAboutEquallyAndKeepsItsRules) {
    const ReviewStage review = GetParam();
    std::map<int, int> picked;
    std::map<int, Coverage> seen;
    // 2000 questions per pickable stage, each pick expected within 10% of 2000.
    const int count = 2000 * static_cast<int>(review.picks.size());
    ForEachQuestion(
        review.stage, count, 6600 + review.stage,
        [&](const GeneratedQuestion& q) {
            // Every question must come from an allowed stage and keep that stage's rules, with
            // coverage kept separately per stage.
            int stage = q.pickedStage();
            ++picked[stage];
            ASSERT_NE(std::find(review.picks.begin(), review.picks.end(), stage), review.picks.end())
                << "picked stage " << stage;
            CheckFractionQuestion(q, RuleOf(stage), seen[stage]);
        },
        fractionMaker());
    for (int stage : review.picks) EXPECT_NEAR(picked[stage], 2000, 200) << "stage " << stage;
}

// 66 reviews 60 to 65, 73 reviews 67 to 72, and 78 reviews 74 to 77.
INSTANTIATE_TEST_SUITE_P(Stages, FractionReviewStageTest,
                         ::testing::Values(ReviewStage{66, {60, 61, 62, 63, 64, 65}},
                                           ReviewStage{73, {67, 68, 69, 70, 71, 72}},
                                           ReviewStage{78, {74, 75, 76, 77}}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// 20000 questions in sets of kQuestionsPerSet, with each set reset at its first question. A
// quarter of the time a stage from 59 to 78 is drawn; otherwise it is 60.
TEST(FractionRepeatGuard, HoldsAcrossStagesAndSets) {
    SeededRandom stages(78);
    SeededRandom seeded(7878);
    QuestionSet set;
    std::map<int, Coverage> seen;
    for (int n = 0; n < 20000; ++n) {
        int i = n % kQuestionsPerSet + 1;
        if (i == 1) ResetQuestionSet(set);
        set.QuestionIndex = static_cast<std::int16_t>(i);
        // Often the same stage twice in a row, where a repeat is most likely.
        int stage = RandomInt(stages, 0, 3) == 0 ? 59 + RandomInt(stages, 0, 19) : 60;
        // The keys from before generation are copied so DiffersFromPrevious can compare against
        // them. CountingRandom tallies the draws of this question only.
        std::array<Decimal, 7> before = set.PreviousOperand;
        CountingRandom random(seeded);
        GenerateFractionQuestion(set, stage, random);
        GeneratedQuestion q{set, i, stage, before, random.count()};
        int picked = set.QuestionStage[i];
        CheckFractionQuestion(q, RuleOf(picked), seen[picked]);
        // The run stops at the first question that broke a rule and names it.
        if (HasFailure()) FAIL() << "question " << n + 1 << " of stage " << stage;
    }
}

TEST(FractionRepeatGuard, RedrawsWhenEveryKeyValueRepeats) {
    // Stage 60 may only give 1/2 + 1/3 or 1/3 + 1/2 when the previous
    // question was 1/2 + 1/3: the guard makes the next one the other.
    ScriptedRandom random;
    PushTableFraction(random, 1, 2, 10);
    PushTableFraction(random, 1, 3, 10);
    PushTableFraction(random, 1, 3, 10);
    PushTableFraction(random, 1, 2, 10);
    QuestionSet set;
    set.QuestionIndex = 1;
    // Keys are remembered as denominator, numerator: {2, 1, 3, 1} is 1/2 + 1/3. The first scripted
    // pair repeats them and is drawn again.
    RememberKeyValues(set, {2, 1, 3, 1});
    GenerateFractionQuestion(set, 60, random);
    EXPECT_EQ(random.remaining(), 0u);
    // QuestionOperand[1] and [3] are the denominators of operands 1 and 2 in question 1.
    EXPECT_EQ(set.QuestionOperand[1][1], 3);
    EXPECT_EQ(set.QuestionOperand[3][1], 2);
    EXPECT_EQ(set.PreviousOperand[1], 3);
    EXPECT_EQ(set.PreviousOperand[3], 2);
}

TEST(FractionRepeatGuard, ComparesOnlyTheFirstFourKeyValues) {
    // Three operands: a question whose first two operands repeat is drawn
    // again even when the third differs.
    ScriptedRandom random;
    // The first three fractions, 1/2 + 1/3 + 1/4, make question 1. The next three, 1/2 + 1/3 +
    // 1/5, repeat its first four keys and are dropped; the last three are kept.
    for (int third : {4, 5}) {
        PushTableFraction(random, 1, 2, 10);
        PushTableFraction(random, 1, 3, 10);
        PushTableFraction(random, 1, third, 10);
    }
    PushTableFraction(random, 1, 3, 10);
    PushTableFraction(random, 1, 2, 10);
    PushTableFraction(random, 1, 5, 10);
    QuestionSet set;
    set.QuestionIndex = 1;
    GenerateFractionQuestion(set, 62, random);  // 1/2 + 1/3 + 1/4, accepted
    set.QuestionIndex = 2;
    GenerateFractionQuestion(set, 62, random);  // 1/2 + 1/3 + 1/5 repeats, then 1/3 + 1/2 + 1/5
    EXPECT_EQ(random.remaining(), 0u);
    // Question 2 starts with 1/3, and its third denominator is 5.
    EXPECT_EQ(set.QuestionOperand[1][2], 3);
    EXPECT_EQ(set.QuestionOperand[5][2], 5);
}

// ---- Scripted exact paths ----

struct ExpectedAnswer {
    // The order follows the stored slots: CorrectRemainder, CorrectAnswer[1], CorrectAnswer[2].
    int whole;
    int denominator;
    int numerator;
};

void ExpectAnswer(const QuestionSet& set, int i, ExpectedAnswer a) {
    EXPECT_EQ(set.CorrectRemainder[i], a.whole);
    EXPECT_EQ(set.CorrectAnswer[1][i], a.denominator);
    EXPECT_EQ(set.CorrectAnswer[2][i], a.numerator);
    EXPECT_EQ(set.AnswerKind[i], 2);
}

class ScriptedFraction : public ::testing::Test {
protected:
    // Every scripted question is question 1 of the set, and every pushed draw must be used.
    void generate(int stage) {
        set.QuestionIndex = 1;
        GenerateFractionQuestion(set, stage, random);
        EXPECT_EQ(random.remaining(), 0u) << "draws left over";
    }
    // Each expected triple is whole, numerator, denominator, read from the same slots OperandOf
    // uses.
    void operands(std::initializer_list<std::array<int, 3>> expected) {  // whole, numerator, denominator
        int k = 1;
        for (const auto& e : expected) {
            EXPECT_EQ(set.OperandWholePart[k][1], e[0]) << "operand " << k;
            EXPECT_EQ(set.QuestionOperand[2 * k][1], e[1]) << "operand " << k;
            EXPECT_EQ(set.QuestionOperand[2 * k - 1][1], e[2]) << "operand " << k;
            ++k;
        }
    }
    ScriptedRandom random;
    QuestionSet set;
};

TEST_F(ScriptedFraction, ReductionBlowsTheTableFractionUpToSixty) {
    // 28/29 blown up to 638 > 500 is dropped; then 1/10 × 2 × 3.
    PushTableFraction(random, 28, 29, 30);
    random.push(DrawFor(2, 1, 3));   // at least two factors
    random.push(DrawFor(5, 1, 5));   // × 11 = 319
    random.push(DrawFor(1, 1, 5));   // × 2 = 638
    PushTableFraction(random, 1, 10, 30);
    random.push(DrawFor(1, 1, 3));   // at least one factor
    random.push(DrawFor(1, 1, 5));   // × 2 = 20, below 60
    random.push(DrawFor(2, 1, 5));   // × 3 = 60
    generate(59);
    EXPECT_EQ(set.ExplanationText[1], kReduce);
    // Of 6/60 only the first operand is filled. The answer 1/10 is stored as {whole 0, denominator
    // 10, numerator 1}.
    operands({{0, 6, 60}, {0, 0, 0}, {0, 0, 0}});
    ExpectAnswer(set, 1, {0, 10, 1});
    EXPECT_EQ(set.QuestionOperator[1][1], "");
    EXPECT_EQ(set.PreviousOperand[1], 60);
    EXPECT_EQ(set.PreviousOperand[2], 6);
}

// 3/4 and 1/4 share a denominator, so the pair is dropped. Then 2/3 + 1/2 = 7/6 = 1 1/6, kept with
// the keys 3, 2, 2, 1.
TEST_F(ScriptedFraction, ProperSumAboveOneIsAMixedNumber) {
    PushTableFraction(random, 3, 4, 10);
    PushTableFraction(random, 1, 4, 10);  // same denominator: start over
    PushTableFraction(random, 2, 3, 10);
    PushTableFraction(random, 1, 2, 10);
    generate(60);
    EXPECT_EQ(set.ExplanationText[1], kCalculate);
    operands({{0, 2, 3}, {0, 1, 2}, {0, 0, 0}});
    EXPECT_EQ(set.QuestionOperator[1][1], kPlus);
    EXPECT_EQ(set.QuestionOperator[2][1], "");
    ExpectAnswer(set, 1, {1, 6, 1});
    const std::array<int, 4> keys = {3, 2, 2, 1};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(set.PreviousOperand[k], keys[k - 1]);
}

// The two fractions are drawn before the whole parts: 3 2/3 + 4 1/2 = 7 + 7/6 = 8 1/6.
TEST_F(ScriptedFraction, MixedSumAddsTheWholeParts) {
    PushTableFraction(random, 2, 3, 10);
    PushTableFraction(random, 1, 2, 10);
    random.push(DrawFor(3, 0, 9));
    random.push(DrawFor(4, 0, 9));
    generate(63);
    operands({{3, 2, 3}, {4, 1, 2}});
    ExpectAnswer(set, 1, {8, 6, 1});
}

// 1/2 + 1/3 + 1/6 = 1, so the fraction parts of the answer are 0.
TEST_F(ScriptedFraction, ThreeFractionsAddingUpToAWholeNumber) {
    PushTableFraction(random, 1, 2, 10);
    PushTableFraction(random, 1, 3, 10);
    PushTableFraction(random, 1, 6, 10);
    generate(62);
    operands({{0, 1, 2}, {0, 1, 3}, {0, 1, 6}});
    EXPECT_EQ(set.QuestionOperator[2][1], kPlus);
    ExpectAnswer(set, 1, {1, 0, 0});
}

// 3/4 - 1/2 = 1/4.
TEST_F(ScriptedFraction, DifferenceStartsOverUnlessPositive) {
    PushTableFraction(random, 1, 3, 10);
    PushTableFraction(random, 1, 2, 10);  // 1/3 - 1/2 is negative
    PushTableFraction(random, 3, 4, 10);
    PushTableFraction(random, 1, 2, 10);
    generate(67);
    operands({{0, 3, 4}, {0, 1, 2}});
    EXPECT_EQ(set.QuestionOperator[1][1], kMinus);
    ExpectAnswer(set, 1, {0, 4, 1});
}

// The second whole part is drawn from 0 up to the first, here 5. 5 1/4 - 2 1/2 = 2 3/4.
TEST_F(ScriptedFraction, MixedDifferenceDrawsTheSecondWholePartUpToTheFirst) {
    PushTableFraction(random, 1, 4, 10);
    PushTableFraction(random, 1, 2, 10);
    random.push(DrawFor(5, 0, 9));
    random.push(DrawFor(5, 0, 5));  // 5 1/4 - 5 1/2 is negative
    PushTableFraction(random, 1, 4, 10);
    PushTableFraction(random, 1, 2, 10);
    random.push(DrawFor(5, 0, 9));
    random.push(DrawFor(2, 0, 5));
    generate(70);
    operands({{5, 1, 4}, {2, 1, 2}});
    ExpectAnswer(set, 1, {2, 4, 3});
}

// Whole parts 6, then 2 from 0..6, then 1 from 0..(6 - 2). 6 3/4 - 2 1/2 - 1 1/4 = 3 exactly.
TEST_F(ScriptedFraction, ThreeFractionDifferenceWithAWholeNumberAnswer) {
    PushTableFraction(random, 3, 4, 18);
    PushTableFraction(random, 1, 2, 18);
    PushTableFraction(random, 1, 4, 18);  // the third denominator may repeat the first
    random.push(DrawFor(6, 0, 9));
    random.push(DrawFor(2, 0, 6));
    random.push(DrawFor(1, 0, 4));
    generate(72);
    operands({{6, 3, 4}, {2, 1, 2}, {1, 1, 4}});
    EXPECT_EQ(set.QuestionOperator[1][1], kMinus);
    EXPECT_EQ(set.QuestionOperator[2][1], kMinus);
    ExpectAnswer(set, 1, {3, 0, 0});
}

// The pattern draw comes after the three fractions. 5 1/2 - 2 1/3 + 1/4 = 3 5/12.
TEST_F(ScriptedFraction, SubtractFirstPatternBoundsTheSecondWholePartByTheFirstDenominator) {
    PushTableFraction(random, 1, 2, 15);
    PushTableFraction(random, 1, 3, 15);
    PushTableFraction(random, 1, 4, 15);
    random.push(0.25);               // not above 0.5: operand 1 - operand 2 + operand 3
    random.push(DrawFor(5, 0, 9));
    random.push(DrawFor(2, 0, 2));   // up to the denominator 2
    random.push(DrawFor(0, 0, 9));
    generate(76);
    operands({{5, 1, 2}, {2, 1, 3}, {0, 1, 4}});
    EXPECT_EQ(set.QuestionOperator[1][1], kMinus);
    EXPECT_EQ(set.QuestionOperator[2][1], kPlus);
    ExpectAnswer(set, 1, {3, 12, 5});
}

TEST_F(ScriptedFraction, AnAnswerLeftOverNineteenSquaredIsDrawnAgain) {
    // 1 5/19 + 1 1/2 - 5/19 is 2 1/2, but over 19·2·19 the reduction by the
    // listed primes leaves 1805/722: too large a denominator, start over.
    PushTableFraction(random, 5, 19, 30);
    PushTableFraction(random, 1, 2, 30);
    PushTableFraction(random, 5, 19, 30);
    // The third whole part is bounded by the first two whole parts together: 1 + 1 = 2 here, and 0
    // + 0 in the second attempt. That attempt gives 1/2 + 1/3 - 1/4 = 7/12.
    random.push(0.75);               // operand 1 + operand 2 - operand 3
    random.push(DrawFor(1, 0, 9));
    random.push(DrawFor(1, 0, 9));
    random.push(DrawFor(0, 0, 2));
    PushTableFraction(random, 1, 2, 30);
    PushTableFraction(random, 1, 3, 30);
    PushTableFraction(random, 1, 4, 30);
    random.push(0.75);
    random.push(DrawFor(0, 0, 9));
    random.push(DrawFor(0, 0, 9));
    random.push(DrawFor(0, 0, 0));
    generate(77);
    operands({{0, 1, 2}, {0, 1, 3}, {0, 1, 4}});
    EXPECT_EQ(set.QuestionOperator[1][1], kPlus);
    EXPECT_EQ(set.QuestionOperator[2][1], kMinus);
    ExpectAnswer(set, 1, {0, 12, 7});
}

// The review draw comes first and picks stage 71 (largest denominator 30). 5/6 - 1/5 = 19/30, and
// the second whole part is bounded by the first, which is 0.
TEST_F(ScriptedFraction, ReviewStagePicksItsVariantFirst) {
    random.push(DrawFor(5, 1, 6));  // stage 73: the fifth variant, stage 71
    PushTableFraction(random, 5, 6, 30);
    PushTableFraction(random, 1, 5, 30);
    random.push(DrawFor(0, 0, 9));
    random.push(DrawFor(0, 0, 0));
    generate(73);
    EXPECT_EQ(set.QuestionStage[1], 71);
    operands({{0, 5, 6}, {0, 1, 5}});
    ExpectAnswer(set, 1, {0, 30, 19});
}

// Values left from a three-operand question in slot 1 must be cleared by the two-operand one.
TEST_F(ScriptedFraction, WritesEveryOperandSlotEvenWhenUnused) {
    // A two-operand question after a three-operand one in the same slot.
    set.OperandWholePart[3][1] = 4;
    set.QuestionOperand[5][1] = 7;
    set.QuestionOperand[6][1] = 3;
    set.QuestionOperator[2][1] = " + ";
    PushTableFraction(random, 2, 3, 10);
    PushTableFraction(random, 1, 2, 10);
    generate(60);
    operands({{0, 2, 3}, {0, 1, 2}, {0, 0, 0}});
    EXPECT_EQ(set.QuestionOperator[2][1], "");
}

using SizedGenerator = void (*)(QuestionSet&, int, Random&, FractionForm, int);

struct SizedCase {
    const char* name;
    SizedGenerator generate;
    int smallestLargest;  // the smallest largest denominator it can work with
};

// Each generator must run 2000 questions with only the rows up to smallestLargest. For the sums
// the denominators differ, so two operands need rows 2 and 3 and three need up to 4. One row
// fewer, or a largest of 31 with no table row, must throw std::out_of_range.
TEST(FractionGenerators, EndWithTheFewestRowsTheyAcceptAndRefuseFewer) {
    const SizedCase cases[] = {
        {"two-fraction sum", GenerateTwoFractionSum, 3},
        {"two-fraction difference", GenerateTwoFractionDifference, 3},
        {"three-fraction sum", GenerateThreeFractionSum, 4},
        {"three-fraction difference", GenerateThreeFractionDifference, 4},
        {"three-fraction mixed", GenerateThreeFractionMixed, 4},
    };
    for (const SizedCase& c : cases) {
        for (FractionForm form : {FractionForm::Proper, FractionForm::Mixed}) {
            SCOPED_TRACE(std::string(c.name) + (form == FractionForm::Mixed ? ", mixed" : ", proper"));
            SeededRandom seeded(c.smallestLargest);
            QuestionSet set;
            for (int n = 0; n < 2000; ++n) {
                set.QuestionIndex = static_cast<std::int16_t>(n % kQuestionsPerSet + 1);
                // Each question gets a fresh draw budget; the refusal calls below use the seeded
                // random directly.
                BudgetRandom budget(seeded, kDrawBudget);
                ASSERT_NO_THROW(c.generate(set, set.QuestionIndex, budget, form, c.smallestLargest));
            }
            EXPECT_THROW(c.generate(set, 1, seeded, form, c.smallestLargest - 1), std::out_of_range);
            EXPECT_THROW(c.generate(set, 1, seeded, form, 31), std::out_of_range);
        }
    }
}

// Only stages 59 to 78 and question numbers 1 to 10 are accepted; 58, 79, 0 and 11 throw.
TEST(FractionQuestion, RefusesStagesAndQuestionNumbersOutsideItsRange) {
    SeededRandom random(1);
    QuestionSet set;
    set.QuestionIndex = 1;
    EXPECT_THROW(GenerateFractionQuestion(set, 58, random), std::out_of_range);
    EXPECT_THROW(GenerateFractionQuestion(set, 79, random), std::out_of_range);
    set.QuestionIndex = 11;
    EXPECT_THROW(GenerateFractionQuestion(set, 60, random), std::out_of_range);
    set.QuestionIndex = 0;
    EXPECT_THROW(GenerateFractionQuestion(set, 60, random), std::out_of_range);
}

}  // namespace
}  // namespace tolvan
