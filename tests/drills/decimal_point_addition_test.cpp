// Moving the decimal point (stages 21, 22, mixed in 23) and decimal addition
// and subtraction (stages 24, 25): properties over many seeded questions and
// exact paths with scripted draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drills/decimal_check_support.h"
#include "drills/generators/generate_question.h"
#include "drills/generator_test_support.h"
#include "core/state/question_set.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// The instruction line that HasNumberLayout expects. Stages 21, 24 and 25 use kCalculate, and
// stage 22 uses kQuotient.
constexpr const char* kCalculate = "計算をしなさい。";
constexpr const char* kQuotient = "商をもとめなさい。";

// The comparison is between Exact values, so only an exact 10, 100 or 1000 passes. A divisor or
// factor of 1 or 10000 fails.
bool IsTenHundredOrThousand(const Exact& p) {
    return p == Exact::whole(10) || p == Exact::whole(100) || p == Exact::whole(1000);
}

// Reading the first operand in thousandths must give 1 to 8999, so the operand runs from 0.001 to
// 8.999. For example, 1.25 reads as 1250. The ASSERTs return from this check early, because k is
// dereferenced afterwards.
void CheckStage21(const GeneratedQuestion& q) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " × ", n));
    auto k = n.left.unitsAt(3);
    ASSERT_TRUE(k) << "more than three decimals";
    EXPECT_TRUE(In(*k, 1, 8999)) << *k;
    EXPECT_TRUE(IsTenHundredOrThousand(n.right));
    EXPECT_EQ(ReadField(q.answer()), n.left * n.right);
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, "×", false));
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Here the quotient is the drawn number, not the dividend. A quotient of 1001 to 9999 thousandths
// is 1.001 to 9.999, with one digit before the point. The dividend is checked as quotient ×
// divisor, for example 1.234 × 1000 = 1234.
void CheckStage22(const GeneratedQuestion& q) {
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, " ÷ ", n));
    EXPECT_TRUE(IsTenHundredOrThousand(n.right));
    Exact quotient = ReadField(q.answer());
    auto k = quotient.unitsAt(3);
    ASSERT_TRUE(k) << "quotient with more than three decimals";
    EXPECT_TRUE(In(*k, 1001, 9999)) << "one digit before the point";
    EXPECT_EQ(n.left, quotient * n.right);
    EXPECT_TRUE(HasNumberLayout(q, kQuotient, "÷", false));
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

void CheckStage24(const GeneratedQuestion& q) {
    // The operation comes from operator slot 1 of this question. The separator and the expected
    // sign are both chosen from it.
    bool addition = q.set.QuestionOperator[1][q.i] == "+";
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, addition ? " + " : " - ", n));
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, addition ? "+" : "-", false));
    // Each operand in hundredths splits into a whole part and two decimals. For example, 5.75
    // gives 575, which splits into c = 5 and e = 75.
    auto a = n.left.unitsAt(2), b = n.right.unitsAt(2);
    ASSERT_TRUE(a && b) << "more than two decimals";
    int c = static_cast<int>(*a / 100), e = static_cast<int>(*a % 100);
    int d = static_cast<int>(*b / 100), f = static_cast<int>(*b % 100);
    EXPECT_TRUE(In(c, 1, 9)) << c;
    // The whole parts add to at most 9, except that c = 9 forces d = 1, giving 10. Both decimal
    // parts fall in 10 to 98, so a carry can happen.
    if (addition) {
        if (c == 9)
            EXPECT_EQ(d, 1);
        else
            EXPECT_TRUE(In(d, 1, 9 - c)) << c << " + " << d;
        EXPECT_TRUE(In(e, 10, 98)) << e;
        EXPECT_TRUE(In(f, 10, 98)) << f;
        EXPECT_EQ(ReadField(q.answer()), n.left + n.right);
    } else {
        // The condition d < c keeps the whole part of the difference positive. The condition f ≤ e
        // means no borrow. For 5.75 - 2.25, the difference 3.50 reads as 350, and 350 % 100 = 50 =
        // 75 - 25.
        EXPECT_TRUE(In(d, 0, c - 1)) << c << " - " << d;
        EXPECT_TRUE(In(e, 12, 99)) << e;
        EXPECT_TRUE(In(f, 11, e)) << f;
        Exact difference = ReadField(q.answer());
        EXPECT_EQ(difference, n.left - n.right);
        // No borrowing: the decimals subtract on their own.
        EXPECT_EQ(*difference.unitsAt(2) % 100, e - f);
    }
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// The decimal part numbers that can give these decimals (in thousandths):
// w / 100 for a two-place number w, w / 1000 for a three-place one.
std::vector<int> PartNumbersFor(int thousandths) {
    // For example, 540 thousandths gives {54, 540}, and 125 gives {125}. A value of 50 gives
    // nothing, because 5 is below 10 and 50 is below 100.
    std::vector<int> w;
    if (thousandths % 10 == 0 && In(thousandths / 10, 10, 99)) w.push_back(thousandths / 10);
    if (In(thousandths, 100, 999)) w.push_back(thousandths);
    return w;
}

