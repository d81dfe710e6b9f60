// Properties of the integer stages 1-18 over many seeded questions, and a
// few exact paths with scripted draws.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drills/generators/generate_question.h"
#include "drills/generators/generator_support.h"
#include "drills/generator_test_support.h"
#include "drills/generators/generators.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using testing::DiffersFromPrevious;
using testing::ForEachQuestion;
using testing::GeneratedQuestion;
using testing::HasNumberLayout;
using testing::kPropertyQuestions;
using testing::RemembersKeys;

// Instruction texts, compared exactly with ExplanationText; kQuotient goes with exact division and
// kWithRemainder with stages 12 to 16.
constexpr const char* kCalculate = "計算をしなさい。";
constexpr const char* kQuotient = "商をもとめなさい。";
constexpr const char* kWithRemainder = "商を整数の位まで求め、余りも答えなさい。";

// Inclusive at both ends.
bool In(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

// Operand slots after the last one used stay 0.
void ExpectUnusedOperandsZero(const GeneratedQuestion& q, int firstUnused) {
    // Checks slots firstUnused to 6; firstUnused 3 means only slots 1 and 2 may be non-zero.
    for (int s = firstUnused; s <= 6; ++s) EXPECT_TRUE(q.operand(s).isZero()) << "operand " << s;
}

// Stage 1: a five-digit number plus a four- or five-digit one, with a sum of at most five digits;
// the single operator leaves operator slot 2 empty.
void CheckStage1(const GeneratedQuestion& q) {
    auto a = q.whole(1), b = q.whole(2);
    EXPECT_TRUE(In(a, 11111, 99999)) << a;
    EXPECT_TRUE(In(b, 1111, 99999)) << b;
    EXPECT_LE(a + b, 99999);
    EXPECT_EQ(q.answer(), Decimal(a + b));
    EXPECT_EQ(q.text(), std::to_string(a) + " ＋ " + std::to_string(b));
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, "+", false));
    EXPECT_EQ(q.set.QuestionOperator[2][q.i], "");
    ExpectUnusedOperandsZero(q, 3);
    EXPECT_TRUE(DiffersFromPrevious(q, {a, b}));
    EXPECT_TRUE(RemembersKeys(q, {a, b}));
}

void CheckStage2(const GeneratedQuestion& q) {
    // Three addends: the cap of 999999 keeps the sum at six digits, and both operator slots hold
    // "+".
    auto a = q.whole(1), b = q.whole(2), c = q.whole(3);
    EXPECT_TRUE(In(a, 111111, 999999)) << a;
    EXPECT_TRUE(In(b, 11111, 999999)) << b;
    EXPECT_TRUE(In(c, 1111, 999999)) << c;
    EXPECT_LE(a + b + c, 999999);
    EXPECT_EQ(q.answer(), Decimal(a + b + c));
    EXPECT_EQ(q.text(), std::to_string(a) + " ＋ " + std::to_string(b) + " ＋ " + std::to_string(c));
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, "+", false));
    EXPECT_EQ(q.set.QuestionOperator[2][q.i], "+");
    ExpectUnusedOperandsZero(q, 4);
    EXPECT_TRUE(DiffersFromPrevious(q, {a, b, c}));
    EXPECT_TRUE(RemembersKeys(q, {a, b, c}));
}

void CheckStage3(const GeneratedQuestion& q) {
    auto a = q.whole(1), b = q.whole(2);
    EXPECT_TRUE(In(a, 11111, 99999)) << a;
    EXPECT_TRUE(In(b, 1111, 99999)) << b;
    // The difference must keep five digits, so 19999 − 11000 = 8999 is rejected, as
    // SubtractionKeepsAFiveDigitDifference traces.
    EXPECT_TRUE(In(a - b, 10000, 99999)) << a - b;
    EXPECT_EQ(q.answer(), Decimal(a - b));
    EXPECT_EQ(q.text(), std::to_string(a) + " － " + std::to_string(b));
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, "-", false));
    ExpectUnusedOperandsZero(q, 3);
    EXPECT_TRUE(DiffersFromPrevious(q, {a, b}));
    EXPECT_TRUE(RemembersKeys(q, {a, b}));
}

