// Exact division mixing decimals and whole numbers, stages 37-42 with their
// mixed stage 43: properties over many seeded questions and scripted paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/decimal_check_support.h"
#include "drills/generator_test_support.h"
#include "core/state/question_set.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// The same instruction for all of stages 37 to 42; the scripted loop checks it on every case.
constexpr const char* kUntilEven = "割り切れるまで計算をしなさい。";

// A decimal dividend N = v × q for a whole divisor v; q has three or four
// digits, none of them 0, and one up to one less than that many decimals.
void CheckDecimalByWhole(const GeneratedQuestion& q, bool (*divisorOk)(std::int64_t), std::int64_t maxDividend) {
    // The divisor must be a whole v. The quotient's digits, with the point removed, must number
    // three or four with no 0, and the dividend must be v × quotient and not whole.
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kUntilEven, "÷", false));
    auto v = n.right.unitsAt(0);
    ASSERT_TRUE(v) << "divisor not whole";
    EXPECT_TRUE(divisorOk(*v)) << *v;
    // With the point stripped, "1.35" becomes "135".
    std::string quotientText = q.answer().text();
    std::string digits;
    for (char c : quotientText)
        if (c != '.') digits += c;
    EXPECT_TRUE(digits.size() == 3 || digits.size() == 4) << quotientText;
    // This also rules out quotients below 1, since "0.35" strips to "035".
    EXPECT_EQ(digits.find('0'), std::string::npos) << "a 0 in the quotient " << quotientText;
    Exact quotient = ReadField(q.answer());
    EXPECT_GE(quotient.places, 1);
    // Keeping at least one digit before the point caps places at digits − 1, so 1.237 (four
    // digits) may have three places.
    EXPECT_LE(quotient.places, static_cast<int>(digits.size()) - 1);
    EXPECT_EQ(n.left, n.right * quotient);
    // For example, 4 × 1.25 = 5 is whole and fails, while 4 × 1.35 = 5.4 passes.
    EXPECT_FALSE(n.left.isWhole()) << "whole dividend";
    // Stages 37 and 38 pass INT64_MAX / 1000; stage 39 caps at 999999.
    EXPECT_LE(n.left, Exact::whole(maxDividend));
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// v must be a multiple of unit with a multiplier of 2..9 or 11..twoDigitMax; for example 250 with
// unit 10 gives 25, while 10 with unit 1 fails.
bool OneOrTwoDigitsTimes(std::int64_t v, std::int64_t unit, std::int64_t twoDigitMax) {
    if (v % unit != 0) return false;
    return In(v / unit, 2, 9) || In(v / unit, 11, twoDigitMax);
}

void CheckStage37(const GeneratedQuestion& q) {
    // Stage 37 divisors are 2..9 or 11..49.
    CheckDecimalByWhole(q, [](std::int64_t v) { return OneOrTwoDigitsTimes(v, 1, 49); }, INT64_MAX / 1000);
}
void CheckStage38(const GeneratedQuestion& q) {
    // Stage 38 divisors are tens: 20..90 or 110..990.
    CheckDecimalByWhole(q, [](std::int64_t v) { return OneOrTwoDigitsTimes(v, 10, 99); }, INT64_MAX / 1000);
}
void CheckStage39(const GeneratedQuestion& q) {
    // Stage 39 divisors are hundreds: 200..900 or 1100..9900.
    CheckDecimalByWhole(q, [](std::int64_t v) { return OneOrTwoDigitsTimes(v, 100, 99); }, 999999);
}

// q0 has one, two or three digits, with 10, 11 and 100..111 left out.
bool IsThreeSizes(std::int64_t q0) { return In(q0, 2, 9) || In(q0, 12, 99) || In(q0, 112, 999); }

