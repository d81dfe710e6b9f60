/*
 * Tests GradingModel on stage-12 sets of integer quotients with remainders, and also
 * AnswerCellText, which formats an answer cell. The fixture fills world.state with ten questions
 * from a right/wrong pattern and opens the model. Pressing Next starts a 1000 ms timer, and each
 * tick grades one question, filling its cells, mark, sound, score icon and score. After the last
 * answered question, the ending records CorrectCount, shows dialogs, writes or skips a result
 * record and requests the next screen, depending on the score, the pass mark, the mode and whether
 * every answer was right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/file_layer.h"
#include "grading/grading_model.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// A finished set of stage 12: question i is "(100 + i) ÷ 7"; `pattern`
// says for each answered question whether the pupil got it right
// ('o') or wrong ('x'); questions after the pattern are unanswered.
class GradingTest : public ::testing::Test {
protected:
    // Stage 12 in Practice by default; GradingEndingTest passes each case's stage and mode.
    explicit GradingTest(FinishedSet set = {12, PlayMode::Practice}) : grading{world.state, world.services, set} {}

    FakeWorld world;
    GradingModel grading;

    // finishedSet also opens the model, so a test that edits the set afterwards changes it after
    // open but before any grading.
    void finishedSet(const std::string& pattern, int elapsed = 125) {
        QuestionSet& set = world.state.Questions;
        for (int i = 1; i <= 10; ++i) {
            const auto q = static_cast<std::size_t>(i);
            set.QuestionText[q] = std::to_string(100 + i) + " ÷ 7";
            set.AnswerKind[q] = 1;
            set.HasRemainder[q] = true;
            // For question 4, 104 ÷ 7 gives a quotient of 14 and a remainder of 6.
            set.CorrectAnswer[1][q] = (100 + i) / 7;
            set.CorrectRemainder[q] = (100 + i) % 7;
            set.AnswerOk[q] = 0;
            if (i <= static_cast<int>(pattern.size())) {
                set.UserAnswer[1][q] = set.CorrectAnswer[1][q];
                // A wrong answer keeps the right quotient and adds 1 to the remainder. Question 2,
                // 102 ÷ 7 = 14 r 4, is typed as 14 r 5, which shows as " 14･･･5".
                set.UserRemainder[q] = set.CorrectRemainder[q] + Decimal(pattern[q - 1] == 'o' ? 0 : 1);
            }
        }
        world.state.AnsweredCount = static_cast<std::int16_t>(pattern.size());
        world.state.ElapsedSeconds = static_cast<std::int16_t>(elapsed);
        grading.open();
    }

    void gradeAll() {
        grading.pressNext();
        // Grading stops as soon as the model has left, with at most eleven ticks for the ten
        // questions and the ending.
        for (int t = 0; t < 11 && !grading.hasLeft(); ++t) grading.tick();
    }
};

TEST_F(GradingTest, OpeningFillsNumbersQuestionsAndTime) {
    finishedSet("oooooooooo", 125);
    const GradingView& v = grading.view();
    // Row 0 of cells is the header, and row i is question i.
    EXPECT_EQ(v.cells[0], (std::array<std::string, 5>{"No", "問題", "正しい答え", "きみの答え", "○×"}));
    EXPECT_EQ(v.cells[4][0], "4");
    // The question text gains a leading space, and the correct-answer column stays empty until the
    // question is graded.
    EXPECT_EQ(v.cells[4][1], " 104 ÷ 7");
    EXPECT_EQ(v.cells[4][2], "");
    // 125 seconds shows as 2 minutes and 5 seconds.
    EXPECT_EQ(v.minutes, "2");
    EXPECT_EQ(v.seconds, "5");
    EXPECT_EQ(v.next, (ControlFlags{true, true}));
    EXPECT_FALSE(grading.timer().running);
    EXPECT_EQ(grading.timer().interval, 1000);
    // Opening resets QuestionIndex to 0.
    EXPECT_EQ(world.state.Questions.QuestionIndex, 0);
}

TEST_F(GradingTest, OneQuestionATick) {
    finishedSet("oxoooooooo");
    grading.pressNext();
    // While grading runs, both Next flags are off.
    EXPECT_EQ(grading.view().next, (ControlFlags{false, false}));
    EXPECT_TRUE(grading.timer().running);
    EXPECT_EQ(grading.timer().interval, 1000);
    grading.tick();
    // One tick grades only question 1, which is right: 101 ÷ 7 = 14 r 3, for a score of 10, and
    // question 2's mark is still empty.
    EXPECT_EQ(grading.view().cells[1][2], " 14･･･3");
    EXPECT_EQ(grading.view().cells[1][4], "○");
    EXPECT_EQ(grading.view().cells[2][4], "");
    EXPECT_EQ(grading.view().score, "10");
    grading.tick();
    EXPECT_EQ(grading.view().cells[2][3], " 14･･･5");
    EXPECT_EQ(grading.view().cells[2][4], "×");
    // Each graded question plays its own sound, right then wrong in the order graded.
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"maru.wav", "BATSU.wav"}));
    EXPECT_EQ(world.state.Questions.AnswerOk[1], 1);
    EXPECT_EQ(world.state.Questions.AnswerOk[2], 0);
}

TEST_F(GradingTest, IconsFillFromTheLeftForRightAndFromTheRightForWrong) {
    finishedSet("oxoox");
    grading.pressNext();
    std::vector<int> filled;
    for (int t = 0; t < 5; ++t) {
        const auto before = grading.view().icons;
        grading.tick();
        for (int k = 0; k < 10; ++k)
            if (before[static_cast<std::size_t>(k)] != grading.view().icons[static_cast<std::size_t>(k)]) filled.push_back(k);
    }
    // For "oxoox", right answers take icon slots 0, 1 and 2 from the left and wrong answers take 9
    // and 8 from the right, so the slots change in the grading order 0, 9, 1, 2, 8.
    EXPECT_EQ(filled, (std::vector<int>{0, 9, 1, 2, 8}));
    EXPECT_EQ(grading.view().icons[9], ScoreIcon::Wrong);
    EXPECT_EQ(grading.view().icons[2], ScoreIcon::Right);
}

struct EndingCase {
    const char* name;
    const char* pattern;
    PlayMode playMode;
    int stage;
    std::vector<std::string> messages;
    const char* lastSound;
    // The record's Passed field is compared with this value directly, so a pass is stored as -1.
    int recordedPassed;   // -1 passed, 0 failed, 1 nothing recorded
    ScreenRequest next;
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

class GradingEndingTest : public GradingTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    GradingEndingTest() : GradingTest(FinishedSet{GetParam().stage, GetParam().playMode}) {}
};

TEST_P(GradingEndingTest, MessagesRecordAndNextScreen) {
    const EndingCase& c = GetParam();
    finishedSet(c.pattern);
    gradeAll();
    // Each 'o' in the pattern is one right answer.
    const int correct = static_cast<int>(std::count(c.pattern, c.pattern + std::strlen(c.pattern), 'o'));
    EXPECT_EQ(world.state.CorrectCount, correct);
    EXPECT_EQ(grading.view().score, std::to_string(correct * 10));
    EXPECT_FALSE(grading.timer().running);
    EXPECT_EQ(world.dialogs.shown, c.messages);
    EXPECT_EQ(world.sounds.played.back(), c.lastSound);
    EXPECT_EQ(world.navigator.requests, (std::vector<ScreenRequest>{c.next}));
    const std::vector<ResultRecord> records = world.results();
    if (c.recordedPassed == 1) {
        EXPECT_TRUE(records.empty());
    } else {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Passed, c.recordedPassed);
        EXPECT_EQ(records[0].Correct, correct);
        EXPECT_EQ(records[0].Answered, static_cast<int>(std::strlen(c.pattern)));
        EXPECT_EQ(records[0].Seconds, 125);
        // The record stores Exam as mode 1 and Practice as 2.
        EXPECT_EQ(records[0].Mode, c.playMode == PlayMode::Exam ? 1 : 2);
        EXPECT_EQ(records[0].Stage, c.stage);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GradingEndingTest, ::testing::Values(
    EndingCase{"AllRightExam", "oooooooooo", PlayMode::Exam, 12, {"やった！　全問正解だ！"}, "goukaku.wav", -1,
               MapRequest{MapMode::AfterPass}},
    EndingCase{"AllRightPractice", "oooooooooo", PlayMode::Practice, 12, {"やった！　全問正解だ！"}, "goukaku.wav", -1,
               ScreenRequest{Screen::Menu}},
    EndingCase{"PassWithWrongAnswers", "ooxooooxoo", PlayMode::Exam, 12,
               {"おめでとう！　合格です。", "さあ、復習をしましょう。"}, "goukaku.wav", 1,
               DrillRequest{12, PlayMode::Exam, true}},
    EndingCase{"Failed", "oxoxoxoxox", PlayMode::Practice, 12, {"80点より悪いので、不合格です。"}, "hugokaku.wav", 0,
               DrillRequest{12, PlayMode::Practice, true}},
    EndingCase{"TimeUpBeforeTheFirstAnswer", "", PlayMode::Exam, 12, {"80点より悪いので、不合格です。"}, "hugokaku.wav",
               0, DrillRequest{12, PlayMode::Exam, true}},
    EndingCase{"PercentageStageReviewsInItsOwnDrill", "oooxoooxoo", PlayMode::Practice, 80,
               {"おめでとう！　合格です。", "さあ、復習をしましょう。"}, "goukaku.wav", 1,
               DrillRequest{80, PlayMode::Practice, true}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(GradingTest, UnansweredQuestionsAreNeverGraded) {
    finishedSet("ooooooo");
    gradeAll();
    // Questions 8 to 10 keep their number, but their answer and mark cells stay empty and AnswerOk
    // stays 0.
    for (int i = 8; i <= 10; ++i) {
        const auto& row = grading.view().cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_EQ(row[2] + row[3] + row[4], "") << i;
        EXPECT_EQ(world.state.Questions.AnswerOk[static_cast<std::size_t>(i)], 0);
    }
    EXPECT_EQ(world.state.CorrectCount, 7);
}

TEST_F(GradingTest, ScoreEqualToThePassMarkPasses) {
    // The pass mark is set before finishedSet opens the model. Seven right answers score exactly
    // 70, and a pass with wrong answers records nothing.
    world.state.LimitScore = 70;
    finishedSet("oooxxxoooo");
    gradeAll();
    EXPECT_EQ(world.dialogs.shown.front(), "おめでとう！　合格です。");
    EXPECT_TRUE(world.results().empty());
}

TEST_F(GradingTest, GradingComparesValuesNotTexts) {
    finishedSet("oo");
    QuestionSet& set = world.state.Questions;
    // 0.50 typed for 0.5 is right; a missing remainder counts as 0.
    set.CorrectAnswer[1][1] = Decimal::fromScaled(5, 1);
    set.CorrectRemainder[1] = 0;
    set.UserAnswer[1][1] = Decimal::fromScaled(50, 2);
    set.UserRemainder[1] = 0;
    // The right quotient with a wrong remainder is wrong.
    set.UserRemainder[2] = set.CorrectRemainder[2] + Decimal(2);
    gradeAll();
    EXPECT_EQ(set.AnswerOk[1], 1);
    EXPECT_EQ(set.AnswerOk[2], 0);
    // The typed-answer column shows 0.50 as " 0.5", with no remainder part.
    EXPECT_EQ(grading.view().cells[1][3], " 0.5");
}

TEST_F(GradingTest, TheSetIsOnTheDiskBeforeThePupilIsShownTheScore) {
    // A computer switched off while the box is open keeps the set.
    for (const char* pattern : {"oooooooooo", "oxoxoxoxox"}) {
        // Each pattern uses its own world, so the results count seen at each dialog belongs to
        // that run alone.
        FakeWorld fresh;
        GradingModel model{fresh.state, fresh.services, FinishedSet{12, PlayMode::Practice}};
        std::vector<std::size_t> recordsAtBox;
        // The dialog hook notes how many result records exist at the moment each box is shown.
        fresh.dialogs.onShow = [&](const std::string&) { recordsAtBox.push_back(fresh.results().size()); };
        QuestionSet& set = fresh.state.Questions;
        for (int i = 1; i <= 10; ++i) {
            const auto q = static_cast<std::size_t>(i);
            set.QuestionText[q] = "1 + 1";
            set.AnswerKind[q] = 1;
            set.CorrectAnswer[1][q] = 2;
            set.UserAnswer[1][q] = pattern[q - 1] == 'o' ? 2 : 3;
        }
        fresh.state.AnsweredCount = 10;
        model.open();
        model.pressNext();
        for (int t = 0; t < 11 && !model.hasLeft(); ++t) model.tick();
        // Exactly one box is shown in each run, and the set's record is already written when it
        // appears.
        ASSERT_EQ(recordsAtBox, std::vector<std::size_t>{1}) << pattern;
    }
}

TEST_F(GradingTest, ResultFileThatCannotBeWrittenEndsTheProgram) {
    // The record path is set to a file named no-disk inside the test folder, and the expected
    // Abort shows that writing there fails.
    world.state.RecordPath = world.folder.path() + "/no-disk";
    finishedSet("oooooooooo");
    gradeAll();
    // The model then requests the Abort screen, and the last dialog carries the abort message.
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Abort}));
    EXPECT_NE(world.dialogs.shown.back().find("処理を中止します。"), std::string::npos);
}

TEST(AnswerCellText, Kinds) {
    const std::array<std::string, 3> none{};
    const std::array<std::string, 3> ratio{"割 ", "歩 ", "厘 "};
    struct Case { int kind; Decimal first, second, third; std::array<std::string, 3> units; const char* text; };
    // For kind 1, `second` is the quotient and `first` the remainder, which is left out when zero.
    // A remainder under 1 gets a leading space like the quotient (" 0.25") and one of 1 or more
    // does not ("1.5"). For kind 3 each nonzero part is shown with its unit, and all zeros give an
    // empty cell.
    const Case cases[] = {
        {1, 0, 12, 0, none, " 12"},
        {1, 3, 7, 0, none, " 7･･･3"},
        {1, Decimal::fromScaled(25, 2), 12, 0, none, " 12･･･ 0.25"},
        {1, Decimal::fromScaled(15, 1), 3, 0, none, " 3･･･1.5"},
        {1, 0, Decimal::fromScaled(25, 2), 0, none, " 0.25"},
        {3, 3, 5, 0, ratio, " 3割  5歩 "},
        {3, 0, 0, 0, ratio, ""},
        {3, 0, Decimal::fromScaled(125, 1), 0, {"", "％", ""}, " 12.5％"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerCellText(c.kind, c.first, c.second, c.third, c.units), c.text);
}

}  // namespace
}  // namespace tolvan
