// Dividing by decimals, stages 44-52 with their mixed stage 53: exact
// division, division with a remainder and rounded quotients, checked over
// many seeded questions and along scripted paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/decimal_check_support.h"
#include "drills/generator_test_support.h"
#include "core/state/question_set.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// Instruction text for stages 44 to 46; HasNumberLayout compares the question's instruction
// against it.
constexpr const char* kUntilEven = "割り切れるまで計算をしなさい。";
// Instruction for stage 47, which alone also asks for a whole quotient's remainder; its layout
// check passes true.
constexpr const char* kWholeQuotientAndRemainder = "商を整数まで計算し、余りも求めなさい。";
// Instruction for stages 48 and 49, where the quotient runs to the dividend's last place and a
// remainder is left.
constexpr const char* kToLastPlace = "割られる数の末位まで商を求め、余りを出しなさい。";

// Accepts 12..99 or 112..999 when not a multiple of 10; for example 11, 105 and 120 fail and 115
// passes.
bool TwoOrThreeDigitsNotTens(std::int64_t v) { return (In(v, 12, 99) || In(v, 112, 999)) && v % 10 != 0; }

// The digits of a number in the plain form and its places.
std::int64_t DigitsOf(const Exact& x) { return static_cast<std::int64_t>(x.units); }

