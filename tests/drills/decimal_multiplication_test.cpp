// Decimal multiplication, stages 26-31 and 33-35 with their mixed stages 32
// and 36: properties over many seeded questions and scripted exact paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/decimal_check_support.h"
#include "drills/generator_test_support.h"
#include "core/state/question_set.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// The number built from a two-digit whole part and a decimal part number:
// .10 to .99 with two places, or .100 to .899 read as thousandths.
bool IsTwoDigitWithPartNumber(const Exact& x) {
    // Reading at thousandths splits 37.45 into whole 37 and part 450; a value finer than
    // thousandths is nullopt.
    auto t = x.unitsAt(3);
    if (!t) return false;
    std::int64_t whole = *t / 1000, frac = *t % 1000;
    // A part such as 450 counts as the two-place 45. Parts 100..899 pass as thousandths, so 12.54
    // (part 540) passes both ways.
    bool twoPlaces = frac % 10 == 0 && In(frac / 10, 10, 99);
    return In(whole, 11, 99) && (twoPlaces || In(frac, 100, 899));
}

// k / 10^p for some p in 1..pMax and k in low..high.
bool IsOverPowerOfTen(const Exact& x, int low, int high, int pMin, int pMax) {
    // unitsAt(p) exists once p covers all of x's decimals, so 0.4 is 4 at p = 1 and 40 at p = 2.
    // Each p from pMin to pMax is tried until one falls in range.
    for (int p = pMin; p <= pMax; ++p) {
        auto k = x.unitsAt(p);
        if (k && In(*k, low, high)) return true;
    }
    return false;
}

bool IsWholeIn(const Exact& x, int low, int high) {
    auto k = x.unitsAt(0);
    return k && In(*k, low, high);
}

// What every product shares; `ranges` checks the factors.
void CheckProduct(const GeneratedQuestion& q, bool (*ranges)(const Exact& a, const Exact& b)) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " × ", n));
    EXPECT_TRUE(ranges(n.left, n.right)) << n.left.str() << " x " << n.right.str();
    // Each factor has at most three decimals.
    EXPECT_LE(n.left.places, 3);
    EXPECT_LE(n.right.places, 3);
    Exact product = ReadField(q.answer());
    // The product is checked with Exact multiplication; for example, 1.12 × 1.112 = 1.24544.
    EXPECT_EQ(product, n.left * n.right);
    EXPECT_LE(product.places, 5);
    // "989000.1", the largest scripted product, is exactly eight characters.
    EXPECT_LE(q.answer().text().size(), 8u) << "answer longer than eight characters";
    // The layout is checked with "X", while the question text is read with " × ".
    EXPECT_TRUE(HasNumberLayout(q, "計算をしなさい。", "X", false));
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

void CheckStage26(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) { return IsTwoDigitWithPartNumber(a) && IsWholeIn(b, 2, 9); });
}
void CheckStage27(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // The dereference follows IsWholeIn through &&, so unitsAt(0) already holds a value.
        return IsTwoDigitWithPartNumber(a) && IsWholeIn(b, 11, 99) && *b.unitsAt(0) % 10 != 0;
    });
}
void CheckStage28(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        auto m = b.unitsAt(0);
        // Tens run 110..990 and hundreds 1100..9900, so 9900 counts as 99 hundreds.
        bool tens = m && *m % 10 == 0 && In(*m / 10, 11, 99);
        bool hundreds = m && *m % 100 == 0 && In(*m / 100, 11, 99);
        return IsTwoDigitWithPartNumber(a) && (tens || hundreds);
    });
}
void CheckStage29(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // b is 0.2..0.9 or 0.02..0.09, and a is a one-, two- or three-digit whole.
        bool whole = IsWholeIn(a, 2, 9) || IsWholeIn(a, 12, 99) || IsWholeIn(a, 112, 999);
        return whole && !b.isWhole() && IsOverPowerOfTen(b, 2, 9, 1, 2);
    });
}
void CheckStage30(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // b has 12..99 digits at one to three places, for example 0.025.
        return IsWholeIn(a, 112, 999) && !b.isWhole() && IsOverPowerOfTen(b, 12, 99, 1, 3);
    });
}
void CheckStage31(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // b has three digits at one to three places, for example 3.05, while 3.00 is whole and
        // rejected.
        return IsWholeIn(a, 112, 999) && !b.isWhole() && IsOverPowerOfTen(b, 112, 999, 1, 3);
    });
}
void CheckStage33(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // The not-whole test rejects a = 2.00, which IsOverPowerOfTen alone would accept as 200
        // hundredths.
        return !a.isWhole() && !b.isWhole() && IsOverPowerOfTen(a, 112, 999, 2, 2) &&
               IsOverPowerOfTen(b, 12, 99, 2, 2);
    });
}
void CheckStage34(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        return !a.isWhole() && !b.isWhole() && IsOverPowerOfTen(a, 112, 999, 2, 2) &&
               IsOverPowerOfTen(b, 112, 999, 2, 2);
    });
}
void CheckStage35(const GeneratedQuestion& q) {
    CheckProduct(q, [](const Exact& a, const Exact& b) {
        // b is 1.112..9.999 at three places, which gives products of up to five decimals.
        return !a.isWhole() && !b.isWhole() && IsOverPowerOfTen(a, 112, 999, 2, 2) &&
               IsOverPowerOfTen(b, 1112, 9999, 3, 3);
    });
}

