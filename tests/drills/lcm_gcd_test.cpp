// Properties of the least-common-multiple and greatest-common-divisor stages
// 54-57: the numbers are reachable products of the factor tables and the
// answers are recomputed here.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "drills/generators/generators.h"
#include "drills/generator_test_support.h"
#include "drills/generators/integers/lcm_gcd.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using testing::DiffersFromPrevious;
using testing::ForEachQuestion;
using testing::GeneratedQuestion;
using testing::Gcd;
using testing::HasNumberLayout;
using testing::IsPrime;
using testing::kPropertyQuestions;
using testing::RemembersKeys;

// Every number an operand draw can give: a factor from each of rows 1..c of
// PrimeTable in order, no further factor once the product exceeds stopAbove.
std::set<int> ReachableLcmOperands(int minRows, int stopAbove) {
    std::set<int> out;
    auto walk = [&](auto&& self, int row, int rows, int product) -> void {
        if (row > rows || product > stopAbove) {
            out.insert(product);
            return;
        }
        for (int col = 1; col <= kFactorColumns; ++col) self(self, row + 1, rows, product * PrimeTable[row][col]);
    };
    for (int rows = minRows; rows <= 5; ++rows) walk(walk, 1, rows, 1);
    return out;
}

// Every common divisor the draw can give before its bounds are applied.
std::set<int> ReachableDivisors(bool jumpAtOrAbove, int jumpBound) {
    std::set<int> out;
    auto walk = [&](auto&& self, int row, int c, int g) -> void {
        if (row > c) {
            out.insert(g);
            return;
        }
        bool jump = jumpAtOrAbove ? g >= jumpBound : g > jumpBound;
        for (int col = 1; col <= kFactorColumns; ++col) {
            if (jump)
                out.insert(g * DivisorFactorTable[c][col]);
            else
                self(self, row + 1, c, g * DivisorFactorTable[row][col]);
        }
    };
    for (int c = 2; c <= 4; ++c) walk(walk, 1, c, 1);
    return out;
}

