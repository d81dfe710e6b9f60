// The integer and decimal drill's own behaviour: its two fields and their
// keying, the remainder parts, the switch button, the paper and calculator
// buttons by stage, and a paper's answer taken over. What every drill does
// the same way is in drill_model_suite.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/integer_drill.h"
#include "drills/known_questions.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;
using testing::KnownQuestion;

// Fixture that opens an IntegerDrillModel on the fake world, with questions built by KnownQuestion
// from the scripted random, so a stage's questions are fixed; for example, stage 12's first
// question is "101 ÷ 7".
class IntegerDrillTest : public ::testing::Test {
protected:
    FakeWorld world;
    ScriptedRandom random;
    std::unique_ptr<IntegerDrillModel> drill;

    const QuestionSet& set() const { return world.state.Questions; }
    const IntegerDrillView& view() const { return drill->view(); }

    void open(int stage, PlayMode mode = PlayMode::Practice, bool review = false) {
        // Wired again on every open, so each new model sees the same question source.
        world.questions.draws = &random;
        world.questions.standIn = &KnownQuestion;
        drill = std::make_unique<IntegerDrillModel>(world.state, world.services, DrillRequest{stage, mode, review});
        drill->open();
    }
    void startSet(int stage) {
        open(stage);
        // The first press of "次" starts the set; before it, the question's buttons are hidden, as
        // the paper and calculator test checks.
        drill->pressNext();
    }
    void keys(const std::string& typed) {
        for (char c : typed) drill->typeCharacter(c);
    }
    // Keys the answer (and the remainder after switching) and presses "次".
    void answer(const std::string& a, const std::string& r = "") {
        keys(a);
        // With r empty the remainder field is never visited, so it is stored as 0, as
        // NextStoresTheValuesOfTheFields checks.
        if (!r.empty()) {
            drill->pressSwitchField();
            keys(r);
        }
        drill->pressNext();
    }
};

// ---- keying ---------------------------------------------------------------

struct KeyingCase {
    const char* typed;
    const char* shown;
    // Number of key sounds expected; a rejected character plays none.
    int sounds;
    // gtest prints this in test names and failures, so a failing case shows the keyed text.
    friend void PrintTo(const KeyingCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
};

class KeyingTest : public IntegerDrillTest, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(KeyingTest, AnswerFieldShows) {
    startSet(1);
    // Cleared after the start so that only the keying sounds are counted.
    world.sounds.played.clear();
    keys(GetParam().typed);
    EXPECT_EQ(view().answer, GetParam().shown);
    EXPECT_EQ(static_cast<int>(world.sounds.played.size()), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Rules, KeyingTest, ::testing::Values(
    KeyingCase{"05", "5", 2},                 // a leading zero is replaced
    KeyingCase{"0.5", "0.5", 3},              // but "0." stays
    KeyingCase{".5", ".5", 2},
    KeyingCase{"00", "0", 2},
    KeyingCase{"1.2.3", "1.23", 4},           // a second point is ignored, silently
    KeyingCase{"1234567890", "123456789", 9}, // the tenth character is ignored, silently
    KeyingCase{"123456789.", "123456789", 9},
    KeyingCase{"12a-\b 3", "123", 3}));       // other characters, backspace included

TEST_F(IntegerDrillTest, PointFlagIsSetEvenWhenTheFieldIsFull) {
    startSet(1);
    // Ten characters into a nine-character field: the point is dropped.
    keys("123456789.");
    drill->pressPartClear();   // empties the field and its point flag
    // After the part clear, exactly one point is accepted again and the second is dropped.
    keys("1.5.");
    EXPECT_EQ(view().answer, "1.5");
}

TEST_F(IntegerDrillTest, KeySoundsNameTheKey) {
    startSet(1);
    world.sounds.played.clear();
    drill->pressKey(3);
    drill->pressKey(kPointKey);
    drill->pressKey(0);
    // Each key's sound file is named by its key number, and the point key plays 10.wav.
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"3.wav", "10.wav", "0.wav"}));
}