// The order matters: the mixed-stage tests take the first six entries as stages 26..31 and the
// rest as 33..35.
const std::vector<StageCheck> kStages = {
    {26, CheckStage26}, {27, CheckStage27}, {28, CheckStage28}, {29, CheckStage29}, {30, CheckStage30},
    {31, CheckStage31}, {33, CheckStage33}, {34, CheckStage34}, {35, CheckStage35},
};

class DecimalMultiplicationStages : public ::testing::TestWithParam<StageCheck> {};

TEST_P(DecimalMultiplicationStages, EveryQuestionKeepsTheRules) {
    // The seed 2600 + stage separates the stages' runs.
    ForEachQuestion(GetParam().stage, kPropertyQuestions, 2600 + GetParam().stage, GetParam().check);
}

TEST_P(DecimalMultiplicationStages, RepeatedDrawsAreRejectedAndDrawnAgain) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) ExpectGuardRedrawsFromStart(GetParam().stage, seed);
}

INSTANTIATE_TEST_SUITE_P(Stages, DecimalMultiplicationStages, ::testing::ValuesIn(kStages));

TEST(DecimalMultiplicationMixedStages, Stage32MixesStages26To31) {
    CheckMixedStage(32, {kStages.begin(), kStages.begin() + 6}, kPropertyQuestions, 32);
}

TEST(DecimalMultiplicationMixedStages, Stage36MixesStages33To35) {
    CheckMixedStage(36, {kStages.begin() + 6, kStages.end()}, kPropertyQuestions, 36);
}

// The first factor has three decimals when its part number is 100 or more
// and does not end in 0: half of the draws times 720 / 890.
TEST(DecimalMultiplicationStages, ThreeDecimalFactorsComeUpAsOften) {
    int threeDecimals = 0;
    ForEachQuestion(26, kPropertyQuestions, 5, [&](const GeneratedQuestion& q) {
        threeDecimals += DecimalsOf(q.operand(1)) == 3;
    });
    // Of the 890 part numbers 10..899, the 720 in 100..899 that do not end in 0 give three
    // decimals. With half of the draws using that range, about 20.2% of questions are expected,
    // within 3%.
    EXPECT_NEAR(threeDecimals, kPropertyQuestions * 0.5 * 720 / 890, kPropertyQuestions * 0.03);
}

struct ScriptedCase {
    const char* name;
    int stage;
    std::vector<double> draws;
    std::string text;
    std::string answer;
};

TEST(DecimalMultiplicationScripted, DrawsGiveTheExactQuestion) {
    // In the "largest product" case, 99.899 × 9900 = 989000.1; in "part number ending in 0", part
    // 540 reads as 12.54, and 12.54 × 5 = 62.7.
    const std::vector<ScriptedCase> cases = {
        // n, then the part number: half yes picks 10..98.
        {"two places", 26, {DrawFor(37, 11, 99), kHalfYes, DrawFor(45, 10, 98), DrawFor(6, 2, 9)}, "37.45 × 6",
         "224.7"},
        {"part number ending in 0", 26, {DrawFor(12, 11, 99), kHalfNo, DrawFor(540, 10, 899), DrawFor(5, 2, 9)},
         "12.54 × 5", "62.7"},
        // 30 is drawn again.
        {"multiple of 10 redrawn", 27,
         {DrawFor(50, 11, 99), kHalfYes, DrawFor(25, 10, 98), DrawFor(30, 11, 99), DrawFor(50, 11, 99), kHalfYes,
          DrawFor(25, 10, 98), DrawFor(31, 11, 99)},
         "50.25 × 31", "1557.75"},
        {"largest product", 28, {DrawFor(99, 11, 99), kHalfNo, DrawFor(899, 10, 899), DrawFor(99, 11, 99), kHalfNo},
         "99.899 × 9900", "989000.1"},
        {"whole number first", 29, {DrawFor(2, 1, 3), DrawFor(37, 12, 99), DrawFor(4, 2, 9), kHalfYes}, "37 × 0.4",
         "14.8"},
        // 20 / 10 = 2 is whole and drawn again.
        {"whole multiplier redrawn", 30,
         {DrawFor(500, 112, 999), DrawFor(20, 12, 99), DrawFor(1, 1, 3), DrawFor(500, 112, 999), DrawFor(25, 12, 99),
          DrawFor(3, 1, 3)},
         "500 × 0.025", "12.5"},
        // 300 / 100 = 3 is whole and drawn again.
        {"whole multiplier of hundreds redrawn", 31,
         {DrawFor(112, 112, 999), DrawFor(300, 112, 999), DrawFor(2, 1, 3), DrawFor(112, 112, 999),
          DrawFor(305, 112, 999), DrawFor(2, 1, 3)},
         "112 × 3.05", "341.6"},
        // 200 / 100 = 2 is whole and drawn again.
        {"whole first factor redrawn", 33,
         {DrawFor(200, 112, 999), DrawFor(50, 12, 99), DrawFor(201, 112, 999), DrawFor(50, 12, 99)}, "2.01 × 0.5",
         "1.005"},
        {"five decimals", 35, {DrawFor(112, 112, 999), DrawFor(1112, 1112, 9999)}, "1.12 × 1.112", "1.24544"},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must use its draws exactly; the question and answer are then read from slot 1.
        QuestionSet set = Scripted(c.stage, c.draws);
        EXPECT_EQ(set.QuestionText[1], c.text);
        EXPECT_EQ(set.CorrectAnswer[1][1].text(), c.answer);
    }
}

}  // namespace
}  // namespace tolvan