// A two-place part comes from 10 to 99 and a three-place part from 100 to 899. So .950 can only
// come from the two-place 95.
bool IsDrawnPartNumber(int w) { return In(w, 10, 99) || In(w, 100, 899); }

// Whole part and decimal part (thousandths) of a number with at most three decimals.
std::pair<int, int> WholeAndThousandths(const Exact& x) {
    // unitsAt(3) is empty when there are more than three decimals. The failure is recorded without
    // returning from the caller. The {0, 0} result then also fails the caller's range checks.
    auto t = x.unitsAt(3);
    if (!t) {
        ADD_FAILURE() << x.str() << " has more than three decimals";
        return {0, 0};
    }
    // For example, 12.125 reads as 12125, which splits into {12, 125}.
    return {static_cast<int>(*t / 1000), static_cast<int>(*t % 1000)};
}

void CheckStage25(const GeneratedQuestion& q) {
    bool addition = q.set.QuestionOperator[1][q.i] == "+";
    TwoNumbers n;
    ASSERT_TRUE(ReadTwoNumbers(q, addition ? " + " : " - ", n));
    EXPECT_TRUE(HasNumberLayout(q, kCalculate, addition ? "+" : "-", false));
    auto [d, fracA] = WholeAndThousandths(n.left);
    auto [e, fracB] = WholeAndThousandths(n.right);
    std::vector<int> f = PartNumbersFor(fracA);
    // The first decimals must come from a part number that could really be drawn. The filtered
    // list f is kept because the subtraction branch reuses it.
    std::erase_if(f, [](int w) { return !IsDrawnPartNumber(w); });
    EXPECT_FALSE(f.empty()) << "first decimals ." << fracA;
    if (addition) {
        // The whole parts add to at most 99. From d = 89 up, 89 - d leaves no room, so e is forced
        // to 1. For example, 90 + 1 = 91.
        EXPECT_TRUE(In(d, 10, 98)) << d;
        if (d >= 89)
            EXPECT_EQ(e, 1);
        else
            EXPECT_TRUE(In(e, 1, 89 - d)) << d << " + " << e;
        EXPECT_LE(d + e, 99);
        std::vector<int> g = PartNumbersFor(fracB);
        EXPECT_TRUE(std::any_of(g.begin(), g.end(), IsDrawnPartNumber)) << "second decimals ." << fracB;
        EXPECT_EQ(ReadField(q.answer()), n.left + n.right);
    } else {
        // The second decimals h may run up to w + 9, so they can exceed the first decimals and
        // force a borrow. For example, in 30.25 - 12.31, 250 gives f = {25, 250} and 310 gives
        // {31, 310}. Since 31 ≤ 34, the pair fits.
        EXPECT_TRUE(In(d, 11, 99)) << d;
        EXPECT_TRUE(In(e, 10, d - 1)) << e;
        // h from 10 to f + 9 for some f that gives the first decimals.
        bool fits = false;
        for (int h : PartNumbersFor(fracB))
            for (int w : f) fits = fits || In(h, 10, w + 9);
        EXPECT_TRUE(fits) << "second decimals ." << fracB << " against ." << fracA;
        Exact difference = ReadField(q.answer());
        EXPECT_EQ(difference, n.left - n.right);
        EXPECT_GT(difference, Exact::whole(0));
    }
    EXPECT_TRUE(FitsAnswerFields(q));
    ExpectKeysAreOperands(q);
}

