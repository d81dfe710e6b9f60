/*
 * Drives SeishouDrill through a FakeWorld whose clock, sounds, dialogs, navigator, calculator and
 * state the tests set and read back. KnownQuestion stands in for the question generator, so every
 * correct answer is known in advance. The fixture's helpers keep the call order the drill needs:
 * open(), then pressNext() to start, then keys and pressNext() for each question, with tick()
 * after the fake clock moves. The groups cover keying rules, what a question shows, clearing and
 * switching between the answer and remainder fields, storing and finishing a set of ten, the time
 * limit, the review of wrong answers with its result records, cancelling, and the paper,
 * calculator and debug buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stage_catalogue.h"
#include "drills/random_sources.h"
#include "drills/seishou_drill.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Questions whose answers the tests know: stage 12 asks "(100 + i) ÷ 7"
// with a remainder (remainder 0 for question 6), every other stage a sum
// "i ＋ 100" without one; QuestionStage is the stage asked for.
void KnownQuestion(QuestionSet& set, int stage, Random&) {
    // The drill sets QuestionIndex before each call, and the tests use it directly as the array
    // slot, counting questions from 1 to 10.
    const int i = set.QuestionIndex;
    const auto q = static_cast<std::size_t>(i);
    set.ExplanationText[q] = "計算をしなさい。";
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.AnswerKind[q] = 1;
    if (stage == 12) {
        // Question 6 uses 105, which is 15 × 7, so one remainder question has a remainder of 0;
        // the others, 101 to 110 without 105, leave 1 to 6.
        const int dividend = i == 6 ? 105 : 100 + i;
        set.QuestionText[q] = std::to_string(dividend) + " ÷ 7";
        set.QuestionOperator[1][q] = "÷";
        set.CorrectAnswer[1][q] = dividend / 7;
        set.CorrectRemainder[q] = dividend % 7;
        // -1 marks a question with a remainder field and 0 one without, as the remainder and plain
        // question tests below show.
        set.HasRemainder[q] = -1;
    } else {
        set.QuestionText[q] = std::to_string(i) + " ＋ 100";
        set.QuestionOperator[1][q] = "+";
        set.CorrectAnswer[1][q] = i + 100;
        set.CorrectRemainder[q] = 0;
        set.HasRemainder[q] = 0;
    }
}

// FakeWorld and the ScriptedRandom are declared before the drill, because members are built in
// declaration order and the drill is constructed from both.
class SeishouDrillTest : public ::testing::Test {
protected:
    FakeWorld world;
    ScriptedRandom random;
    // The script is empty. KnownQuestion never reads its Random, so no value has to be scripted
    // for these questions.
    SeishouDrill drill{world.state, world.services, random, &KnownQuestion};

    const QuestionSet& set() const { return world.state.Questions; }

    // The first pressNext() is the "始め" start, which moves to question 1, so after this helper the
    // answer field of question 1 takes keys.
    void startSet(int stage) {
        world.state.CurrentStage = static_cast<std::int16_t>(stage);
        drill.open();
        drill.pressNext();
    }
    void keys(const std::string& typed) {
        // Each character goes through typeCharacter, which applies the same rules as the on-screen
        // keys; letters, '-', spaces and backspace are dropped.
        for (char c : typed) drill.typeCharacter(c);
    }
    // Keys the answer (and the remainder after switching) and presses "次".
    void answer(const std::string& a, const std::string& r = "") {
        keys(a);
        if (!r.empty()) {
            drill.pressSwitchField();
            keys(r);
        }
        drill.pressNext();
    }
    void tickAfter(int seconds) {
        // The fake clock moves before tick(), because the drill takes elapsed time from the clock,
        // not from the number of ticks.
        world.clock.advance(seconds);
        drill.tick();
    }
};

// ---- keying ---------------------------------------------------------------

struct KeyingCase {
    const char* typed;
    const char* shown;
    // Number of key sounds expected. A refused key plays nothing, so this counts only the accepted
    // characters.
    int sounds;
    // Makes gtest name a failing parameter by the text it typed.
    friend void PrintTo(const KeyingCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
};

class KeyingTest : public SeishouDrillTest, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(KeyingTest, AnswerFieldShows) {
    startSet(1);
    // The sounds played by the start are cleared, so only sounds from the keys are counted.
    world.sounds.played.clear();
    keys(GetParam().typed);
    EXPECT_EQ(drill.view().answer, GetParam().shown);
    EXPECT_EQ(static_cast<int>(world.sounds.played.size()), GetParam().sounds);
}

// Example: "1.2.3" plays 4 sounds and shows "1.23", because the second point is refused without a
// sound. "05" plays 2 sounds, since the 5 replaces the leading zero but both keys sound.
INSTANTIATE_TEST_SUITE_P(Rules, KeyingTest, ::testing::Values(
    KeyingCase{"05", "5", 2},                 // a leading zero is replaced
    KeyingCase{"0.5", "0.5", 3},              // but "0." stays
    KeyingCase{".5", ".5", 2},
    KeyingCase{"00", "0", 2},
    KeyingCase{"1.2.3", "1.23", 4},           // a second point is ignored, silently
    KeyingCase{"1234567890", "123456789", 9}, // the tenth character is ignored, silently
    KeyingCase{"123456789.", "123456789", 9},
    KeyingCase{"12a-\b 3", "123", 3}));       // other characters, backspace included

// The tenth key, a point, is refused once nine characters are in, yet it still marks the field as
// having a point. pressPartClear resets that mark, so "1.5." then takes the first point and
// refuses the second.
TEST_F(SeishouDrillTest, PointFlagIsSetEvenWhenTheFieldIsFull) {
    startSet(1);
    keys("123456789.");
    drill.pressPartClear();   // empties the field and its point flag
    keys("1.5.");
    EXPECT_EQ(drill.view().answer, "1.5");
}

TEST_F(SeishouDrillTest, KeySoundsNameTheKey) {
    startSet(1);
    world.sounds.played.clear();
    // The point key plays "10.wav", and each digit plays the file named after it.
    drill.pressKey(3);
    drill.pressKey(kPointKey);
    drill.pressKey(0);
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"3.wav", "10.wav", "0.wav"}));
}

// The remainder field allows seven characters, where the answer field allows nine, and keys typed
// there never reach the answer field.
TEST_F(SeishouDrillTest, RemainderFieldTakesSevenCharacters) {
    startSet(12);
    drill.pressSwitchField();
    world.sounds.played.clear();
    keys("12345678");
    EXPECT_EQ(drill.view().remainder, "1234567");
    EXPECT_EQ(world.sounds.played.size(), 7u);
    EXPECT_EQ(drill.view().answer, "");
}

// Before the start, keys are dropped without a sound and the next button still reads "始め".
TEST_F(SeishouDrillTest, KeysDoNothingBeforeTheSetStarts) {
    drill.open();
    keys("12");
    EXPECT_EQ(drill.view().answer, "");
    EXPECT_TRUE(world.sounds.played.empty());
    EXPECT_EQ(drill.view().common.nextCaption, "始め");
}

// The focus serial has to rise as well as the target becoming Next, so the check holds even when
// the same target is asked for again.
TEST_F(SeishouDrillTest, AKeyEnablesNextAndMovesTheFocusThere) {
    startSet(1);
    SeishouView v = drill.view();
    EXPECT_FALSE(v.common.next.enabled);
    EXPECT_FALSE(v.partClear.enabled);
    const int serial = v.common.focus.serial;
    drill.pressKey(4);
    v = drill.view();
    EXPECT_TRUE(v.common.next.enabled);
    EXPECT_TRUE(v.partClear.enabled);
    EXPECT_FALSE(v.clear.visible);   // no remainder: "全て消す" stays hidden
    EXPECT_EQ(v.common.focus.target, DrillFocus::Next);
    EXPECT_GT(v.common.focus.serial, serial);
}

// ---- what a question shows ----------------------------------------------

TEST_F(SeishouDrillTest, RemainderQuestionShowsItsFieldAndButtons) {
    // Stage 12 gives question 1 as 101 ÷ 7. "全て消す" is shown at once but stays disabled until a key
    // is typed.
    startSet(12);
    SeishouView v = drill.view();
    EXPECT_TRUE(v.remainderFieldVisible);
    EXPECT_TRUE(v.remainderLabelsVisible);
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_EQ(v.switchField, (ControlFlags{true, true}));
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_EQ(v.clear, (ControlFlags{true, false}));
    EXPECT_EQ(v.question, "101 ÷ 7");
    EXPECT_EQ(v.questionNumber, "1");
    EXPECT_EQ(v.explanation, "計算をしなさい。");
    drill.pressKey(1);
    EXPECT_TRUE(drill.view().clear.enabled);
}

TEST_F(SeishouDrillTest, PlainQuestionShowsNoRemainderParts) {
    startSet(1);
    const SeishouView v = drill.view();
    EXPECT_FALSE(v.remainderFieldVisible);
    EXPECT_FALSE(v.remainderLabelsVisible);
    EXPECT_FALSE(v.answerMarkerVisible);
    EXPECT_FALSE(v.switchField.visible);
    EXPECT_FALSE(v.clear.visible);
}

// Paper shows for stages 1, 12 and 53 but not 21 or 22. The calculator shows for stages 54 and 58
// only when CalcUse is 1, and for no stage before the start.
TEST_F(SeishouDrillTest, PaperAndCalculatorButtonsFollowTheStageOfTheQuestion) {
    struct Case { int stage; std::int16_t calcUse; bool paper; bool calculator; };
    const Case cases[] = {
        {1, 1, true, false}, {12, 1, true, false}, {53, 1, true, false},
        {21, 1, false, false}, {22, 1, false, false},
        {54, 1, false, true}, {58, 1, false, true}, {54, 2, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own FakeWorld and drill, so state left by one stage cannot reach the
        // next.
        FakeWorld w;
        w.state.CalcUse = c.calcUse;
        w.state.CurrentStage = static_cast<std::int16_t>(c.stage);
        SeishouDrill d(w.state, w.services, random, &KnownQuestion);
        d.open();
        EXPECT_FALSE(d.view().paper.visible) << "before the start, stage " << c.stage;
        d.pressNext();
        EXPECT_EQ(d.view().paper.visible, c.paper) << c.stage;
        EXPECT_EQ(d.view().calculator.visible, c.calculator) << c.stage;
    }
}

// ---- clearing and switching ---------------------------------------------

TEST_F(SeishouDrillTest, PartClearEmptiesOnlyTheActiveFieldWhileTheOtherHasCharacters) {
    // The answer "14" keeps next enabled after the remainder is cleared. Clearing the answer as
    // well disables next and part-clear and leaves the answer field active.
    startSet(12);
    keys("14");
    drill.pressSwitchField();
    keys("3");
    drill.pressPartClear();
    SeishouView v = drill.view();
    EXPECT_EQ(v.remainder, "");
    EXPECT_EQ(v.answer, "14");
    EXPECT_FALSE(drill.answerFieldActive());
    EXPECT_TRUE(v.common.next.enabled);
    // The answer field is still there to clear: back to it and clear it.
    drill.pressSwitchField();
    EXPECT_TRUE(drill.view().partClear.enabled);
    drill.pressPartClear();
    v = drill.view();
    EXPECT_EQ(v.answer, "");
    EXPECT_TRUE(drill.answerFieldActive());
    EXPECT_FALSE(v.common.next.enabled);
    EXPECT_FALSE(v.partClear.enabled);
}

// When the remainder is already empty and the answer is empty too, part-clear moves back to the
// answer field with its marker, the same as a fresh question.
TEST_F(SeishouDrillTest, PartClearOnAnEmptyRemainderWithAnEmptyAnswerResetsTheEntry) {
    startSet(12);
    keys("1");
    drill.pressPartClear();   // answer now empty, remainder empty
    drill.pressSwitchField();
    drill.pressPartClear();
    const SeishouView v = drill.view();
    EXPECT_TRUE(drill.answerFieldActive());
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_FALSE(v.common.next.enabled);
}

// "全て消す" empties both fields, returns to the answer field and disables itself and next.
TEST_F(SeishouDrillTest, ClearEmptiesBothFields) {
    startSet(12);
    keys("14");
    drill.pressSwitchField();
    keys("3");
    drill.pressClear();
    const SeishouView v = drill.view();
    EXPECT_EQ(v.answer, "");
    EXPECT_EQ(v.remainder, "");
    EXPECT_TRUE(drill.answerFieldActive());
    EXPECT_FALSE(v.clear.enabled);
    EXPECT_FALSE(v.common.next.enabled);
}

// While the remainder field is active, its marker is shown, the switch button shows its left
// picture, and part-clear follows the active field's own contents.
TEST_F(SeishouDrillTest, SwitchingMovesMarkerPictureAndPartClear) {
    startSet(12);
    keys("14");
    drill.pressSwitchField();
    SeishouView v = drill.view();
    EXPECT_FALSE(drill.answerFieldActive());
    EXPECT_TRUE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.answerMarkerVisible);
    EXPECT_TRUE(v.switchShowsLeft);
    EXPECT_FALSE(v.partClear.enabled);   // the remainder field is empty
    keys("3");
    drill.pressSwitchField();
    v = drill.view();
    EXPECT_TRUE(drill.answerFieldActive());
    EXPECT_TRUE(v.answerMarkerVisible);
    EXPECT_FALSE(v.remainderMarkerVisible);
    EXPECT_FALSE(v.switchShowsLeft);
    EXPECT_TRUE(v.partClear.enabled);
    keys("5");
    EXPECT_EQ(drill.view().answer, "145");
    EXPECT_EQ(drill.view().remainder, "3");
}

// ---- starting, storing, finishing ---------------------------------------

TEST_F(SeishouDrillTest, OpeningANewSetClearsTheQuestionSetAndWaits) {
    // Leftovers from an earlier set: open() must zero the stored answer and reset QuestionIndex
    // from 7 to 0.
    world.state.Questions.CorrectAnswer[1][3] = 99;
    world.state.Questions.QuestionIndex = 7;
    world.state.LimitTime = 15;
    drill.open();
    const SeishouView v = drill.view();
    EXPECT_EQ(set().CorrectAnswer[1][3], Decimal(0));
    EXPECT_EQ(set().QuestionIndex, 0);
    EXPECT_EQ(v.common.nextCaption, "始め");
    EXPECT_TRUE(v.common.next.enabled);
    EXPECT_TRUE(v.common.startHintVisible);
    EXPECT_FALSE(v.common.check.visible);
    EXPECT_TRUE(v.common.timerRunning);
    EXPECT_EQ(v.common.timerInterval, 100);
    // LimitTime is shown in minutes, so 15 gives "15分". Before the start the minutes read " 0",
    // padded with a space, and become "00" once the set starts.
    EXPECT_EQ(v.common.limit, "15分");
    EXPECT_EQ(v.common.minutes, " 0");
    EXPECT_EQ(v.common.barHeight, 0);
    EXPECT_FALSE(v.common.debugVisible);
}

TEST_F(SeishouDrillTest, StartShowsTheStageAndTheFirstQuestion) {
    // The clock time at the start is copied into StartTime, and elapsed time is counted from it.
    world.clock.time = {2024, 5, 10, 14, 30, 5, 250};
    startSet(12);
    const SeishouView v = drill.view();
    EXPECT_EQ(v.common.subtitle, StageName(12));
    EXPECT_EQ(v.common.nextCaption, "次");
    EXPECT_FALSE(v.common.startHintVisible);
    EXPECT_EQ(v.common.minutes, "00");
    EXPECT_EQ(v.common.seconds, "00");
    EXPECT_EQ(world.state.StartTime, world.clock.time);
    EXPECT_EQ(set().QuestionIndex, 1);
    EXPECT_EQ(world.state.AnsweredCount, 0);
}

TEST_F(SeishouDrillTest, NextStoresTheValuesOfTheFields) {
    startSet(12);
    // "014" is stored as 14, "0.50" as 0.5 (5 scaled by one decimal place), and an empty remainder
    // as 0. AnsweredCount rises by one for each pressNext.
    answer("014", "3");      // typed with a leading zero
    answer("0.50");          // remainder left empty
    EXPECT_EQ(set().UserAnswer[1][1], Decimal(14));
    EXPECT_EQ(set().UserRemainder[1], Decimal(3));
    EXPECT_EQ(set().UserAnswer[1][2], Decimal::fromScaled(5, 1));
    EXPECT_EQ(set().UserRemainder[2], Decimal(0));
    EXPECT_EQ(world.state.AnsweredCount, 2);
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(drill.view().answer, "");   // the new question starts empty
}

TEST_F(SeishouDrillTest, TenthAnswerEndsTheSetWithTheTimeShown) {
    startSet(1);
    // Seven seconds per question over ten questions gives ElapsedSeconds 70. The tenth pressNext
    // stops the timer, shows the end dialog and hands over to Saiten1.
    for (int i = 1; i <= 10; ++i) {
        tickAfter(7);
        answer(std::to_string(100 + i));
    }
    EXPECT_EQ(world.state.AnsweredCount, 10);
    EXPECT_EQ(set().QuestionIndex, 11);
    EXPECT_EQ(world.state.ElapsedSeconds, 70);
    EXPECT_FALSE(drill.view().common.timerRunning);
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"問題は終わりました。\nさあ、採点をしましょう。"}));
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Saiten1}));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(set().UserAnswer[1][static_cast<std::size_t>(i)], Decimal(100 + i));
    // Nothing reaches a screen that has handed over.
    drill.pressNext();
    drill.tick();
    EXPECT_EQ(world.navigator.shown.size(), 1u);
}

// ---- the timer ------------------------------------------------------------

TEST_F(SeishouDrillTest, BarIsHalfFullAtHalfTheLimit) {
    // With the default limit of 10 minutes, i.e. 600 s, the full bar is 2520. At 299 s the bar is
    // 2520 × 299 / 600 = 1255 in integer division, and at 300 s it is exactly 1260.
    startSet(1);
    tickAfter(299);
    EXPECT_EQ(drill.view().common.barHeight, 2520 * 299 / 600);
    tickAfter(1);
    EXPECT_EQ(drill.view().common.minutes, "05");
    EXPECT_EQ(drill.view().common.seconds, "00");
    EXPECT_EQ(drill.view().common.barHeight, 1260);
}

TEST_F(SeishouDrillTest, BarStaysEmptyBeforeTheStart) {
    drill.open();
    // An hour passes before the start, yet the bar, the minutes and the navigator stay untouched.
    tickAfter(3600);
    EXPECT_EQ(drill.view().common.barHeight, 0);
    EXPECT_EQ(drill.view().common.minutes, " 0");
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST_F(SeishouDrillTest, TimeUpOnQuestionFourKeepsThreeAnswersAndMakesTheRest) {
    startSet(12);
    answer("14", "3");
    answer("14", "4");
    answer("14", "5");
    // "15" is typed for question 4 but never stored, because only pressNext stores an answer.
    keys("15");               // typed for question 4, never stored
    tickAfter(599);
    EXPECT_TRUE(world.navigator.shown.empty());
    // At 600 s the limit ends the set. Questions 5 to 10 are still generated, so Saiten1 gets ten
    // questions, and each unanswered one keeps an answer of 0.
    tickAfter(1);
    EXPECT_EQ(world.state.AnsweredCount, 3);
    EXPECT_EQ(world.state.ElapsedSeconds, 600);
    EXPECT_EQ(set().UserAnswer[1][4], Decimal(0));
    for (int i = 5; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        EXPECT_EQ(set().QuestionText[q], std::to_string(i == 6 ? 105 : 100 + i) + " ÷ 7") << i;
        EXPECT_EQ(set().UserAnswer[1][q], Decimal(0)) << i;
    }
    EXPECT_EQ(drill.view().common.barHeight, 2520);
    EXPECT_FALSE(drill.view().common.timerRunning);
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"時間です。\nさあ、点をつけましょう。"}));
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Saiten1}));
}

TEST_F(SeishouDrillTest, ASetStartedBeforeMidnightKeepsCounting) {
    // A 60-minute limit that crosses midnight and a change of year: 23:50:00 to 00:49:59 is 3599
    // s, shown as 59:59, and one second later, 3600 s, ends the set with the minutes showing "60".
    world.state.LimitTime = 60;
    world.clock.time = {2024, 12, 31, 23, 50, 0, 0};
    startSet(1);
    world.clock.time = {2025, 1, 1, 0, 49, 59, 0};
    drill.tick();
    EXPECT_EQ(drill.view().common.minutes, "59");
    EXPECT_EQ(drill.view().common.seconds, "59");
    EXPECT_TRUE(world.navigator.shown.empty());
    world.clock.time = {2025, 1, 1, 0, 50, 0, 0};
    drill.tick();
    EXPECT_EQ(drill.view().common.minutes, "60");
    EXPECT_EQ(world.state.ElapsedSeconds, 3600);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Saiten1}));
}

TEST_F(SeishouDrillTest, ZeroMinuteLimitDoesNotEndASetThatHasNotStarted) {
    // A zero-minute limit must not end the set on the first tick while it is still waiting at
    // "始め".
    world.state.LimitTime = 0;
    drill.open();
    drill.tick();
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST(DrillClock, SecondsBetweenCountsWholeSecondsAcrossDates) {
    // Milliseconds count toward the whole seconds. 23:59:59.500 to 00:00:00.499 is 999 ms, so 0 s,
    // and to .500 it is 1000 ms, so 1 s, across the leap day. A clock set back gives 0, not a
    // negative count.
    EXPECT_EQ(SecondsBetween({2024, 2, 28, 23, 59, 59, 500}, {2024, 2, 29, 0, 0, 0, 499}), 0);
    EXPECT_EQ(SecondsBetween({2024, 2, 28, 23, 59, 59, 500}, {2024, 2, 29, 0, 0, 0, 500}), 1);
    EXPECT_EQ(SecondsBetween({2023, 12, 31, 23, 0, 0, 0}, {2024, 1, 1, 1, 0, 0, 0}), 7200);
    EXPECT_EQ(SecondsBetween({2024, 1, 1, 10, 0, 0, 0}, {2024, 1, 1, 9, 0, 0, 0}), 0);   // clock set back
}

// ---- review ----------------------------------------------------------------

class SeishouReviewTest : public SeishouDrillTest {
protected:
    // A graded set of stage 12 with `correct` right answers; the wrong ones
    // are the first 10 - correct of questions 3, 7, 8, 9, 10.
    void gradedSet(int correct, std::int16_t playMode) {
        // Example: gradedSet(8, …) marks the first two of wrongOrder, questions 3 and 7, wrong.
        // ReviewMode -1 makes open() start the review instead of a new set.
        world.state.CurrentStage = 12;
        world.state.PlayMode = playMode;
        const int wrongOrder[] = {3, 7, 8, 9, 10};
        for (int i = 1; i <= 10; ++i) {
            world.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
            KnownQuestion(world.state.Questions, 12, random);
            world.state.Questions.AnswerOk[static_cast<std::size_t>(i)] = 1;
        }
        for (int k = 0; k < 10 - correct; ++k)
            world.state.Questions.AnswerOk[static_cast<std::size_t>(wrongOrder[k])] = 0;
        world.state.AnsweredCount = 10;
        world.state.CorrectCount = static_cast<std::int16_t>(correct);
        world.state.ReviewMode = -1;
        drill.open();
    }
    // Text of the stored correct quotient, so the test keys exactly the digits the drill compares
    // with.
    std::string right(int i) const { return set().CorrectAnswer[1][static_cast<std::size_t>(i)].text(); }
    std::string rightRemainder(int i) const { return set().CorrectRemainder[static_cast<std::size_t>(i)].text(); }
};

// With 8 correct, the review opens on question 3, the first wrong one. The clock, timer and next
// button are hidden, and check takes their place.
TEST_F(SeishouReviewTest, OpensOnTheFirstWrongQuestionWithTheClockHidden) {
    gradedSet(8, 2);
    const SeishouView v = drill.view();
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(v.questionNumber, "3");
    EXPECT_EQ(v.common.subtitle, "間違えた問題の復習だよ。");
    EXPECT_FALSE(v.common.timeVisible);
    EXPECT_FALSE(v.common.timerRunning);
    EXPECT_FALSE(v.common.next.visible);
    EXPECT_TRUE(v.common.check.visible);
    EXPECT_TRUE(v.common.check.enabled);
    EXPECT_FALSE(v.common.startHintVisible);
    EXPECT_TRUE(v.paper.visible);
}

// A wrong answer shows the dialog, empties the field and stays on question 3. The quotient alone
// is not enough, since the remainder must match too. A full match plays "maru.wav" and jumps to
// question 7, the next wrong one.
TEST_F(SeishouReviewTest, WrongAnswerIsRefusedAndRightOneMovesOnToTheNextWrong) {
    gradedSet(8, 2);
    keys("99");
    drill.pressCheck();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"間違いです。\nやり直してください。"}));
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(drill.view().answer, "");
    // The right quotient with a wrong remainder is still wrong.
    keys(right(3));
    drill.pressSwitchField();
    keys("6");
    drill.pressCheck();
    EXPECT_EQ(set().QuestionIndex, 3);
    keys(right(3));
    drill.pressSwitchField();
    keys(rightRemainder(3));
    EXPECT_EQ(drill.view().common.focus.target, DrillFocus::Check);
    world.sounds.played.clear();
    drill.pressCheck();
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"maru.wav"}));
    EXPECT_EQ(set().QuestionIndex, 7);
    // Nothing of the review is stored.
    EXPECT_EQ(set().UserAnswer[1][3], Decimal(0));
    EXPECT_EQ(set().AnswerOk[3], 0);
}

TEST_F(SeishouReviewTest, EndOfAPassedPracticeReviewRecordsAPassAndGoesToTheMenu) {
    gradedSet(8, 2);
    world.state.ElapsedSeconds = 123;
    // Clearing both wrong questions ends the review. In practice mode (2) with 8 correct, one
    // record is written with Seconds taken from ElapsedSeconds (123) and Passed -1, and
    // PracticePassCount rises to 1.
    for (int i : {3, 7}) {
        keys(right(i));
        drill.pressSwitchField();
        keys(rightRemainder(i));
        drill.pressCheck();
    }
    EXPECT_EQ(world.dialogs.shown.back(), "復習は終わりです。");
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Menu}));
    const std::vector<ResultRecord> records = world.results();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Mode, 2);
    EXPECT_EQ(records[0].Stage, 12);
    EXPECT_EQ(records[0].Correct, 8);
    EXPECT_EQ(records[0].Seconds, 123);
    EXPECT_EQ(records[0].Passed, -1);
    EXPECT_EQ(world.state.Players[1].PracticePassCount, 1);
}

TEST_F(SeishouReviewTest, EndOfAPassedExamReviewMovesOnAndOpensTheMap) {
    // In exam mode (1), a pass moves player 1 to Position 1, opens the map with MapMode 2 and
    // writes that position into the record.
    gradedSet(8, 1);
    for (int i : {3, 7}) {
        keys(right(i));
        drill.pressSwitchField();
        keys(rightRemainder(i));
        drill.pressCheck();
    }
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Map}));
    EXPECT_EQ(world.state.MapMode, 2);
    EXPECT_EQ(world.state.Players[1].Position, 1);
    ASSERT_EQ(world.results().size(), 1u);
    EXPECT_EQ(world.results()[0].Position, 1);
}

TEST_F(SeishouReviewTest, EndOfAFailedReviewRecordsNothingMore) {
    // With 5 correct the set counts as failed: after all five wrong questions are cleared, the
    // drill goes to the menu, writes no record and leaves ExamCount at 0.
    gradedSet(5, 1);   // wrong: 3, 7, 8, 9, 10
    for (int i : {3, 7, 8, 9, 10}) {
        keys(right(i));
        drill.pressSwitchField();
        keys(rightRemainder(i));
        drill.pressCheck();
    }
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Menu}));
    EXPECT_TRUE(world.results().empty());
    EXPECT_EQ(world.state.Players[1].ExamCount, 0);
}

TEST_F(SeishouReviewTest, ResultFileThatCannotBeWrittenEndsTheProgram) {
    gradedSet(9, 2);
    // The record path points into a folder that does not exist. The write error shows at least two
    // dialogs, the last one saying the program will stop, leads to Exit and leaves PracticeCount
    // at 0.
    world.state.RecordPath = world.folder.path + "/missing-disk";
    keys(right(3));
    drill.pressSwitchField();
    keys(rightRemainder(3));
    drill.pressCheck();
    ASSERT_GE(world.dialogs.shown.size(), 2u);
    EXPECT_NE(world.dialogs.shown.back().find("処理を中止します。"), std::string::npos);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Exit}));
    EXPECT_EQ(world.state.Players[1].PracticeCount, 0);
}

// ---- "やめる" ---------------------------------------------------------------

TEST_F(SeishouReviewTest, CancelAsksOnlyAfterAPassedExamSet) {
    // Only a review of an exam set with 8 or 9 correct asks before closing. Practice mode, 5
    // correct, or not being in review closes straight to the menu.
    struct Case { bool review; std::int16_t playMode; int correct; bool asks; };
    const Case cases[] = {
        {true, 1, 8, true}, {true, 1, 9, true},
        {true, 1, 5, false}, {true, 2, 8, false}, {false, 1, 0, false},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        SeishouDrill d(w.state, w.services, random, &KnownQuestion);
        w.state.PlayMode = c.playMode;
        w.state.CorrectCount = static_cast<std::int16_t>(c.correct);
        w.state.ReviewMode = c.review ? -1 : 0;
        for (int i = 1; i <= 10; ++i) {
            w.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
            KnownQuestion(w.state.Questions, 12, random);
        }
        d.open();
        // A "no" answer makes requestClose return false and stay on the screen. pressCancel with a
        // "yes" answer then goes to the menu. No case writes a record.
        w.dialogs.answers = {false};
        EXPECT_EQ(d.requestClose(), !c.asks) << c.review << c.playMode << c.correct;
        if (c.asks) {
            EXPECT_EQ(w.dialogs.shown, (std::vector<std::string>{"成績は記録されません。\nいいですか？"}));
            EXPECT_TRUE(w.navigator.shown.empty());
            w.dialogs.answers = {true};
            d.pressCancel();
        } else {
            EXPECT_TRUE(w.dialogs.shown.empty());
        }
        EXPECT_EQ(w.navigator.shown, (std::vector<Screen>{Screen::Menu}));
        EXPECT_TRUE(w.results().empty());
    }
}

// ---- papers, reactivation, calculator, debug -----------------------------

TEST_F(SeishouDrillTest, PaperFollowsTheOperator) {
    startSet(12);
    // A "÷" operator opens WariYoushi. For question 2 the operator is set to " + ", which opens
    // Youshi, and opening either paper does not count as leaving the drill.
    drill.pressPaper();
    world.state.CurrentStage = 1;
    answer("1", "1");
    world.state.Questions.QuestionOperator[1][2] = " + ";
    drill.pressPaper();
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::WariYoushi, Screen::Youshi}));
    EXPECT_FALSE(drill.hasLeft());
}

TEST_F(SeishouDrillTest, ValueFromAPaperIsTakenOverWithItsPoint) {
    startSet(12);
    // Values written from a paper are taken over only on activate(). "12.5" brings its point, so a
    // later "." is refused, and the same holds for "0.25" in the remainder field.
    drill.writeFromPaper("12.5", "0.25");
    drill.activate();
    SeishouView v = drill.view();
    EXPECT_TRUE(v.common.next.enabled);
    EXPECT_TRUE(v.partClear.enabled);
    EXPECT_TRUE(v.clear.enabled);
    EXPECT_EQ(v.common.focus.target, DrillFocus::Next);
    keys(".3");   // the point is ignored: the field already has one
    EXPECT_EQ(drill.view().answer, "12.53");
    drill.pressSwitchField();
    keys(".7");
    EXPECT_EQ(drill.view().remainder, "0.257");
}

TEST_F(SeishouDrillTest, ZeroFromAPaperEmptiesTheField) {
    startSet(1);
    // "0." counts as zero and leaves the field empty with next disabled. The "5" for the remainder
    // is dropped because stage 1 has no remainder field.
    drill.writeFromPaper("0.", "5");
    drill.activate();
    EXPECT_EQ(drill.view().answer, "");
    EXPECT_EQ(drill.view().remainder, "");   // no remainder field on this question
    EXPECT_FALSE(drill.view().common.next.enabled);
}

TEST_F(SeishouDrillTest, ActivationBeforeTheStartChangesNothing) {
    // Before the start, activate() takes nothing from the paper.
    drill.open();
    drill.writeFromPaper("5", "");
    drill.activate();
    EXPECT_EQ(drill.view().answer, "");
}

TEST_F(SeishouDrillTest, CalculatorButton) {
    startSet(54);
    // The first press starts the calculator, and a second press while it is open only brings it
    // forward. With no calculator open and no program set, a dialog says that none is installed.
    drill.pressCalculator();
    EXPECT_EQ(world.calculator.started, 1);
    drill.pressCalculator();
    EXPECT_EQ(world.calculator.started, 1);
    EXPECT_EQ(world.calculator.broughtForward, 1);
    world.calculator.open = false;
    world.calculator.program.clear();
    drill.pressCalculator();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"このＰＣには電卓が導入されていません。"}));
}

TEST_F(SeishouDrillTest, DebugButtonAnswersEverythingWithOneChosenWrong) {
    // The debug button takes the number of the question to answer wrongly. It answers all ten,
    // copies every correct remainder and hands over to Saiten1.
    world.state.DebugMode = 1;
    drill.open();
    EXPECT_TRUE(drill.view().common.debugVisible);
    world.state.CurrentStage = 12;
    drill.pressDebug("4");
    EXPECT_EQ(world.state.AnsweredCount, 10);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Saiten1}));
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        EXPECT_EQ(IsAnswerRight(set(), i), i != 4) << i;
        EXPECT_EQ(set().UserRemainder[q], set().CorrectRemainder[q]) << i;
    }
}

TEST_F(SeishouDrillTest, DebugModeOtherThanOneHidesTheDebugControls) {
    // Only DebugMode 1 shows the debug controls, and any other value such as 2 hides them.
    world.state.DebugMode = 2;
    drill.open();
    EXPECT_FALSE(drill.view().common.debugVisible);
}

}  // namespace
}  // namespace tolvan
