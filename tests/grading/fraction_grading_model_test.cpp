/*
 * Tests FractionGradingModel on a stage-65 set of ten fraction questions. The fixture builds the
 * model on a FakeWorld, and fillSet writes kSet into the question arrays: operand wholes in
 * OperandWholePart, numerators in the even QuestionOperand slots and denominators in the odd ones,
 * and the answer's whole part in CorrectRemainder and UserRemainder. Calling start opens the model
 * and presses Next, and after that each tick grades one question into a five-row table that
 * scrolls up once it is full. The tests check the marks, which stacked parts show, the icons and
 * score, and the shared ending: its dialogs, result record and next screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "grading/fraction_grading_model.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// W + N/D as the question set keeps a fraction; {0, 0, 0} for an absent
// operand, {W, 0, 0} for a whole number.
struct Mixed {
    // All three parts zero means an absent operand, and a zero numerator and denominator mean a
    // whole number, so no kSet entry may use those as a real fraction.
    int whole = 0, numerator = 0, denominator = 0;
};

struct FractionQuestion {
    // Slot k-1 is operand k, which fillSet writes to OperandWholePart[k], QuestionOperand[2k]
    // (numerator) and QuestionOperand[2k-1] (denominator).
    std::array<Mixed, 3> operands;
    // An empty string marks an absent operator, as in the reduction question 8.
    std::array<const char*, 2> operators;
    Mixed answer;
};

// Ten questions as the fraction generators write them.
const FractionQuestion kSet[10] = {
    {{{{0, 1, 2}, {0, 1, 3}, {}}}, {" + ", ""}, {0, 5, 6}},
    {{{{0, 2, 3}, {0, 1, 2}, {}}}, {" + ", ""}, {1, 1, 6}},
    {{{{1, 1, 4}, {2, 1, 3}, {}}}, {" + ", ""}, {3, 7, 12}},
    {{{{0, 1, 2}, {0, 1, 3}, {0, 1, 6}}}, {" + ", " + "}, {1, 0, 0}},
    {{{{0, 3, 4}, {0, 1, 3}, {}}}, {" - ", ""}, {0, 5, 12}},
    {{{{5, 2, 3}, {2, 1, 2}, {}}}, {" - ", ""}, {3, 1, 6}},
    {{{{2, 1, 2}, {1, 1, 3}, {0, 3, 4}}}, {" + ", " - "}, {3, 1, 12}},
    {{{{0, 6, 60}, {}, {}}}, {"", ""}, {0, 1, 10}},
    {{{{0, 3, 5}, {0, 1, 4}, {}}}, {" + ", ""}, {0, 17, 20}},
    {{{{4, 1, 3}, {1, 1, 2}, {0, 1, 4}}}, {" - ", " - "}, {2, 7, 12}},
};

class FractionGradingTest : public ::testing::Test {
protected:
    // The mode defaults to Practice. Stage 65 is fixed here, and the ending tests also expect it
    // in their records.
    explicit FractionGradingTest(PlayMode mode = PlayMode::Practice) : grading{world.state, world.services, {65, mode}} {}

    FakeWorld world;
    FractionGradingModel grading;

    // Every question of kSet answered right; `answered` of them answered.
    void fillSet(int answered = 10) {
        // Each question is typed right; questions past `answered` get an all-zero typed answer,
        // which the tests treat as unanswered.
        QuestionSet& set = world.state.Questions;
        for (int i = 1; i <= 10; ++i) {
            const auto q = static_cast<std::size_t>(i);
            const FractionQuestion& f = kSet[q - 1];
            for (std::size_t k = 1; k <= 3; ++k) {
                set.OperandWholePart[k][q] = static_cast<std::int16_t>(f.operands[k - 1].whole);
                set.QuestionOperand[2 * k][q] = f.operands[k - 1].numerator;
                set.QuestionOperand[2 * k - 1][q] = f.operands[k - 1].denominator;
            }
            set.QuestionOperator[1][q] = f.operators[0];
            set.QuestionOperator[2][q] = f.operators[1];
            // The fraction answer kind is 2, against kind 1 for the integer sets in
            // grading_model_test.
            set.AnswerKind[q] = 2;
            setCorrect(i, f.answer);
            // Typing right here lets a test then call type for chosen questions to make only those
            // wrong.
            type(i, i <= answered ? f.answer : Mixed{});
            set.AnswerOk[q] = 0;   // as a new set starts
        }
        // 200 elapsed seconds shows as 3 minutes 20 seconds, and every result record expects it.
        world.state.AnsweredCount = static_cast<std::int16_t>(answered);
        world.state.ElapsedSeconds = 200;
    }
    void setCorrect(int i, Mixed m) {
        QuestionSet& set = world.state.Questions;
        const auto q = static_cast<std::size_t>(i);
        // The answer's whole part goes in the remainder field, the numerator in slot 2 and the
        // denominator in slot 1.
        set.CorrectRemainder[q] = m.whole;
        set.CorrectAnswer[2][q] = m.numerator;
        set.CorrectAnswer[1][q] = m.denominator;
    }
    void type(int i, Mixed m) {
        QuestionSet& set = world.state.Questions;
        const auto q = static_cast<std::size_t>(i);
        set.UserRemainder[q] = m.whole;
        set.UserAnswer[2][q] = m.numerator;
        set.UserAnswer[1][q] = m.denominator;
    }
    void start() {
        // Open and then Next start the timer, so each later tick grades the next question.
        grading.open();
        grading.pressNext();
    }
    void ticks(int n) {
        for (int t = 0; t < n; ++t) grading.tick();
    }
    // Row r counts from the top of the five-row table. While five or fewer questions are graded,
    // question n sits in row n-1.
    const FractionRow& row(int r) const { return grading.view().rows[static_cast<std::size_t>(r)]; }
};

TEST_F(FractionGradingTest, OpeningShowsAnEmptyTableAndTheTimeUsed) {
    fillSet();
    grading.open();
    for (const FractionRow& r : grading.view().rows) EXPECT_EQ(r, FractionRow{});
    // 200 seconds from fillSet gives 3 minutes and 20 seconds.
    EXPECT_EQ(grading.view().minutes, "3");
    EXPECT_EQ(grading.view().seconds, "20");
    EXPECT_EQ(grading.view().next, (ControlFlags{true, true}));
    // The timer stays stopped until Next is pressed; its interval is 1000.
    EXPECT_EQ(grading.timer(), (TimerState{false, 1000}));
}

TEST_F(FractionGradingTest, AfterTheSeventhQuestionRowsHoldQuestionsThreeToSeven) {
    fillSet();
    // Questions 3 and 5 are made wrong: 3 5/12 against 3 7/12, and 7/12 against 5/12.
    type(3, {3, 5, 12});
    type(5, {0, 7, 12});
    start();
    ticks(3);
    // After three ticks question 3 is the newest row, row 2. It is copied so the test can check
    // that scrolling leaves it unchanged.
    const FractionRow thirdWhenNew = row(2);
    // Seven graded questions fill the table with questions 3 to 7, with question 7 in row 4.
    ticks(4);

    for (int r = 0; r < 5; ++r) EXPECT_EQ(row(r).number, std::to_string(r + 3)) << r;
    const std::vector<std::pair<std::string, MarkColour>> marks = {
        {"×", kWrongMarkColour}, {"○", kRightMarkColour}, {"×", kWrongMarkColour},
        {"○", kRightMarkColour}, {"○", kRightMarkColour}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(row(r).mark, marks[static_cast<std::size_t>(r)].first) << r;
        EXPECT_EQ(row(r).markColour, marks[static_cast<std::size_t>(r)].second) << r;
    }
    EXPECT_EQ(kWrongMarkColour, (MarkColour{0, 255, 255}));
    EXPECT_EQ(kRightMarkColour, (MarkColour{255, 255, 255}));

    // Question 7 in full: 2 1/2 + 1 1/3 - 3/4 = 3 1/12.
    const FractionRow seventh{"7",
                              {{{"2", "1", "2", true, true}, {"1", "1", "3", true, true}, {"0", "3", "4", false, true}}},
                              {" + ", " - "},
                              {"3", "1", "12", true, true},
                              {"3", "1", "12", true, true},
                              "○",
                              kRightMarkColour};
    EXPECT_EQ(row(4), seventh);
    // Moving up two rows kept question 3 as it was shown.
    EXPECT_EQ(row(0), thirdWhenNew);
    // The typed wrong answer stays shown after the row moves up.
    EXPECT_EQ(row(0).answer, (StackedNumber{"3", "5", "12", true, true}));

    using I = ScoreIcon;
    // The five right answers fill icons from the left and the two wrong from the right, leaving
    // the middle three empty.
    EXPECT_EQ(grading.view().icons, (std::array<I, 10>{I::Right, I::Right, I::Right, I::Right, I::Right, I::None,
                                                       I::None, I::None, I::Wrong, I::Wrong}));
    // Five right answers out of the seven graded score 50.
    EXPECT_EQ(grading.view().score, "50");
    // AnswerOk is written as each question is graded: 0 for question 3, which was wrong, and 1 for
    // question 7.
    EXPECT_EQ(world.state.Questions.AnswerOk[3], 0);
    EXPECT_EQ(world.state.Questions.AnswerOk[7], 1);
}

TEST_F(FractionGradingTest, AbsentOperandsAndOperatorsShowNothing) {
    fillSet();
    start();
    // After eight ticks question 8 (6/60) is the bottom row, row 4.
    ticks(8);
    // 6/60 to reduce: one operand, no operators.
    EXPECT_EQ(row(4).operands[0], (StackedNumber{"0", "6", "60", false, true}));
    EXPECT_EQ(row(4).operands[1], (StackedNumber{"0", "0", "0", false, false}));
    EXPECT_EQ(row(4).operands[2], (StackedNumber{"0", "0", "0", false, false}));
    EXPECT_EQ(row(4).operators, (std::array<std::string, 2>{"", ""}));
    // Once moved up, an absent operand stays hidden.
    ticks(1);
    EXPECT_EQ(row(3).operands[1], (StackedNumber{"0", "0", "0", false, false}));
}

// Which parts of a stacked answer show.
struct Shown {
    // Which of the whole part and the fraction part of a stacked number are visible.
    bool whole, fraction;
};

struct AnswerCase {
    const char* name;
    Mixed correct;
    Mixed typed;
    const char* mark;
    Shown correctShown;   // new and moved alike
    Shown typedNew;       // while the row is the one just graded
    Shown typedMoved;     // once the row has moved up
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class FractionAnswerTest : public FractionGradingTest, public ::testing::WithParamInterface<AnswerCase> {};

// The case's answers go into question 2: row 1 after the second tick, row 0
// after the sixth.
TEST_P(FractionAnswerTest, MarkAndWhatShowsNewAndMovedUp) {
    // Each case sets its own correct and typed answers on question 2 after fillSet, replacing what
    // fillSet wrote there.
    const AnswerCase& c = GetParam();
    fillSet();
    setCorrect(2, c.correct);
    type(2, c.typed);
    start();
    const auto expectShown = [](const StackedNumber& n, Shown s, const char* what) {
        EXPECT_EQ(n.wholeShown, s.whole) << what;
        EXPECT_EQ(n.fractionShown, s.fraction) << what;
    };
    ticks(2);
    const FractionRow& fresh = row(1);
    EXPECT_EQ(fresh.mark, c.mark);
    // AnswerOk is 1 exactly when the mark is ○.
    EXPECT_EQ(world.state.Questions.AnswerOk[2], std::string(c.mark) == "○" ? 1 : 0);
    // The correct answer keeps its digit text even for hidden parts; only the shown flags change.
    EXPECT_EQ(fresh.correct, (StackedNumber{std::to_string(c.correct.whole), std::to_string(c.correct.numerator),
                                            std::to_string(c.correct.denominator), c.correctShown.whole,
                                            c.correctShown.fraction}));
    EXPECT_EQ(fresh.answer.whole, std::to_string(c.typed.whole));
    EXPECT_EQ(fresh.answer.numerator, std::to_string(c.typed.numerator));
    EXPECT_EQ(fresh.answer.denominator, std::to_string(c.typed.denominator));
    expectShown(fresh.answer, c.typedNew, "new");
    ticks(4);
    ASSERT_EQ(row(0).number, "2");
    expectShown(row(0).correct, c.correctShown, "correct, moved");
    expectShown(row(0).answer, c.typedMoved, "typed, moved");
    // The typed denominator text stays as typed even where the fraction is hidden.
    EXPECT_EQ(row(0).answer.denominator, std::to_string(c.typed.denominator));
}

INSTANTIATE_TEST_SUITE_P(Answers, FractionAnswerTest, ::testing::Values(
    AnswerCase{"MixedNumberRight", {1, 1, 6}, {1, 1, 6}, "○", {true, true}, {true, true}, {true, true}},
    AnswerCase{"ProperFractionRight", {0, 5, 6}, {0, 5, 6}, "○", {false, true}, {false, true}, {false, true}},
    AnswerCase{"ImproperFractionOfTheRightValue", {1, 1, 6}, {0, 7, 6}, "×", {true, true}, {false, true},
               {false, true}},
    AnswerCase{"UnreducedFraction", {0, 1, 2}, {0, 2, 4}, "×", {false, true}, {false, true}, {false, true}},
    AnswerCase{"WholeNumberAnswerShowsOnlyItsWholePart", {1, 0, 0}, {1, 0, 0}, "○", {true, false}, {true, false},
               {true, false}},
    AnswerCase{"PupilKeyedOnlyAWholeNumber", {1, 1, 6}, {2, 0, 0}, "×", {true, true}, {true, false},
               {true, false}},
    AnswerCase{"ZeroOverFiveShowsOnlyWhileNew", {1, 0, 0}, {1, 0, 5}, "×", {true, false}, {true, true},
               {true, false}},
    // The fraction of a new row shows by its denominator, of a moved one by
    // its numerator.
    AnswerCase{"NumeratorWithoutDenominatorShowsOnlyOnceMoved", {0, 1, 2}, {0, 1, 0}, "×", {false, true},
               {false, false}, {false, true}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(FractionGradingTest, UnansweredQuestionsAreNotShownAndCountAsWrong) {
    // Each pass builds its own model on the shared world, so the navigator requests left by the
    // previous pass are cleared first.
    for (int answered : {0, 3, 7}) {
        SCOPED_TRACE(answered);
        world.navigator.requests.clear();
        FractionGradingModel model(world.state, world.services, FinishedSet{65, PlayMode::Practice});
        fillSet(answered);
        model.open();
        model.pressNext();
        // Eleven ticks are enough to grade all ten questions and leave.
        for (int t = 0; t < 11 && !model.hasLeft(); ++t) model.tick();
        ASSERT_TRUE(model.hasLeft());
        // The last answered questions, then empty rows.
        const int first = std::max(1, answered - 4);
        for (int r = 0; r < 5; ++r) {
            const FractionRow& shown = model.view().rows[static_cast<std::size_t>(r)];
            if (first + r <= answered) {
                EXPECT_EQ(shown.number, std::to_string(first + r));
            } else {
                EXPECT_EQ(shown, FractionRow{}) << r;
            }
        }
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(world.state.Questions.AnswerOk[static_cast<std::size_t>(i)], i <= answered ? 1 : 0) << i;
        // fillSet types every answered question right, so the correct count and a score of 10 per
        // question follow from `answered` alone.
        EXPECT_EQ(world.state.CorrectCount, answered);
        EXPECT_EQ(model.view().score, std::to_string(10 * answered));
        // All three passes have at least three questions unanswered, and each returns to the
        // stage-65 drill with the last flag true.
        EXPECT_EQ(world.navigator.requests,
                  (std::vector<ScreenRequest>{DrillRequest{65, PlayMode::Practice, true}}));
    }
}

struct FractionEndingCase {
    const char* name;
    int wrong;   // how many of the ten are answered wrong
    PlayMode mode;
    std::vector<std::string> messages;
    // The record's Passed field is compared with this value directly, so a pass is stored as -1.
    int recorded;   // -1 passed, 0 failed, 1 nothing recorded
    ScreenRequest next;
    friend void PrintTo(const FractionEndingCase& c, std::ostream* os) { *os << c.name; }
};

class FractionGradingEndingTest : public FractionGradingTest,
                                  public ::testing::WithParamInterface<FractionEndingCase> {
protected:
    // GetParam is read in the constructor because the fixture builds the model with the mode
    // before the test body runs.
    FractionGradingEndingTest() : FractionGradingTest(GetParam().mode) {}
};

TEST_P(FractionGradingEndingTest, GoesThroughTheSharedEnding) {
    const FractionEndingCase& c = GetParam();
    fillSet();
    // A typed 9 9/9 never matches a kSet answer, so questions 1 to `wrong` are wrong.
    for (int i = 1; i <= c.wrong; ++i) type(i, {9, 9, 9});
    start();
    ticks(11);
    EXPECT_TRUE(grading.hasLeft());
    EXPECT_EQ(world.state.CorrectCount, 10 - c.wrong);
    EXPECT_EQ(world.dialogs.shown, c.messages);
    EXPECT_EQ(world.navigator.requests, (std::vector<ScreenRequest>{c.next}));
    const std::vector<ResultRecord> records = world.results();
    if (c.recorded == 1) {
        EXPECT_TRUE(records.empty());
    } else {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Passed, c.recorded);
        EXPECT_EQ(records[0].Stage, 65);
        EXPECT_EQ(records[0].Correct, 10 - c.wrong);
        // The record takes its seconds from the 200 that fillSet sets.
        EXPECT_EQ(records[0].Seconds, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, FractionGradingEndingTest, ::testing::Values(
    FractionEndingCase{"FailedExamIsRecordedAndReviewed", 3, PlayMode::Exam, {"80点より悪いので、不合格です。"}, 0,
                       DrillRequest{65, PlayMode::Exam, true}},
    FractionEndingCase{"PassWithWrongAnswersIsReviewedFirst", 2, PlayMode::Practice,
                       {"おめでとう！　合格です。", "さあ、復習をしましょう。"}, 1,
                       DrillRequest{65, PlayMode::Practice, true}},
    FractionEndingCase{"AllRightExamFliesOn", 0, PlayMode::Exam, {"やった！　全問正解だ！"}, -1,
                       MapRequest{MapMode::AfterPass}}),
    [](const ::testing::TestParamInfo<FractionEndingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