// What every multiplication question shares; `ranges` checks the operands.
void CheckProduct(const GeneratedQuestion& q, bool (*ranges)(std::int64_t a, std::int64_t b)) {
    // ranges receives both operands; captureless lambdas convert to this function pointer.
    auto a = q.whole(1), b = q.whole(2);
    EXPECT_TRUE(ranges(a, b)) << a << " x " << b;
    EXPECT_EQ(q.answer(), Decimal(a * b));
    // Nine characters is the length of the drill's answer field.
    EXPECT_LE(q.answer().textLength(), 9) << "does not fit the answer field";
    EXPECT_EQ(q.text(), std::to_string(a) + " × " + std::to_string(b));
    // Operator slot 1 holds "X" although the text shows "×".
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, "X", false));
    ExpectUnusedOperandsZero(q, 3);
    EXPECT_TRUE(DiffersFromPrevious(q, {a, b}));
    EXPECT_TRUE(RemembersKeys(q, {a, b}));
}

// d × 10 or d × 100 with d in low..high.
bool TimesTenOrHundred(std::int64_t v, std::int64_t low, std::int64_t high) {
    // With 2..9, 500 passes by its hundreds and 50 by its tens, while 1000 fails both (100 and 10
    // are out of range).
    return (v % 10 == 0 && In(v / 10, low, high)) || (v % 100 == 0 && In(v / 100, low, high));
}

// A digit 2..9 times 10 or 100, that is 20 to 90 or 200 to 900 in whole steps.
bool IsZ(std::int64_t v) { return TimesTenOrHundred(v, 2, 9); }

void CheckStage5(const GeneratedQuestion& q) {
    CheckProduct(q, [](std::int64_t a, std::int64_t b) { return In(a, 101, 999) && In(b, 11, 99); });
}
void CheckStage6(const GeneratedQuestion& q) {
    CheckProduct(q, [](std::int64_t a, std::int64_t b) {
        // The multiplicand has three or four digits, never 1000; the multiplier has three digits.
        return (In(a, 101, 999) || In(a, 1001, 9999)) && In(b, 101, 999);
    });
}
void CheckStage7(const GeneratedQuestion& q) {
    CheckProduct(q, [](std::int64_t a, std::int64_t b) { return In(a, 1001, 9999) && In(b, 1001, 9999); });
}
void CheckStage8(const GeneratedQuestion& q) {
    CheckProduct(q, [](std::int64_t a, std::int64_t b) {
        // Either both factors are round, or a multiple of ten from 110 to 990 is multiplied by
        // exactly 100.
        bool twoZ = IsZ(a) && IsZ(b);
        bool timesHundred = a % 10 == 0 && In(a / 10, 11, 99) && b == 100;
        return twoZ || timesHundred;
    });
    // In both kinds each factor is a multiple of ten, so the product ends in 00.
    EXPECT_EQ(q.answer().wholePart() % 100, 0);
}
void CheckStage9(const GeneratedQuestion& q) {
    CheckProduct(q, [](std::int64_t a, std::int64_t b) {
        // Tens or hundreds of 11..899 times tens or hundreds of 11..99; the largest, 89900 × 9900,
        // is traced in LargestProductOfStage9FitsNineCharacters.
        return TimesTenOrHundred(a, 11, 899) && TimesTenOrHundred(b, 11, 99);
    });
    EXPECT_EQ(q.answer().wholePart() % 100, 0);
}

// What every integer division question shares, with the answer recomputed:
// dividend = divisor × quotient + remainder, 0 <= remainder < divisor.
void CheckDivision(const GeneratedQuestion& q, const char* instruction, bool withRemainder) {
    auto d = q.whole(1), c = q.whole(2);
    // Fatal assertions return from this helper only; the stage check that called it goes on with
    // its own expectations.
    ASSERT_GT(c, 0);
    ASSERT_TRUE(q.answer().isWhole());
    ASSERT_TRUE(q.remainder().isWhole());
    auto quotient = q.answer().wholePart(), remainder = q.remainder().wholePart();
    // Recomputes the division instead of relying on the stored answer.
    EXPECT_EQ(d, c * quotient + remainder);
    EXPECT_TRUE(In(remainder, 0, c - 1)) << remainder;
    // Exact-division stages must leave no remainder.
    if (!withRemainder) {
        EXPECT_EQ(remainder, 0);
    }
    EXPECT_LE(q.answer().textLength(), 9);
    // Seven characters is the length of the remainder field.
    EXPECT_LE(q.remainder().textLength(), 7);
    EXPECT_EQ(q.text(), std::to_string(d) + " ÷ " + std::to_string(c));
    EXPECT_TRUE(HasNumberLayout(q, instruction, "÷", withRemainder));
    ExpectUnusedOperandsZero(q, 3);
    // Dividend and divisor are the keys the repeat guard compares.
    EXPECT_TRUE(DiffersFromPrevious(q, {d, c}));
    EXPECT_TRUE(RemembersKeys(q, {d, c}));
}