// A whole dividend d × q0 divided by d / 10^p: the quotient is q0 × 10^p.
void CheckWholeByDecimal(const GeneratedQuestion& q, bool (*digitsOk)(std::int64_t), bool (*q0Ok)(std::int64_t),
                         std::int64_t maxDividend) {
    // The dividend is whole and the divisor is d at one or two places. The whole quotient must end
    // in p zeros, and what remains before them is q0.
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kUntilEven, "÷", false));
    EXPECT_TRUE(n.left.isWhole()) << "dividend not whole";
    int p = n.right.places;
    ASSERT_TRUE(p == 1 || p == 2) << "divisor " << n.right.str();
    std::int64_t d = static_cast<std::int64_t>(n.right.units);
    EXPECT_NE(d % 10, 0) << "divisor ends in 0";
    EXPECT_TRUE(digitsOk(d)) << d;
    Exact quotient = ReadField(q.answer());
    auto q0 = quotient.unitsAt(0);
    ASSERT_TRUE(q0) << "quotient not whole";
    // With p = 2 the quotient 700 of 42 ÷ 0.06 splits as q0 = 700 / 100 = 7.
    std::int64_t tens = p == 1 ? 10 : 100;
    ASSERT_EQ(*q0 % tens, 0) << "quotient does not end in " << p << " zeros";
    EXPECT_TRUE(q0Ok(*q0 / tens)) << *q0 / tens;
    // The dividend is rebuilt as d × q0 = 6 × 7 = 42 and also checked as divisor × quotient.
    EXPECT_EQ(n.left, Exact::whole(d) * Exact::whole(*q0 / tens));
    EXPECT_EQ(n.left, n.right * quotient);
    // The bound is inclusive: the scripted 10000 ÷ 0.25 sits exactly on stage 41's limit.
    EXPECT_LE(n.left, Exact::whole(maxDividend));
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

void CheckStage40(const GeneratedQuestion& q) {
    CheckWholeByDecimal(
        q, [](std::int64_t d) { return In(d, 2, 14) && d != 10; }, [](std::int64_t q0) { return In(q0, 2, 9); }, 99);
}
void CheckStage41(const GeneratedQuestion& q) {
    // Stage 41 takes two-digit d with dividends up to 10000.
    CheckWholeByDecimal(
        q, [](std::int64_t d) { return In(d, 11, 99); }, IsThreeSizes, 10000);
}
void CheckStage42(const GeneratedQuestion& q) {
    // Stage 42 takes three-digit d with dividends up to 100000.
    CheckWholeByDecimal(
        q, [](std::int64_t d) { return In(d, 111, 999); }, IsThreeSizes, 100000);
}

const std::vector<StageCheck> kStages = {
    {37, CheckStage37}, {38, CheckStage38}, {39, CheckStage39},
    {40, CheckStage40}, {41, CheckStage41}, {42, CheckStage42},
};

class DecimalIntegerDivisionStages : public ::testing::TestWithParam<StageCheck> {};

TEST_P(DecimalIntegerDivisionStages, EveryQuestionKeepsTheRules) {
    // The seed 3700 + stage separates the stages' runs.
    ForEachQuestion(GetParam().stage, kPropertyQuestions, 3700 + GetParam().stage, GetParam().check);
}

TEST_P(DecimalIntegerDivisionStages, RepeatedDrawsAreRejectedAndDrawnAgain) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) ExpectGuardRedrawsFromStart(GetParam().stage, seed);
}

INSTANTIATE_TEST_SUITE_P(Stages, DecimalIntegerDivisionStages, ::testing::ValuesIn(kStages));

TEST(DecimalIntegerDivisionMixedStage, Stage43MixesStages37To42) {
    CheckMixedStage(43, kStages, kPropertyQuestions, 43);
}

// No instruction field is needed, since every case expects kUntilEven.
struct ScriptedCase {
    const char* name;
    int stage;
    std::vector<double> draws;
    std::string text;
    std::string answer;
};

// Three or four quotient digits and the number of decimals.
std::vector<double> QuotientDraws(std::vector<int> digits, int decimals) {
    // The coin comes first (kHalfYes for three digits, kHalfNo for four), then each digit 1..9,
    // then the decimals 1..size−1.
    std::vector<double> r = {digits.size() == 3 ? kHalfYes : kHalfNo};
    for (int d : digits) r.push_back(DrawFor(d, 1, 9));
    r.push_back(DrawFor(decimals, 1, static_cast<int>(digits.size()) - 1));
    return r;
}