// Stage 44 takes a divisor of 2..9 units at one or two places (0.2 to 0.9 or 0.02 to 0.09) and a
// whole quotient of 2..9 or 12..99. The dividend must come out as quotient × divisor and must not
// be whole, so 1.5 ÷ 0.5 = 3 passes.
void CheckStage44(const GeneratedQuestion& q) {
    TwoNumbers n;
    // Uses ASSERT rather than EXPECT because n is not filled when reading fails, and every later
    // line depends on it.
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kUntilEven, "÷", false));
    const Exact& divisor = n.right;
    // DigitsOf works only because the plain form has no trailing zeros, so 0.05 reads as 5 units
    // at 2 places.
    EXPECT_TRUE((divisor.places == 1 || divisor.places == 2) && In(DigitsOf(divisor), 2, 9)) << divisor.str();
    // unitsAt(0) is nullopt for a quotient such as 2.5, which the next line rejects.
    auto quotient = ReadField(q.answer()).unitsAt(0);
    ASSERT_TRUE(quotient) << "quotient not whole";
    EXPECT_TRUE(In(*quotient, 2, 9) || In(*quotient, 12, 99)) << *quotient;
    // Multiplies back with Exact instead of dividing, so exactness is checked without the
    // generators' Decimal arithmetic.
    EXPECT_EQ(n.left, Exact::whole(*quotient) * divisor);
    EXPECT_FALSE(n.left.isWhole());
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Stage 45 takes a divisor of 12..99 digits, not tens, at one to three places (1.2 down to 0.012),
// and a whole quotient of two or three digits. The dividend text is capped at five characters, so
// 999 × 0.012 = 11.988 is too long and is drawn again.
void CheckStage45(const GeneratedQuestion& q) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kUntilEven, "÷", false));
    const Exact& divisor = n.right;
    EXPECT_TRUE(In(divisor.places, 1, 3)) << divisor.str();
    EXPECT_TRUE(In(DigitsOf(divisor), 12, 99) && DigitsOf(divisor) % 10 != 0) << divisor.str();
    auto quotient = ReadField(q.answer()).unitsAt(0);
    ASSERT_TRUE(quotient) << "quotient not whole";
    EXPECT_TRUE(TwoOrThreeDigitsNotTens(*quotient)) << *quotient;
    EXPECT_EQ(n.left, Exact::whole(*quotient) * divisor);
    // Operand 1 is the dividend; its text length counts the point.
    EXPECT_LE(q.operand(1).text().size(), 5u) << "dividend over five characters";
    EXPECT_FALSE(n.left.isWhole());
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Stage 46 divides by a three-digit divisor at one to three places, and the quotient is itself a
// decimal at one to three places. For example, 0.998001 ÷ 0.999 = 0.999.
void CheckStage46(const GeneratedQuestion& q) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kUntilEven, "÷", false));
    const Exact& divisor = n.right;
    EXPECT_TRUE(In(divisor.places, 1, 3)) << divisor.str();
    EXPECT_TRUE(In(DigitsOf(divisor), 112, 999) && DigitsOf(divisor) % 10 != 0) << divisor.str();
    Exact quotient = ReadField(q.answer());
    EXPECT_TRUE(In(quotient.places, 1, 3)) << quotient.str();
    EXPECT_TRUE(TwoOrThreeDigitsNotTens(DigitsOf(quotient))) << quotient.str();
    EXPECT_EQ(n.left, quotient * divisor);
    // Two factors of at most three places each give at most six. The plain form drops trailing
    // zeros, so the dividend can show fewer.
    EXPECT_LE(n.left.places, 6);
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Stage 47 uses a whole quotient of 12..99, not tens, and a positive remainder below the divisor.
// For example, in 31.8 ÷ 0.7, 0.7 × 45 = 31.5, which leaves 0.3.
void CheckStage47(const GeneratedQuestion& q) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kWholeQuotientAndRemainder, "÷", true));
    const Exact& divisor = n.right;
    std::int64_t d = DigitsOf(divisor);
    EXPECT_TRUE(divisor.places == 1 || divisor.places == 2) << divisor.str();
    EXPECT_TRUE(In(d, 2, 9) || (In(d, 12, 99) && d % 10 != 0)) << divisor.str();
    auto quotient = ReadField(q.answer()).unitsAt(0);
    ASSERT_TRUE(quotient) << "quotient not whole";
    EXPECT_TRUE(In(*quotient, 12, 99) && *quotient % 10 != 0) << *quotient;
    Exact remainder = ReadField(q.remainder());
    // Counts the remainder in units of the divisor's last place so it can be compared with d. It
    // is nullopt if the remainder is finer; 0.3 at one place is 3.
    auto t = remainder.unitsAt(divisor.places);
    ASSERT_TRUE(t) << "remainder " << remainder.str() << " has more decimals than the divisor";
    // The range 1..d−1 means 0 < remainder < divisor; with d = 7 the remainder's units lie in
    // 1..6.
    EXPECT_TRUE(In(*t, 1, d - 1)) << "remainder not between 0 and the divisor";
    EXPECT_EQ(n.left, divisor * Exact::whole(*quotient) + remainder);
    EXPECT_LE(q.operand(1).text().size(), 5u) << "dividend over five characters";
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Remainder to the dividend's last place; kind 1 has divisor digits up to
// 99, kind 2 up to 899.
void CheckRemainderToLastPlace(const GeneratedQuestion& q, std::int64_t maxDigits) {
    // Divisor digits run 12..maxDigits, not tens, and the dividend's digits split as t + d × u.
    // Quotient and remainder are then checked against the division identity at the dividend's last
    // place.
    TwoNumbers n;
    // The fixed formats must read exactly as the plain form.
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(HasNumberLayout(q, kToLastPlace, "÷", true));
    const Exact& dividend = n.left;
    const Exact& divisor = n.right;
    // Only three (dividend, divisor) place layouts are allowed. For example, 168.5 ÷ 3.7 is (1,1),
    // 16.85 ÷ 3.7 is (2,1) and 16.85 ÷ 0.37 is (2,2).
    bool placesOk = (dividend.places == 1 && divisor.places == 1) || (dividend.places == 2 && divisor.places == 1) ||
                    (dividend.places == 2 && divisor.places == 2);
    EXPECT_TRUE(placesOk) << q.text();
    // Both values are integer digit counts at each number's own places, for example 1685 and 37
    // for 16.85 ÷ 0.37.
    std::int64_t digits = DigitsOf(dividend), d = DigitsOf(divisor);
    EXPECT_TRUE(In(d, 12, maxDigits) && d % 10 != 0) << d;
    EXPECT_NE(digits % 10, 0);
    // The dividend's digits are t + d × u.
    EXPECT_TRUE(TwoOrThreeDigitsNotTens(digits / d)) << "u = " << digits / d;
    EXPECT_GE(digits % d, 1) << "t = 0";

    Exact quotient = ReadField(q.answer());
    Exact remainder = ReadField(q.remainder());
    // The quotient may have no more decimals than the dividend, and the remainder no more than the
    // dividend and divisor together. For example, 16.85 ÷ 0.37 gives 45.54, 0.37 × 45.54 =
    // 16.8498, and the remainder 0.0002 has four places.
    EXPECT_TRUE(quotient.unitsAt(dividend.places)) << "quotient finer than the dividend";
    EXPECT_TRUE(remainder.unitsAt(dividend.places + divisor.places)) << remainder.str();
    EXPECT_EQ(dividend, divisor * quotient + remainder);
    EXPECT_GT(remainder, Exact::whole(0));
    // The bound is one unit of the quotient's last place times the divisor: 0.37 × 0.01 = 0.0037,
    // which exceeds 0.0002.
    EXPECT_LT(remainder, divisor * Exact::scaled(1, dividend.places)) << "remainder not below one unit of the quotient";
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Stage 48 caps divisor digits at 99, and stage 49 at 899.
void CheckStage48(const GeneratedQuestion& q) { CheckRemainderToLastPlace(q, 99); }
void CheckStage49(const GeneratedQuestion& q) { CheckRemainderToLastPlace(q, 899); }

// The quotient rounded half up at 1/a: (2y - 1) D <= 2 a N < (2y + 1) D with
// y the quotient in units of 1/a.
void CheckRounded(const GeneratedQuestion& q, bool (*divisorOk)(std::int64_t), bool onlyHundredths, int maxDigits,
                  int maxPlaces) {
    // The asked place a (10 or 100) is read from the instruction text, not from the stage. The
    // divisor must be whole and the dividend's digits 10..maxDigits, not tens, at up to maxPlaces
    // decimals.
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    // ExplanationText is indexed by the question's position in its set.
    const std::string& instruction = q.set.ExplanationText[q.i];
    int a = 0;
    if (instruction == "商を四捨五入して1/10の位まで求めなさい。") a = 10;
    if (instruction == "商を四捨五入して1/100の位まで求めなさい。") a = 100;
    // An instruction matching neither text leaves a at 0 and stops the check here.
    ASSERT_NE(a, 0) << instruction;
    if (onlyHundredths) {
        EXPECT_EQ(a, 100);
    }
    EXPECT_TRUE(HasNumberLayout(q, instruction, "÷", false));
    auto d = n.right.unitsAt(0);
    ASSERT_TRUE(d) << "divisor not whole";
    EXPECT_TRUE(divisorOk(*d)) << *d;
    const Exact& dividend = n.left;
    EXPECT_TRUE(In(dividend.places, 0, maxPlaces)) << dividend.str();
    EXPECT_TRUE(In(DigitsOf(dividend), 10, maxDigits) && DigitsOf(dividend) % 10 != 0) << dividend.str();

    Exact quotient = ReadField(q.answer());
    // y is the quotient in units of 1/a; 2.5 at a = 10 gives y = 25.
    auto y = quotient.unitsAt(a == 10 ? 1 : 2);
    ASSERT_TRUE(y) << "quotient finer than the asked place";
    // The digit at the asked place must not be 0, so a quotient 2.30 (y = 230) fails.
    EXPECT_NE(*y % 10, 0) << "quotient ends in 0 at the asked place";
    // Worked case 4.9 ÷ 2 at a = 10 with y = 25: 2aN = 98, (2·25 − 1)·2 = 98 ≤ 98 < 51·2 = 102. So
    // 2.45 rounds up to 2.5, and the half goes upward.
    Exact twoAN = Exact::whole(2 * a) * dividend;
    EXPECT_LE(Exact::whole(2 * *y - 1) * n.right, twoAN) << "not rounded half up";
    EXPECT_LT(twoAN, Exact::whole(2 * *y + 1) * n.right) << "not rounded half up";
    // A quotient that multiplies back to the dividend exactly would mean the division came out
    // even, which these stages redraw.
    EXPECT_NE(n.right * quotient, dividend) << "comes out even";
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

void CheckStage50(const GeneratedQuestion& q) {
    // Stage 50 takes divisors 2..9 or 11..99 (10 excluded) and a dividend of up to 999 digits at
    // up to one place.
    CheckRounded(q, [](std::int64_t d) { return In(d, 2, 9) || In(d, 11, 99); }, false, 999, 1);
}
void CheckStage51(const GeneratedQuestion& q) {
    // Stage 51 takes any divisor 2..899 and a dividend of up to 9999 digits at up to two places.
    CheckRounded(q, [](std::int64_t d) { return In(d, 2, 899); }, false, 9999, 2);
}
void CheckStage52(const GeneratedQuestion& q) {
    // Stage 52 asks only hundredths, with divisors 11..899.
    CheckRounded(q, [](std::int64_t d) { return In(d, 11, 899); }, true, 9999, 2);
}

// This list drives both parameterized suites and is also the set of picks that mixed stage 53 must
// cover.
const std::vector<StageCheck> kStages = {
    {44, CheckStage44}, {45, CheckStage45}, {46, CheckStage46}, {47, CheckStage47}, {48, CheckStage48},
    {49, CheckStage49}, {50, CheckStage50}, {51, CheckStage51}, {52, CheckStage52},
};

class DecimalDivisionStages : public ::testing::TestWithParam<StageCheck> {};

TEST_P(DecimalDivisionStages, EveryQuestionKeepsTheRules) {
    // The seed 4400 + stage gives each stage its own run, for example 4444 for stage 44.
    ForEachQuestion(GetParam().stage, kPropertyQuestions, 4400 + GetParam().stage, GetParam().check);
}

TEST_P(DecimalDivisionStages, RepeatedDrawsAreRejectedAndDrawnAgain) {
    // Twenty seeds per stage exercise the repeat guard's redraw from the first draw.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) ExpectGuardRedrawsFromStart(GetParam().stage, seed);
}

INSTANTIATE_TEST_SUITE_P(Stages, DecimalDivisionStages, ::testing::ValuesIn(kStages));

// Every question of stage 53 is checked by the stage it picked, and each of the nine stages must
// come up about equally often.
TEST(DecimalDivisionMixedStage, Stage53MixesStages44To52) { CheckMixedStage(53, kStages, kPropertyQuestions, 53); }

// Both places are asked in stages 50 and 51, and every (dividend, divisor)
// layout of stages 48 and 49 comes up.
TEST(DecimalDivisionStages, EveryLayoutComesUp) {
    for (int stage : {50, 51}) {
        int tenths = 0;
        ForEachQuestion(stage, kPropertyQuestions, 9, [&](const GeneratedQuestion& q) {
            // Searching for "1/10の" matches only the tenths instruction, because in the hundredths
            // text "1/10" is followed by "0".
            tenths += q.set.ExplanationText[q.i].find("1/10の") != std::string::npos;
        });
        // Tenths must fall strictly between a quarter and three quarters of the questions.
        EXPECT_GT(tenths, kPropertyQuestions / 4) << "stage " << stage;
        EXPECT_LT(tenths, kPropertyQuestions * 3 / 4) << "stage " << stage;
    }
    for (int stage : {48, 49}) {
        // Counts are indexed by the decimals of dividend and divisor, as DecimalsOf returns them;
        // only the three allowed layouts are checked.
        int layouts[3][3] = {};
        ForEachQuestion(stage, kPropertyQuestions, 10, [&](const GeneratedQuestion& q) {
            ++layouts[DecimalsOf(q.operand(1))][DecimalsOf(q.operand(2))];
        });
        EXPECT_GT(layouts[1][1], kPropertyQuestions / 4) << "stage " << stage;
        EXPECT_GT(layouts[2][1], kPropertyQuestions / 4) << "stage " << stage;
        // The (2,2) layout is held only to an eighth, half the bound of the other two.
        EXPECT_GT(layouts[2][2], kPropertyQuestions / 8) << "stage " << stage;
    }
}

// Expected texts are compared exactly, so formatting such as dropped trailing zeros is checked
// too; the remainder is "0" when none is asked.
struct ScriptedCase {
    const char* name;
    int stage;
    std::vector<double> draws;
    std::string instruction;
    std::string text;
    std::string answer;
    std::string remainder;
};

// Draws of stages 48 and 49 for divisor digits d, t, u and the layout b.
std::vector<double> RemainderDraws(int kind, int d, int t, int u, int b) {
    // Draws come in the order d, t in 0..d−1, a coin (kHalfYes when u is below 100), u from the
    // chosen range, then layout b in 1..5. Kind 1 caps d at 99, kind 2 at 899.
    return {DrawFor(d, 12, kind == 1 ? 99 : 899), DrawFor(t, 0, d - 1), u < 100 ? kHalfYes : kHalfNo,
            u < 100 ? DrawFor(u, 12, 99) : DrawFor(u, 112, 999), DrawFor(b, 1, 5)};
}

TEST(DecimalDivisionScripted, DrawsGiveTheExactQuestion) {
    const std::string tenths = "商を四捨五入して1/10の位まで求めなさい。";
    const std::string hundredths = "商を四捨五入して1/100の位まで求めなさい。";
    const std::vector<ScriptedCase> cases = {
        // 0.5 × 4 = 2 is whole and drawn again.
        {"whole dividend redrawn", 44,
         {DrawFor(5, 2, 9), kHalfNo, kHalfYes, DrawFor(4, 2, 9), DrawFor(5, 2, 9), kHalfNo, kHalfYes,
          DrawFor(3, 2, 9)},
         kUntilEven, "1.5 ÷ 0.5", "3", "0"},
        // d = 20 starts again at once; 999 × 0.012 = 11.988 is too long.
        {"long dividend redrawn", 45,
         {DrawFor(20, 12, 99), DrawFor(12, 12, 99), DrawFor(3, 1, 3), kHalfNo, DrawFor(999, 112, 999),
          DrawFor(12, 12, 99), DrawFor(1, 1, 3), kHalfYes, DrawFor(34, 12, 99)},
         kUntilEven, "40.8 ÷ 1.2", "34", "0"},
        {"six decimals", 46, {DrawFor(999, 112, 999), DrawFor(3, 1, 3), 0.9, DrawFor(999, 112, 999), DrawFor(3, 1, 3)},
         kUntilEven, "0.998001 ÷ 0.999", "0.999", "0"},
        {"whole quotient and remainder", 47, {0.5, DrawFor(7, 2, 9), kHalfYes, DrawFor(3, 0, 6), DrawFor(45, 12, 99)},
         kWholeQuotientAndRemainder, "31.8 ÷ 0.7", "45", "0.3"},
        // t = 0 starts again.
        {"remainder 0 redrawn", 47,
         {0.8, DrawFor(23, 12, 99), kHalfNo, DrawFor(0, 0, 22), 0.8, DrawFor(23, 12, 99), kHalfNo, DrawFor(22, 0, 22),
          DrawFor(99, 12, 99)},
         kWholeQuotientAndRemainder, "22.99 ÷ 0.23", "99", "0.22"},
        {"b = 1", 48, RemainderDraws(1, 37, 20, 45, 1), kToLastPlace, "168.5 ÷ 3.7", "45.5", "0.15"},
        {"b = 3", 48, RemainderDraws(1, 37, 20, 45, 3), kToLastPlace, "16.85 ÷ 3.7", "4.55", "0.015"},
        {"b = 5", 48, RemainderDraws(1, 37, 20, 45, 5), kToLastPlace, "16.85 ÷ 0.37", "45.54", "0.0002"},
        // n = 1655: 10n is a multiple of 25, so 165.5 ÷ 2.5 leaves nothing
        // and is drawn again; then the largest numbers.
        {"remainder 0 redrawn", 49,
         [] {
             // d = 899, t = 898 and u = 999 give digits 898 + 899 × 999 = 898999. With b = 5 this
             // reads 8989.99 ÷ 8.99, and 8.99 × 999.99 = 8989.9101 leaves 0.0799.
             std::vector<double> r = RemainderDraws(2, 25, 5, 66, 1);
             std::vector<double> second = RemainderDraws(2, 899, 898, 999, 5);
             // The second round is appended after the rejected first, in the order Scripted must
             // consume them.
             r.insert(r.end(), second.begin(), second.end());
             return r;
         }(),
         kToLastPlace, "8989.99 ÷ 8.99", "999.99", "0.0799"},
        {"half rounds up", 50, {kHalfYes, DrawFor(2, 2, 9), kHalfYes, DrawFor(49, 10, 999), DrawFor(1, 0, 1)}, tenths,
         "4.9 ÷ 2", "2.5", "0"},
        // 4.5 ÷ 2 = 2.25 comes out even at 1/100 and is drawn again; the
        // digits 50 end in 0 and get 3 added.
        {"even division redrawn", 50,
         {kHalfYes, DrawFor(2, 2, 9), kHalfNo, DrawFor(45, 10, 999), DrawFor(1, 0, 1), kHalfYes, DrawFor(3, 2, 9),
          kHalfNo, DrawFor(50, 10, 999), DrawFor(3, 1, 9), DrawFor(0, 0, 1)},
         hundredths, "53 ÷ 3", "17.67", "0"},
        // 25.3 ÷ 11 = 2.30 ends in 0 at 1/100 and is drawn again.
        {"quotient ending in 0 redrawn", 52,
         {DrawFor(11, 11, 899), DrawFor(253, 10, 9999), DrawFor(1, 0, 2), DrawFor(11, 11, 899), DrawFor(254, 10, 9999),
          DrawFor(1, 0, 2)},
         hundredths, "25.4 ÷ 11", "2.31", "0"},
        {"small quotient", 51, {kHalfNo, DrawFor(899, 11, 899), kHalfNo, DrawFor(11, 10, 9999), DrawFor(0, 0, 2)},
         hundredths, "11 ÷ 899", "0.01", "0"},
    };
    // SCOPED_TRACE labels each failure with the case name, since several share a stage.
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted builds question 1, hence every lookup below uses index 1.
        QuestionSet set = Scripted(c.stage, c.draws);
        EXPECT_EQ(set.ExplanationText[1], c.instruction);
        EXPECT_EQ(set.QuestionText[1], c.text);
        // Slot [1][1] holds the answer field whose text is compared.
        EXPECT_EQ(set.CorrectAnswer[1][1].text(), c.answer);
        EXPECT_EQ(set.CorrectRemainder[1].text(), c.remainder);
    }
}

}  // namespace
}  // namespace tolvan