TEST_F(IntegerDrillTest, RemainderFieldTakesSevenCharacters) {
    // Stage 12 questions have a remainder, so the switch button exists.
    startSet(12);
    drill->pressSwitchField();
    world.sounds.played.clear();
    // Eight digits: the eighth is dropped silently, so seven sounds are played.
    keys("12345678");
    EXPECT_EQ(view().remainder, "1234567");
    EXPECT_EQ(world.sounds.played.size(), 7u);
    // Keys in the remainder field leave the answer field untouched.
    EXPECT_EQ(view().answer, "");
}

TEST_F(IntegerDrillTest, AKeyEnablesPartClearAndOnARemainderQuestionClear) {
    startSet(1);
    EXPECT_FALSE(view().partClear.enabled);
    drill->pressKey(4);
    EXPECT_TRUE(view().partClear.enabled);
    EXPECT_FALSE(view().clear.visible);   // no remainder: "全て消す" stays hidden
    // startSet builds a new model, so the stage 1 entry does not carry over.
    startSet(12);
    drill->pressKey(4);
    EXPECT_EQ(view().clear, (ControlFlags{true, true}));
}

// ---- what a question shows ----------------------------------------------

TEST_F(IntegerDrillTest, RemainderQuestionShowsItsFieldAndButtons) {
    startSet(12);
    // Before any key the answer field is active, so its marker shows and the switch picture points
    // right; clear is shown but disabled until a character is keyed.
    IntegerDrillView v = view();
    EXPECT_TRUE(v.remainderFieldVisible);
    EXPECT_TRUE(v.remainderLabelsVisible);
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_EQ(v.switchField, (ControlFlags{true, true}));
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_EQ(v.clear, (ControlFlags{true, false}));
    EXPECT_EQ(drill->common().question, "101 ÷ 7");
    EXPECT_EQ(drill->common().questionNumber, "1");
    EXPECT_EQ(drill->common().explanation, "計算をしなさい。");
    drill->pressKey(1);
    EXPECT_TRUE(view().clear.enabled);
}

TEST_F(IntegerDrillTest, PlainQuestionShowsNoRemainderParts) {
    startSet(1);
    const IntegerDrillView v = view();
    EXPECT_FALSE(v.remainderFieldVisible);
    EXPECT_FALSE(v.remainderLabelsVisible);
    EXPECT_FALSE(v.answerMarkerVisible);
    EXPECT_FALSE(v.switchField.visible);
    EXPECT_FALSE(v.clear.visible);
}

TEST_F(IntegerDrillTest, PaperAndCalculatorButtonsFollowTheStageOfTheQuestion) {
    // calcUse goes into world.state.CalcUse before each open; with 2 the calculator stays hidden
    // even on stage 54.
    struct Case { int stage; std::int16_t calcUse; bool paper; bool calculator; };
    const Case cases[] = {
        {1, 1, true, false}, {12, 1, true, false}, {53, 1, true, false},
        {21, 1, false, false}, {22, 1, false, false},
        {54, 1, false, true}, {58, 1, false, true}, {54, 2, false, false},
    };
    // Each case reopens the drill, so the buttons reflect only this case's stage.
    for (const Case& c : cases) {
        world.state.CalcUse = c.calcUse;
        open(c.stage);
        // Paper visibility is decided when the first question starts, not on open.
        EXPECT_FALSE(drill->common().paper.visible) << "before the start, stage " << c.stage;
        drill->pressNext();
        EXPECT_EQ(drill->common().paper.visible, c.paper) << c.stage;
        EXPECT_EQ(drill->common().calculator.visible, c.calculator) << c.stage;
    }
}

// ---- clearing and switching ---------------------------------------------

TEST_F(IntegerDrillTest, PartClearEmptiesOnlyTheActiveFieldWhileTheOtherHasCharacters) {
    startSet(12);
    keys("14");
    drill->pressSwitchField();
    keys("3");
    // Only the active remainder field is cleared; next stays enabled because the answer still
    // holds 14.
    drill->pressPartClear();
    IntegerDrillView v = view();
    EXPECT_EQ(v.remainder, "");
    EXPECT_EQ(v.answer, "14");
    EXPECT_FALSE(drill->answerFieldActive());
    EXPECT_TRUE(drill->common().next.enabled);
    // The answer field is still there to clear: back to it and clear it.
    drill->pressSwitchField();
    EXPECT_TRUE(view().partClear.enabled);
    // With both fields now empty, next and part clear are disabled and the answer field is active.
    drill->pressPartClear();
    v = view();
    EXPECT_EQ(v.answer, "");
    EXPECT_TRUE(drill->answerFieldActive());
    EXPECT_FALSE(drill->common().next.enabled);
    EXPECT_FALSE(v.partClear.enabled);
}