// Concatenates draw lists so that a rejected round and its redraw can be written as consecutive
// parts.
std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(DecimalIntegerDivisionScripted, DrawsGiveTheExactQuestion) {
    // In the "two-digit divisor" case, 49 × 99.9 = 4895.1; in "tens divisor", 250 × 1.237 =
    // 309.25.
    const std::vector<ScriptedCase> cases = {
        // 4 × 1.25 = 5 is whole and drawn again; 4 × 1.35 = 5.4 stays.
        {"whole dividend redrawn", 37,
         Join({{kHalfYes, DrawFor(4, 2, 9)}, QuotientDraws({1, 2, 5}, 2), {kHalfYes, DrawFor(4, 2, 9)},
               QuotientDraws({1, 3, 5}, 2)}),
         "5.4 ÷ 4", "1.35"},
        {"two-digit divisor", 37, Join({{kHalfNo, DrawFor(49, 11, 49)}, QuotientDraws({9, 9, 9}, 1)}), "4895.1 ÷ 49",
         "99.9"},
        {"tens divisor", 38, Join({{kHalfNo, DrawFor(25, 11, 99)}, QuotientDraws({1, 2, 3, 7}, 3)}), "309.25 ÷ 250",
         "1.237"},
        // Hundreds leave decimals only with three quotient decimals.
        {"hundreds divisor", 39,
         Join({{kHalfYes, DrawFor(3, 2, 9)}, QuotientDraws({4, 5, 6, 7}, 2), {kHalfYes, DrawFor(3, 2, 9)},
               QuotientDraws({4, 5, 6, 7}, 3)}),
         "1370.1 ÷ 300", "4.567"},
        {"one place", 40, {DrawFor(6, 2, 14), DrawFor(7, 2, 9), DrawFor(1, 1, 2)}, "42 ÷ 0.6", "70"},
        {"two places", 40, {DrawFor(6, 2, 14), DrawFor(7, 2, 9), DrawFor(2, 1, 2)}, "42 ÷ 0.06", "700"},
        // d = 10 is drawn again on its own.
        {"digits 10 redrawn", 40, {DrawFor(10, 2, 14), DrawFor(12, 2, 14), DrawFor(8, 2, 9), DrawFor(2, 1, 2)},
         "96 ÷ 0.12", "800"},
        // 14 × 9 = 126 is over 99 and drawn again from the start.
        {"bound redrawn", 40,
         {DrawFor(14, 2, 14), DrawFor(9, 2, 9), DrawFor(1, 1, 2), DrawFor(13, 2, 14), DrawFor(7, 2, 9),
          DrawFor(1, 1, 2)},
         "91 ÷ 1.3", "70"},
        // 25 × 800 = 20000 is over 10000; 25 × 400 = 10000 is the bound itself.
        {"dividend at the bound", 41,
         {DrawFor(25, 11, 99), DrawFor(3, 1, 3), DrawFor(800, 112, 999), DrawFor(2, 1, 2), DrawFor(25, 11, 99),
          DrawFor(3, 1, 3), DrawFor(400, 112, 999), DrawFor(2, 1, 2)},
         "10000 ÷ 0.25", "40000"},
        {"three-digit divisor digits", 42,
         {DrawFor(125, 111, 999), DrawFor(2, 1, 3), DrawFor(64, 12, 99), DrawFor(1, 1, 2)}, "8000 ÷ 12.5", "640"},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must consume its draws exactly, or Scripted fails the test.
        QuestionSet set = Scripted(c.stage, c.draws);
        EXPECT_EQ(set.QuestionText[1], c.text);
        EXPECT_EQ(set.CorrectAnswer[1][1].text(), c.answer);
        EXPECT_EQ(set.ExplanationText[1], kUntilEven);
    }
}

}  // namespace
}  // namespace tolvan