void CheckStage11(const GeneratedQuestion& q) {
    CheckDivision(q, kQuotient, false);
    // Two-digit divisor, three- or four-digit dividend, and a quotient of at least 10.
    EXPECT_TRUE(In(q.whole(2), 11, 99));
    EXPECT_TRUE(In(q.whole(1), 100, 9999)) << "three or four digits";
    EXPECT_GE(q.answer(), Decimal(10));
}

template <int DivisorLow, int DivisorHigh, int DividendLow, int DividendHigh, int MinQuotient>
void CheckWithRemainder(const GeneratedQuestion& q) {
    // The template arguments give the divisor range, the dividend range and the smallest quotient;
    // MinQuotient 0 adds no bound beyond what CheckDivision already requires.
    CheckDivision(q, kWithRemainder, true);
    EXPECT_TRUE(In(q.whole(2), DivisorLow, DivisorHigh));
    EXPECT_TRUE(In(q.whole(1), DividendLow, DividendHigh));
    EXPECT_GE(q.answer(), Decimal(MinQuotient));
}

void CheckStage17(const GeneratedQuestion& q) {
    CheckDivision(q, kQuotient, false);
    auto c = q.whole(2), quotient = q.answer().wholePart();
    // The divisor is a round number from 20 to 900.
    EXPECT_TRUE(IsZ(c)) << c;
    EXPECT_TRUE(In(quotient, 2, 9) || (quotient % 10 == 0 && In(quotient / 10, 2, 9)) ||
                (quotient % 100 == 0 && In(quotient / 100, 2, 9)))
        << quotient;
    // The bounds are the smallest case, 20 × 2 = 40, and the largest, 900 × 900 = 810000.
    EXPECT_TRUE(In(q.whole(1), 40, 810000));
}

void CheckStage18(const GeneratedQuestion& q) {
    CheckDivision(q, kQuotient, false);
    auto c = q.whole(2), quotient = q.answer().wholePart();
    // The divisor is 11..99 hundreds or thousands, and the quotient is 11..99 or tens of it.
    EXPECT_TRUE((c % 100 == 0 && In(c / 100, 11, 99)) || (c % 1000 == 0 && In(c / 1000, 11, 99))) << c;
    EXPECT_TRUE(In(quotient, 11, 99) || (quotient % 10 == 0 && In(quotient / 10, 11, 99))) << quotient;
    // The dividend is below 10^8, so it has at most eight digits.
    EXPECT_LT(q.whole(1), 100000000);
}

struct StageCase {
    int stage;
    // A plain function pointer, so instantiations such as CheckWithRemainder<…> fit directly.
    void (*check)(const GeneratedQuestion&);
    friend void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};

class IntegerStage : public ::testing::TestWithParam<StageCase> {};

TEST_P(IntegerStage, EveryQuestionKeepsTheStageRules) {
    const StageCase& c = GetParam();
    // Seed 1000 + stage gives each stage its own reproducible stream.
    ForEachQuestion(c.stage, kPropertyQuestions, 1000 + c.stage, [&](const GeneratedQuestion& q) {
        EXPECT_EQ(q.pickedStage(), c.stage);
        c.check(q);
        // Bounds one question's draws, so a redraw loop that rarely succeeds shows up.
        EXPECT_LT(q.draws, 10000u) << "the redraw loop hardly ends";
    });
}