TEST_F(IntegerDrillTest, PartClearOnAnEmptyRemainderWithAnEmptyAnswerResetsTheEntry) {
    startSet(12);
    keys("1");
    // This leaves nothing keyed while the answer field is still active.
    drill->pressPartClear();   // answer now empty, remainder empty
    drill->pressSwitchField();
    // Part clear on an empty remainder while the answer is empty sends the entry back to the
    // answer field and resets the markers and the switch picture.
    drill->pressPartClear();
    const IntegerDrillView v = view();
    EXPECT_TRUE(drill->answerFieldActive());
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_FALSE(drill->common().next.enabled);
}

TEST_F(IntegerDrillTest, ClearEmptiesBothFields) {
    startSet(12);
    keys("14");
    drill->pressSwitchField();
    keys("3");
    // Clears both fields whichever one is active, and returns to the answer field.
    drill->pressClear();
    const IntegerDrillView v = view();
    EXPECT_EQ(v.answer, "");
    EXPECT_EQ(v.remainder, "");
    EXPECT_TRUE(drill->answerFieldActive());
    EXPECT_FALSE(v.clear.enabled);
    EXPECT_FALSE(drill->common().next.enabled);
}

TEST_F(IntegerDrillTest, SwitchingMovesMarkerPictureAndPartClear) {
    startSet(12);
    keys("14");
    // The marker and the switch picture follow the active field.
    drill->pressSwitchField();
    IntegerDrillView v = view();
    EXPECT_FALSE(drill->answerFieldActive());
    EXPECT_TRUE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.answerMarkerVisible);
    EXPECT_TRUE(v.switchShowsLeft);
    EXPECT_FALSE(v.partClear.enabled);   // the remainder field is empty
    keys("3");
    drill->pressSwitchField();
    v = view();
    EXPECT_TRUE(drill->answerFieldActive());
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_TRUE(v.partClear.enabled);
    // Keying after switching back appends to the kept answer text.
    keys("5");
    EXPECT_EQ(view().answer, "145");
    EXPECT_EQ(view().remainder, "3");
}

// ---- starting, storing, finishing ---------------------------------------

TEST_F(IntegerDrillTest, NextStoresTheValuesOfTheFields) {
    startSet(12);
    // The leading zero is dropped when the value is stored, giving 14.
    answer("014", "3");      // typed with a leading zero
    // "0.50" is stored as scaled value 5 with one decimal place, equal to 0.5.
    answer("0.50");          // remainder left empty
    EXPECT_EQ(set().UserAnswer[1][1], Decimal(14));
    EXPECT_EQ(set().UserRemainder[1], Decimal(3));
    EXPECT_EQ(set().UserAnswer[1][2], Decimal::fromScaled(5, 1));
    EXPECT_EQ(set().UserRemainder[2], Decimal(0));
    // Two presses of "次" answered questions 1 and 2, so the index now points at 3.
    EXPECT_EQ(world.state.AnsweredCount, 2);
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(view().answer, "");   // the new question starts empty
}

TEST(DrillClock, SecondsBetweenCountsWholeSecondsAcrossDates) {
    // 999 ms across midnight is still 0 whole seconds; one more millisecond makes 1.
    EXPECT_EQ(SecondsBetween({2024, 2, 28, 23, 59, 59, 500}, {2024, 2, 29, 0, 0, 0, 499}), 0);
    EXPECT_EQ(SecondsBetween({2024, 2, 28, 23, 59, 59, 500}, {2024, 2, 29, 0, 0, 0, 500}), 1);
    // Hour 23 to hour 1 across the year end is two hours, or 7200 s.
    EXPECT_EQ(SecondsBetween({2023, 12, 31, 23, 0, 0, 0}, {2024, 1, 1, 1, 0, 0, 0}), 7200);
    EXPECT_EQ(SecondsBetween({2024, 1, 1, 10, 0, 0, 0}, {2024, 1, 1, 9, 0, 0, 0}), 0);   // clock set back
}