// Stage 23 is not listed here, because it is checked as a mix of the first two entries.
const std::vector<StageCheck> kStages = {
    {21, CheckStage21},
    {22, CheckStage22},
    {24, CheckStage24},
    {25, CheckStage25},
};

class DecimalPointStages : public ::testing::TestWithParam<StageCheck> {};

TEST_P(DecimalPointStages, EveryQuestionKeepsTheRules) {
    // The seed is 2100 plus the stage, so each stage gets its own reproducible run of questions.
    ForEachQuestion(GetParam().stage, kPropertyQuestions, 2100 + GetParam().stage, GetParam().check);
}

INSTANTIATE_TEST_SUITE_P(Stages, DecimalPointStages, ::testing::ValuesIn(kStages));

// Stages 24 and 25 draw their operation once, before the redraw loop; their
// guard is checked along a scripted path below.
TEST(DecimalPointStages21And22, RepeatedDrawsAreRejectedAndDrawnAgain) {
    for (int stage : {21, 22})
        for (std::uint64_t seed = 1; seed <= 20; ++seed) ExpectGuardRedrawsFromStart(stage, seed);
}

TEST(DecimalPointMixedStage, Stage23MixesStages21And22) {
    // Entries kStages[0] and kStages[1] are the checks for stages 21 and 22.
    CheckMixedStage(23, {kStages[0], kStages[1]}, kPropertyQuestions, 23);
}

// Additions and subtractions each about half; only stage 25 borrows.
TEST(DecimalAdditionStages, OperationsAreEvenAndOnlyStage25Borrows) {
    for (int stage : {24, 25}) {
        int additions = 0;
        int borrows = 0;
        // An addition returns before any operand is read. A subtraction counts as a borrow when
        // the first operand's thousandths are fewer than the second's.
        ForEachQuestion(stage, kPropertyQuestions, 77, [&](const GeneratedQuestion& q) {
            if (q.set.QuestionOperator[1][q.i] == "+") {
                ++additions;
                return;
            }
            auto a = ReadField(q.operand(1)).unitsAt(3), b = ReadField(q.operand(2)).unitsAt(3);
            if (a && b && *a % 1000 < *b % 1000) ++borrows;
        });
        // The addition count must lie within 5% of the total on either side of half.
        EXPECT_NEAR(additions, kPropertyQuestions / 2, kPropertyQuestions / 20) << "stage " << stage;
        if (stage == 24)
            EXPECT_EQ(borrows, 0);
        else
            EXPECT_GT(borrows, kPropertyQuestions / 20);
    }
}

// The draws are consumed in order by the generator. The answer is compared as text, so a dropped
// trailing zero matters.
struct ScriptedCase {
    const char* name;
    int stage;
    std::vector<double> draws;
    std::string text;
    std::string answer;
};