struct LcmCase {
    int stage;
    int minRows;
    int stopAbove;
    int low;
    int high;
    int maxMultiple;
    friend void PrintTo(const LcmCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};

class LcmStage : public ::testing::TestWithParam<LcmCase> {};

TEST_P(LcmStage, NumbersShareAFactorNeitherDividesAndTheMultipleIsSmall) {
    const LcmCase& c = GetParam();
    const std::set<int> reachable = ReachableLcmOperands(c.minRows, c.stopAbove);
    ForEachQuestion(c.stage, kPropertyQuestions, 5400 + c.stage, [&](const GeneratedQuestion& q) {
        auto b = q.whole(1), a = q.whole(2);
        EXPECT_TRUE(reachable.count(static_cast<int>(b))) << b;
        EXPECT_TRUE(reachable.count(static_cast<int>(a))) << a;
        EXPECT_TRUE(b >= c.low && b <= c.high) << b;
        EXPECT_TRUE(a >= c.low && a <= c.high) << a;
        EXPECT_NE(a % b, 0);
        EXPECT_NE(b % a, 0);
        EXPECT_GT(Gcd(a, b), 1) << "no common factor";
        EXPECT_EQ(q.answer(), Decimal(std::lcm(a, b)));
        EXPECT_LE(q.answer(), Decimal(c.maxMultiple));
        EXPECT_EQ(q.text(), std::to_string(b) + " と " + std::to_string(a) + " の最小公倍数");
        EXPECT_TRUE(HasNumberLayout(q, "最小公倍数を求めなさい。", "", false));
        EXPECT_TRUE(DiffersFromPrevious(q, {b, a}));
        EXPECT_TRUE(RemembersKeys(q, {b, a}));
        EXPECT_LT(q.draws, 100000u) << "the redraw loop hardly ends";
    });
}

// The inner loop draws a again and again for a fixed b: for every b that
// passes its bounds some a must pass, or the loop would never end.
TEST_P(LcmStage, EveryAcceptedFirstNumberHasASecond) {
    const LcmCase& c = GetParam();
    const std::set<int> reachable = ReachableLcmOperands(c.minRows, c.stopAbove);
    for (int b : reachable) {
        if (b < c.low || b > c.high) continue;
        bool found = false;
        for (int a : reachable)
            found = found || (a >= c.low && a <= c.high && a % b != 0 && b % a != 0);
        EXPECT_TRUE(found) << "no second number for " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, LcmStage,
                         ::testing::Values(LcmCase{54, 1, 50, 2, 100, 300}, LcmCase{55, 2, 100, 10, 200, 500}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST(GcdStage56, AsksForTwiceAndThriceTheDivisor) {
    const std::set<int> reachable = ReachableDivisors(false, 25);
    ForEachQuestion(56, kPropertyQuestions, 56, [&](const GeneratedQuestion& q) {
        auto m1 = q.whole(1), m2 = q.whole(2), g = q.answer().wholePart();
        EXPECT_TRUE(reachable.count(static_cast<int>(g))) << g;
        EXPECT_TRUE(g >= 2 && g <= 50) << g;
        EXPECT_EQ(std::min(m1, m2), 2 * g);
        EXPECT_EQ(std::max(m1, m2), 3 * g);
        EXPECT_LT(std::max(m1, m2), 200);
        EXPECT_EQ(Gcd(m1, m2), g);
        EXPECT_TRUE(q.operand(3).isZero());
        EXPECT_EQ(q.text(), std::to_string(m1) + " と " + std::to_string(m2) + " の最大公約数");
        EXPECT_TRUE(HasNumberLayout(q, "最大公約数を求めなさい。", "", false));
        EXPECT_TRUE(DiffersFromPrevious(q, {m1, m2}));
        EXPECT_TRUE(RemembersKeys(q, {m1, m2, 0}));
        EXPECT_LT(q.draws, 100000u) << "the redraw loop hardly ends";
    });
}

TEST(GcdStage57, AsksForTheDivisorTimesThreeDifferentPrimes) {
    const std::set<int> reachable = ReachableDivisors(true, 20);
    const std::set<int> rowFour{2, 3, 5, 7, 11, 13, 17};
    ForEachQuestion(57, kPropertyQuestions, 57, [&](const GeneratedQuestion& q) {
        auto m1 = q.whole(1), m2 = q.whole(2), m3 = q.whole(3), g = q.answer().wholePart();
        EXPECT_TRUE(reachable.count(static_cast<int>(g))) << g;
        EXPECT_TRUE(g >= 2 && g < 40) << g;
        EXPECT_FALSE(IsPrime(g)) << g;
        for (auto m : {m1, m2, m3}) {
            EXPECT_EQ(m % g, 0);
            EXPECT_TRUE(rowFour.count(static_cast<int>(m / g))) << m;
            EXPECT_LT(m, 200);
        }
        EXPECT_TRUE(m1 != m2 && m1 != m3 && m2 != m3);
        EXPECT_TRUE(m1 % m2 != 0 && m2 % m1 != 0);
        EXPECT_EQ(Gcd(Gcd(m1, m2), m3), g);
        EXPECT_EQ(q.text(), std::to_string(m1) + " と " + std::to_string(m2) + " と " + std::to_string(m3) +
                                " の最大公約数");
        EXPECT_TRUE(HasNumberLayout(q, "最大公約数を求めなさい。", "", false));
        EXPECT_TRUE(DiffersFromPrevious(q, {m1, m2, m3}));
        EXPECT_TRUE(RemembersKeys(q, {m1, m2, m3}));
        EXPECT_LT(q.draws, 100000u) << "the redraw loop hardly ends";
    });
}

// Stage 58 mixes the four; each question's answer is recomputed from its
// numbers by the rule of the stage it picked.
TEST(LcmGcdReview, AnswersMatchThePickedStage) {
    ForEachQuestion(58, kPropertyQuestions, 58, [&](const GeneratedQuestion& q) {
        auto m1 = q.whole(1), m2 = q.whole(2), m3 = q.whole(3);
        switch (q.pickedStage()) {
        case 54:
        case 55:
            EXPECT_EQ(q.answer(), Decimal(std::lcm(m1, m2)));
            EXPECT_LE(q.answer(), Decimal(q.pickedStage() == 54 ? 300 : 500));
            EXPECT_EQ(m3, 0);
            break;
        case 56:
            EXPECT_EQ(q.answer(), Decimal(Gcd(m1, m2)));
            EXPECT_EQ(std::max(m1, m2) * 2, std::min(m1, m2) * 3);
            EXPECT_EQ(m3, 0);
            break;
        case 57:
            EXPECT_EQ(q.answer(), Decimal(Gcd(Gcd(m1, m2), m3)));
            break;
        default:
            ADD_FAILURE() << "picked stage " << q.pickedStage();
        }
    });
}

TEST(FactorTables, NineteenNeverOccursAndTwentyThreeDoes) {
    bool has23 = false;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= kFactorColumns; ++col) {
            EXPECT_NE(PrimeTable[row][col], 19);
            has23 = has23 || PrimeTable[row][col] == 23;
        }
    EXPECT_TRUE(has23);
}

TEST(ScriptedLcm, ComputesTheMultipleFromTheRememberedFactors) {
    // b: c = 2 (0.3), row 1 column 1 = 2, row 2 column 5 = 3: b = 6.
    // a: c = 2 (0.3), row 1 column 2 = 3, row 2 column 7 = 5: a = 15. l = 30.
    ScriptedRandom r({0.3, 0.0, 0.5, 0.3, 0.125, 0.75});
    QuestionSet set;
    set.QuestionIndex = 1;
    GenerateLcmOfTwo1(set, 1, r);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(set.QuestionText[1], "6 と 15 の最小公倍数");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(30));
    EXPECT_EQ(set.QuestionOperator[1][1], "");
}

TEST(ScriptedLcm, CoprimeNumbersAreDrawnAgain) {
    // 6 and 35 share no factor: drawn again from the first number.
    // b: c = 2, 2 × 3 = 6; a: c = 2, 5 (row 1 column 3) × 7 (row 2 column 8) = 35.
    // Then 6 and 15 as above.
    ScriptedRandom r({0.3, 0.0, 0.5, 0.3, 0.25, 0.875, 0.3, 0.0, 0.5, 0.3, 0.125, 0.75});
    QuestionSet set;
    set.QuestionIndex = 1;
    GenerateLcmOfTwo1(set, 1, r);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(set.QuestionText[1], "6 と 15 の最小公倍数");
}

TEST(ScriptedGcd, TooLargeADivisorIsDrawnAgain) {
    // c = 4 (0.9); rows 1-3 column 8: 3 × 5 × 7 = 105, then row 4 column 8:
    // g = 1785 > 50, drawn again. c = 3 (0.5); row 1 column 1 = 2, row 2
    // column 4 = 3, row 3 column 1 = 2: g = 12; row 1 gives 2 and then 3.
    ScriptedRandom r({0.9, 0.99, 0.99, 0.99, 0.99, 0.5, 0.0, 0.4, 0.0, 0.0, 0.99});
    QuestionSet set;
    set.QuestionIndex = 1;
    GenerateGcdOfTwo(set, 1, r);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(set.QuestionText[1], "24 と 36 の最大公約数");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(12));
    EXPECT_EQ(set.PreviousOperand[3], Decimal(0));
}

}  // namespace
}  // namespace tolvan