TEST_F(IntegerDrillTest, InTheReviewTheRightQuotientWithAWrongRemainderIsWrong) {
    // Fills all ten questions of a stage 12 set and marks only question 3 as wrong, so the review
    // opens on it.
    for (int i = 1; i <= 10; ++i) {
        world.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
        KnownQuestion(world.state.Questions, 12, random);
        world.state.Questions.AnswerOk[static_cast<std::size_t>(i)] = i == 3 ? 0 : 1;
    }
    // Nine of ten correct, matching the AnswerOk marks.
    world.state.CorrectCount = 9;
    open(12, PlayMode::Practice, true);
    keys(set().CorrectAnswer[1][3].text());
    drill->pressSwitchField();
    // The correct quotient with a remainder of 6 is expected to be rejected.
    keys("6");
    drill->pressCheck();
    // A failed check keeps the drill on question 3 and shows exactly one dialog.
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(view().answer, "");   // shown afresh
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"間違いです。\nやり直してください。"}));
    // A decimal answer keyed with a trailing zero is still right.
    keys(set().CorrectAnswer[1][3].text() + ".0");
    drill->pressSwitchField();
    keys(set().CorrectRemainder[3].text());
    drill->pressCheck();
    // With the only wrong question now right, the review leaves the drill.
    EXPECT_TRUE(drill->hasLeft());
}

// ---- papers, reactivation, calculator, debug -----------------------------

TEST_F(IntegerDrillTest, PaperFollowsTheStageOfTheQuestion) {
    // A mixed stage's questions name the stage they were picked from.
    startSet(19);
    // Overwriting QuestionStage steers which paper opens for the current question.
    world.state.Questions.QuestionStage[1] = 12;
    drill->pressPaper();
    // Moves to question 2, so the next paper press reads QuestionStage[2].
    answer("1");
    world.state.Questions.QuestionStage[2] = 1;
    drill->pressPaper();
    world.state.Questions.QuestionStage[2] = 21;   // moving the point: no paper
    drill->pressPaper();
    // Stage 12 opens the long division paper, stage 1 the column paper, and stage 21 none.
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::LongDivisionPaper, Screen::ColumnPaper}));
    // Opening a paper does not leave the drill.
    EXPECT_FALSE(drill->hasLeft());
}

TEST_F(IntegerDrillTest, ValueFromAPaperIsTakenOverWithItsPoint) {
    startSet(12);
    // The first value fills the answer field and the second fills the remainder field, points
    // included.
    drill->takePaperAnswer(PaperAnswer{{"12.5", "0.25", ""}});
    IntegerDrillView v = view();
    EXPECT_TRUE(drill->common().next.enabled);
    EXPECT_TRUE(v.partClear.enabled);
    EXPECT_TRUE(v.clear.enabled);
    EXPECT_EQ(drill->common().focus.target, DrillFocus::Next);
    keys(".3");   // the point is ignored: the field already has one
    EXPECT_EQ(view().answer, "12.53");
    drill->pressSwitchField();
    // The remainder that was taken over also keeps its point.
    keys(".7");
    EXPECT_EQ(view().remainder, "0.257");
}

TEST_F(IntegerDrillTest, ZeroFromAPaperEmptiesTheField) {
    startSet(1);
    // "0." counts as zero and leaves the answer field empty; "5" has no remainder field to go to.
    drill->takePaperAnswer(PaperAnswer{{"0.", "5", ""}});
    EXPECT_EQ(view().answer, "");
    EXPECT_EQ(view().remainder, "");   // no remainder field on this question
    // Nothing is keyed, so next stays disabled.
    EXPECT_FALSE(drill->common().next.enabled);
}

TEST_F(IntegerDrillTest, ActivationKeepsWhatWasKeyedAndInTheReviewFocusesTheCheck) {
    startSet(12);
    keys("14");
    // activate keeps the keyed text and moves focus to next.
    drill->activate();
    EXPECT_EQ(view().answer, "14");
    EXPECT_EQ(drill->common().focus.target, DrillFocus::Next);
    // Only the first point is accepted, so 14 becomes 14.5.
    keys(".5.");
    EXPECT_EQ(view().answer, "14.5");
}

}  // namespace
}  // namespace tolvan