TEST(DecimalPointScripted, DrawsGiveTheExactQuestion) {
    const std::vector<ScriptedCase> cases = {
        {"a whole first operand", 21, {DrawFor(3000, 1, 8999), DrawFor(2, 1, 3)}, "3 × 100", "300"},
        {"the smallest answer", 21, {DrawFor(1, 1, 8999), DrawFor(1, 1, 3)}, "0.001 × 10", "0.01"},
        {"trailing zeros dropped", 21, {DrawFor(1250, 1, 8999), DrawFor(3, 1, 3)}, "1.25 × 1000", "1250"},
        {"division by 1000", 22, {DrawFor(3, 1, 3), DrawFor(1234, 1001, 9999)}, "1234 ÷ 1000", "1.234"},
        {"dividend without trailing zero", 22, {DrawFor(1, 1, 3), DrawFor(2050, 1001, 9999)}, "20.5 ÷ 10", "2.05"},
        // c = 9 adds 1 without a draw for d.
        {"stage 24 addition after 9", 24,
         {kHalfYes, DrawFor(9, 1, 9), DrawFor(98, 10, 98), DrawFor(35, 10, 98)}, "9.98 + 1.35", "11.33"},
        {"stage 24 subtraction", 24,
         {kHalfNo, DrawFor(5, 1, 9), DrawFor(2, 0, 4), DrawFor(75, 12, 99), DrawFor(25, 11, 75)}, "5.75 - 2.25",
         "3.5"},
        // d = 90 adds 1 without a draw for e; 540 is the decimal .540.
        {"stage 25 addition after 89", 25,
         {kHalfYes, DrawFor(90, 10, 98), kHalfNo, DrawFor(540, 10, 899), kHalfYes, DrawFor(98, 10, 98)},
         "90.54 + 1.98", "92.52"},
        {"stage 25 addition of three places", 25,
         {kHalfYes, DrawFor(12, 10, 98), DrawFor(40, 1, 77), kHalfNo, DrawFor(125, 10, 899), kHalfNo,
          DrawFor(87, 10, 899)},
         "12.125 + 40.87", "52.995"},
        {"stage 25 subtraction that borrows", 25,
         {kHalfNo, DrawFor(30, 11, 99), DrawFor(12, 10, 29), kHalfYes, DrawFor(25, 10, 98), DrawFor(31, 10, 34)},
         "30.25 - 12.31", "17.94"},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only question 1 of the scripted set is checked.
        QuestionSet set = Scripted(c.stage, c.draws);
        EXPECT_EQ(set.QuestionText[1], c.text);
        EXPECT_EQ(set.CorrectAnswer[1][1].text(), c.answer);
        EXPECT_EQ(set.QuestionStage[1], c.stage);
    }
}

// A redraw after the repeat guard keeps the operation of the question.
TEST(DecimalAdditionStages, RedrawKeepsTheOperation) {
    // The previous operands 5.75 and 2.25 match the first attempt exactly, so the repeat guard
    // rejects that attempt. kHalfNo appears once, ahead of both attempts, so the second attempt
    // can only stay a subtraction.
    QuestionSet set;
    set.QuestionIndex = 1;
    set.PreviousOperand[1] = Decimal::fromScaled(575, 2);
    set.PreviousOperand[2] = Decimal::fromScaled(225, 2);
    std::vector<double> attempt = {DrawFor(5, 1, 9), DrawFor(2, 0, 4), DrawFor(75, 12, 99), DrawFor(25, 11, 75)};
    std::vector<double> draws = {kHalfNo};
    draws.insert(draws.end(), attempt.begin(), attempt.end());
    // The second attempt: 6.50 - 0.11.
    for (double r : {DrawFor(6, 1, 9), DrawFor(0, 0, 5), DrawFor(50, 12, 99), DrawFor(11, 11, 50)}) draws.push_back(r);
    ScriptedRandom random(draws);
    GenerateQuestion(set, 24, random);
    // No draws are left over, which shows the operation was not drawn a second time.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(set.QuestionText[1], "6.5 - 0.11");
    EXPECT_EQ(set.CorrectAnswer[1][1].text(), "6.39");
    // The previous operand is updated to the accepted 6.5, stored as 65 at scale 1.
    EXPECT_EQ(set.PreviousOperand[1], Decimal::fromScaled(65, 1));
}

}  // namespace
}  // namespace tolvan