// The name generator gives each case a name such as Stage12.
INSTANTIATE_TEST_SUITE_P(Stages, IntegerStage,
                         ::testing::Values(StageCase{1, CheckStage1}, StageCase{2, CheckStage2},
                                           StageCase{3, CheckStage3}, StageCase{5, CheckStage5},
                                           StageCase{6, CheckStage6}, StageCase{7, CheckStage7},
                                           StageCase{8, CheckStage8}, StageCase{9, CheckStage9},
                                           StageCase{11, CheckStage11},
                                           StageCase{12, CheckWithRemainder<11, 99, 1000, 99999, 0>},
                                           StageCase{13, CheckWithRemainder<11, 99, 10000, 999999, 0>},
                                           StageCase{14, CheckWithRemainder<111, 999, 1000, 9999, 1>},
                                           StageCase{15, CheckWithRemainder<111, 999, 1000, 99999, 1>},
                                           StageCase{16, CheckWithRemainder<111, 999, 10000, 999999, 0>},
                                           StageCase{17, CheckStage17}, StageCase{18, CheckStage18}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// A mixed stage's question keeps every rule of the stage it picked.
TEST(IntegerMixedStage, EachQuestionKeepsThePickedStagesRules) {
    // Maps each stage a mixed stage can pick to that stage's own checker, with the same
    // instantiations as the single-stage suite.
    const std::map<int, void (*)(const GeneratedQuestion&)> checks = {
        {1, CheckStage1},   {2, CheckStage2},   {3, CheckStage3},   {5, CheckStage5},
        {6, CheckStage6},   {7, CheckStage7},   {8, CheckStage8},   {9, CheckStage9},
        {11, CheckStage11}, {12, CheckWithRemainder<11, 99, 1000, 99999, 0>},
        {13, CheckWithRemainder<11, 99, 10000, 999999, 0>}, {14, CheckWithRemainder<111, 999, 1000, 9999, 1>},
        {15, CheckWithRemainder<111, 999, 1000, 99999, 1>}, {16, CheckWithRemainder<111, 999, 10000, 999999, 0>},
        {17, CheckStage17}, {18, CheckStage18},
    };
    for (int mixed : {4, 10, 19, 20}) {
        // Seeds 4000 + mixed keep these streams apart from the single-stage ones.
        ForEachQuestion(mixed, kPropertyQuestions, 4000 + mixed, [&](const GeneratedQuestion& q) {
            auto it = checks.find(q.pickedStage());
            // A picked stage with no checker is a failure; the ASSERT leaves only the lambda, and
            // ForEachQuestion then stops on the failure.
            ASSERT_NE(it, checks.end()) << "stage " << mixed << " picked " << q.pickedStage();
            it->second(q);
        });
    }
}

// Which of two kinds a question is, counted over many questions.
struct ShareCase {
    int stage;
    // True for the first kind; every other question counts as the second kind.
    bool (*firstKind)(const GeneratedQuestion&);
    double share;  // expected share of the first kind
    friend void PrintTo(const ShareCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};

class KindShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(KindShare, ComesAsOftenAsDrawn) {
    const ShareCase& c = GetParam();
    int first = 0;
    // Every case uses seed 77 and runs 20000 questions, resetting the set every ten as the drill
    // does.
    ForEachQuestion(c.stage, 20000, 77, [&](const GeneratedQuestion& q) { first += c.firstKind(q) ? 1 : 0; });
    // The tolerance is absolute: for share 0.5, from 9600 to 10400 first-kind questions pass.
    EXPECT_NEAR(first / 20000.0, c.share, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, KindShare,
    ::testing::Values(
        // Stage 6: a three- or a four-digit multiplicand, half the time each.
        ShareCase{6, [](const GeneratedQuestion& q) { return q.whole(1) < 1000; }, 0.5},
        // Stage 8: half the questions multiply by 100.
        ShareCase{8, [](const GeneratedQuestion& q) { return q.whole(2) == 100; }, 0.5},
        // Stage 12: a five- or four-digit dividend.
        ShareCase{12, [](const GeneratedQuestion& q) { return q.whole(1) >= 10000; }, 0.5},
        // Stage 17: quotients of one digit, of tens and of hundreds, a third each.
        ShareCase{17, [](const GeneratedQuestion& q) { return q.answer() < Decimal(10); }, 1.0 / 3}),
    [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// ---- Exact paths with scripted draws ----

class ScriptedStage : public ::testing::Test {
protected:
    QuestionSet set;
    // Question 1 is the slot these tests read.
    void SetUp() override { set.QuestionIndex = 1; }
};

TEST_F(ScriptedStage, AdditionRedrawsAnOverflowingSum) {
    // 0.9 gives a = 91111 and b = 90111: the sum is too large, so both are
    // drawn again; 0 and 0 give 11111 + 1111.
    ScriptedRandom r({0.9, 0.9, 0.0, 0.0});
    GenerateLongAddition1(set, 1, r);
    // Exactly the four scripted values were used, which is one redraw of both operands.
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(set.QuestionText[1], "11111 ＋ 1111");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(12222));
}

TEST_F(ScriptedStage, RepeatGuardRedrawsThePreviousQuestionAlsoFromAnotherStageOrSet) {
    // The previous question (stage 3, earlier set) was 11111 and 1111.
    set.PreviousOperand[1] = 11111;
    set.PreviousOperand[2] = 1111;
    // PreviousOperand is set before ResetQuestionSet and the redraw still happens, so the reset
    // keeps the guard.
    ResetQuestionSet(set);
    ScriptedRandom r({0.0, 0.0, 0.0, 0.5});
    set.QuestionIndex = 1;
    // Goes through GenerateQuestion for stage 1 rather than calling the stage generator directly.
    GenerateQuestion(set, 1, r);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(set.QuestionOperand[1][1], Decimal(11111));
    // The redraw gives b = 1111 + floor(0.5 × 98889) = 50555 while a stays 11111, since one
    // differing key is enough.
    EXPECT_EQ(set.QuestionOperand[2][1], Decimal(50555));
    EXPECT_EQ(set.PreviousOperand[2], Decimal(50555));
}

TEST_F(ScriptedStage, SubtractionKeepsAFiveDigitDifference) {
    // 0.1 and 0.1: 19999 − 11000 = 8999 is too small; 0.9 and 0.0 give 91111 − 1111.
    ScriptedRandom r({0.1, 0.1, 0.9, 0.0});
    GenerateLongSubtraction(set, 1, r);
    EXPECT_EQ(set.QuestionText[1], "91111 － 1111");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(90000));
    // The operator code is the ASCII "-", while the text shows "－".
    EXPECT_EQ(set.QuestionOperator[1][1], "-");
}

TEST_F(ScriptedStage, LargestProductOfStage9FitsNineCharacters) {
    // m = 899, p = 100, n = 99, q = 100.
    const double last = 0.99999;
    // The draws alternate between a value and the ×10 or ×100 choice, giving m, p, n and q in that
    // order.
    ScriptedRandom r({last, 0.5, last, 0.5});
    GenerateMultiplyTrailingZeros2(set, 1, r);
    EXPECT_EQ(set.QuestionText[1], "89900 × 9900");
    // 890010000 has nine characters, the most the answer field takes.
    EXPECT_EQ(set.CorrectAnswer[1][1].text(), "890010000");
}

TEST_F(ScriptedStage, Stage8EitherTwoRoundNumbersOrTimesHundred) {
    // Coin below ½: two numbers d × 10^k; d = 2 + floor(0.4 × 8) = 5, ×100; d = 9, ×10.
    ScriptedRandom r({0.1, 0.4, 0.7, 0.99, 0.2});
    GenerateMultiplyTrailingZeros1(set, 1, r);
    EXPECT_EQ(set.QuestionText[1], "500 × 90");
    // Coin at ½: (11 + floor(0.5 × 89)) × 10 = 550, times 100.
    ScriptedRandom s({0.5, 0.5});
    // A second source and question 2, so question 1's result stays in its slot.
    set.QuestionIndex = 2;
    GenerateMultiplyTrailingZeros1(set, 2, s);
    EXPECT_EQ(set.QuestionText[2], "550 × 100");
    EXPECT_EQ(set.CorrectAnswer[1][2], Decimal(55000));
}

TEST_F(ScriptedStage, Stage11RoundsTheDividendDownToAMultiple) {
    // c = 11 + floor(0.3 × 89) = 37; t = 100 + floor(0.2 × 900) = 280: q = 7 < 10, again.
    // c = 37; t = 1000 + floor(0.5 × 9000) = 5500: q = 148, a = 5476.
    ScriptedRandom r({0.3, 0.1, 0.2, 0.3, 0.6, 0.5});
    GenerateExactDivision(set, 1, r);
    EXPECT_EQ(set.QuestionText[1], "5476 ÷ 37");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(148));
    EXPECT_EQ(set.ExplanationText[1], "商をもとめなさい。");
}

TEST_F(ScriptedStage, RemainderStageWritesQuotientAndRemainder) {
    // c = 11 + floor(0.3 × 89) = 37; coin 0.1 → 10000 + floor(0.5 × 90000) = 55000.
    ScriptedRandom r({0.3, 0.1, 0.5});
    GenerateDivisionWithRemainder1(set, 1, r);
    EXPECT_EQ(set.QuestionText[1], "55000 ÷ 37");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(1486));
    EXPECT_EQ(set.CorrectRemainder[1], Decimal(18));
    EXPECT_TRUE(set.HasRemainder[1]);
}

TEST_F(ScriptedStage, Stage17SmallestAndLargest) {
    // d = 2, ×10; k = 2, place 1: 40 ÷ 20 = 2.
    ScriptedRandom small({0.0, 0.0, 0.0, 0.0});
    GenerateDivideTrailingZeros1(set, 1, small);
    EXPECT_EQ(set.QuestionText[1], "40 ÷ 20");
    EXPECT_EQ(set.CorrectAnswer[1][1], Decimal(2));
    // d = 9, ×100; k = 9, place 3: 810000 ÷ 900 = 900.
    ScriptedRandom large({0.99, 0.99, 0.99, 0.99});
    // Question 2 keeps the first result in slot 1.
    set.QuestionIndex = 2;
    GenerateDivideTrailingZeros1(set, 2, large);
    EXPECT_EQ(set.QuestionText[2], "810000 ÷ 900");
    EXPECT_EQ(set.CorrectAnswer[1][2], Decimal(900));
}

}  // namespace
}  // namespace tolvan
