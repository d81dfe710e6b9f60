/*
 * These are shared behaviour tests that any drill model runs through a traits type. The
 * DrillModelSuite fixture owns a FakeWorld and a ScriptedRandom. make() points the world's
 * question service at that source and at Traits::Generate before building the model from the
 * world's state and services. Tests drive the model in the order a pupil would: open, then
 * pressNext to start, then a keyed answer and pressNext for each question. The review path instead
 * uses gradedSet followed by pressCheck. Results are read back from the fake dialogs, sounds,
 * navigator, clock and result store.
 */
#pragma once
// What every drill does the same way, run against each drill model through
// its traits (see drill_model_test.cpp): opening, starting, storing and
// ending a set, the clock and the time bar, the time-up, the review walk
// and its end, "やめる", activation and the debug filler.
//
// A drill's traits name its model, a stage it serves, a generator whose
// questions the test knows, and how to key a right and a wrong answer:
//   using Model = ...;                       // a DrillModel
//   static constexpr const char* kName;      // names the tests
//   static constexpr int kStage;
//   static void Generate(QuestionSet&, int stage, Random&);
//   static void KeyRight(Model&, const QuestionSet&, int i);
//   static void KeyWrong(Model&);
//   static std::string ShownQuestion(const Model&);   // the question on screen
//   static bool EntryEmpty(const Model&);              // every field empty
//   static constexpr const char* kKeys;      // the characters the drill takes
//   static constexpr int kOwnGeneratorStages[]; // stages its own generator serves
//   static void OwnGenerator(QuestionSet&, int stage, Random&);

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/stage_table.h"
#include "drills/drill_model.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"

namespace tolvan::testing {

// This is a typed fixture: each drill instantiates it with its own Traits.
template <class Traits>
class DrillModelSuite : public ::testing::Test {
protected:
    using Model = typename Traits::Model;

    // The world is held by unique_ptr so that freshWorld can swap in a new one between cases of a
    // table.
    std::unique_ptr<FakeWorld> world_ = std::make_unique<FakeWorld>();
    // The generator draws from this source through the question service. gradedSet also passes it
    // straight to Traits::Generate.
    ScriptedRandom random;
    std::unique_ptr<Model> drill;

    FakeWorld& w() { return *world_; }
    const FakeWorld& w() const { return *world_; }
    // Another case of a table: a fresh world and no drill.
    void freshWorld() {
        // The drill goes first, because it was built from the state and services of the world
        // about to be replaced.
        drill.reset();
        world_ = std::make_unique<FakeWorld>();
    }

    const QuestionSet& set() const { return w().state.Questions; }
    const DrillCommonView& common() const { return drill->common(); }
    // This is the grading screen that the stage table names for the traits' stage. A finished or
    // timed-out set must hand over to it.
    Screen grading() const { return StageOf(Traits::kStage).grading; }

    void make(PlayMode mode, bool review) {
        w().questions.draws = &random;
        w().questions.standIn = &Traits::Generate;
        drill = std::make_unique<Model>(w().state, w().services, DrillRequest{Traits::kStage, mode, review});
    }
    void open(PlayMode mode = PlayMode::Practice) {
        make(mode, false);
        drill->open();
    }
    // The first pressNext after open is the "始め" press that starts the set and draws question 1.
    void startSet(PlayMode mode = PlayMode::Practice) {
        open(mode);
        drill->pressNext();
    }
    // This keys the right answer for the current index. pressNext then stores the answer and moves
    // on.
    void answerRight() {
        Traits::KeyRight(*drill, set(), set().QuestionIndex);
        drill->pressNext();
    }
    // tick reads the fake clock, so a tick without an advance sees no time pass.
    void tickAfter(int seconds) {
        w().clock.advance(seconds);
        drill->tick();
    }
    // A graded set with `correct` right answers: the wrong ones are the
    // first 10 - correct of questions 3, 7, 8, 9, 10. Opens the review.
    void gradedSet(int correct, PlayMode mode) {
        const int wrongOrder[] = {3, 7, 8, 9, 10};
        QuestionSet& s = w().state.Questions;
        // The index is set before each Generate call so the question is written into that slot.
        // Every question is first marked right. For example, correct = 8 then clears questions 3
        // and 7.
        for (int i = 1; i <= kQuestionsPerSet; ++i) {
            s.QuestionIndex = static_cast<std::int16_t>(i);
            Traits::Generate(s, Traits::kStage, random);
            s.AnswerOk[static_cast<std::size_t>(i)] = 1;
        }
        for (int k = 0; k < kQuestionsPerSet - correct; ++k) s.AnswerOk[static_cast<std::size_t>(wrongOrder[k])] = 0;
        // The counts are written straight into the state, as grading would leave them. The model
        // is then built with review set to true.
        w().state.AnsweredCount = 10;
        w().state.CorrectCount = static_cast<std::int16_t>(correct);
        make(mode, true);
        drill->open();
    }
    // In the review, the check button, not next, tests the keyed answer.
    void correct(int i) {
        Traits::KeyRight(*drill, set(), i);
        drill->pressCheck();
    }
};

TYPED_TEST_SUITE_P(DrillModelSuite);

// ---- opening and starting -------------------------------------------------------

TYPED_TEST_P(DrillModelSuite, OpeningANewSetClearsTheQuestionSetAndWaits) {
    // Stale values are planted first, to show that opening clears the question set but leaves the
    // stage and mode untouched.
    this->w().state.Questions.CorrectAnswer[1][3] = 99;
    this->w().state.Questions.QuestionIndex = 7;
    this->w().state.LimitTime = 15;
    this->w().state.CurrentStage = 1;
    this->w().state.PlayMode = PlayMode::Choosing;
    this->open(PlayMode::Exam);
    const DrillCommonView& v = this->common();
    EXPECT_EQ(this->set().CorrectAnswer[1][3], Decimal(0));
    EXPECT_EQ(this->set().QuestionIndex, 0);
    // The stage and the mode stay in the request: the state is not written.
    EXPECT_EQ(this->w().state.CurrentStage, 1);
    EXPECT_EQ(this->w().state.PlayMode, PlayMode::Choosing);
    EXPECT_EQ(v.nextCaption, "始め");
    EXPECT_TRUE(v.next.enabled);
    EXPECT_TRUE(v.startHintVisible);
    EXPECT_FALSE(v.check.visible);
    EXPECT_TRUE(this->drill->timer().running);
    EXPECT_EQ(this->drill->timer().interval, 100);
    // Before the start, minutes show " 0" with a space. Once the set starts they show "00".
    EXPECT_EQ(v.limit, "15分");
    EXPECT_EQ(v.minutes, " 0");
    EXPECT_EQ(v.barHeight, 0);
    EXPECT_FALSE(v.debugVisible);
    EXPECT_FALSE(v.paper.visible);
}

TYPED_TEST_P(DrillModelSuite, StartShowsTheStageAndTheFirstQuestion) {
    // A fixed clock lets StartTime be compared exactly.
    this->w().clock.time = {2024, 5, 10, 14, 30, 5, 250};
    this->startSet();
    const DrillCommonView& v = this->common();
    EXPECT_EQ(v.subtitle, StageName(TypeParam::kStage));
    EXPECT_EQ(v.nextCaption, "次");
    EXPECT_FALSE(v.startHintVisible);
    EXPECT_EQ(v.minutes, "00");
    EXPECT_EQ(v.seconds, "00");
    EXPECT_FALSE(v.next.enabled);   // nothing keyed yet
    EXPECT_EQ(this->w().state.StartTime, this->w().clock.time);
    EXPECT_EQ(this->set().QuestionIndex, 1);
    EXPECT_EQ(this->w().state.AnsweredCount, 0);
    EXPECT_EQ(TypeParam::ShownQuestion(*this->drill), this->set().QuestionText[1]);
}

TYPED_TEST_P(DrillModelSuite, KeysDoNothingBeforeTheSetStarts) {
    this->open();
    this->drill->typeCharacter('1');
    this->drill->pressKey(2);
    this->drill->pressPartClear();
    this->drill->pressClear();
    EXPECT_TRUE(this->w().sounds.played.empty());
    EXPECT_EQ(this->common().nextCaption, "始め");
    EXPECT_EQ(this->common().focus.serial, 0);
}

// The drill alone says which typed characters are its keys: the view lets
// the focused control have every other one. Before the set starts and while
// it runs the same characters are taken.
TYPED_TEST_P(DrillModelSuite, ItsOwnKeysAndNoOthersAreTaken) {
    // Printable ASCII runs from 32 to 126. Tab and carriage return are never taken.
    const std::string keys = TypeParam::kKeys;
    for (const bool started : {false, true}) {
        if (started) this->startSet();
        else this->open();
        for (char c = 32; c < 127; ++c)
            EXPECT_EQ(this->drill->typeCharacter(c), keys.find(c) != std::string::npos)
                << "'" << c << "' started " << started;
        EXPECT_FALSE(this->drill->typeCharacter('\t'));
        EXPECT_FALSE(this->drill->typeCharacter('\r'));
        // A fresh world means the started pass opens a new drill rather than reusing the first
        // one.
        this->freshWorld();
    }
}

// Each drill takes a fresh random source from the services and, with no
// generator stood in, draws its questions with its own generator in the
// same order as the generator alone: a seed gives the same ten questions.
TYPED_TEST_P(DrillModelSuite, DrawsItsQuestionsFromAFreshSourceWithItsOwnGenerator) {
    for (const int stage : TypeParam::kOwnGeneratorStages) {
        for (const std::uint64_t seed : {1u, 7u, 2024u, 99991u}) {
            this->freshWorld();
            SeededRandom drillDraws(seed);
            this->w().questions.draws = &drillDraws;
            this->drill = std::make_unique<typename TypeParam::Model>(
                this->w().state, this->w().services, DrillRequest{stage, PlayMode::Practice, false});
            this->drill->open();
            this->drill->pressNext();
            QuestionSet expected;
            SeededRandom ownDraws(seed);
            // The generator is replayed alone, on a source with the same seed, one index at a
            // time, to get the expected ten questions.
            for (int i = 1; i <= kQuestionsPerSet; ++i) {
                expected.QuestionIndex = static_cast<std::int16_t>(i);
                TypeParam::OwnGenerator(expected, stage, ownDraws);
                const auto q = static_cast<std::size_t>(i);
                ASSERT_EQ(this->set().QuestionIndex, i);
                EXPECT_EQ(this->set().QuestionText[q], expected.QuestionText[q]) << stage << " " << seed << " " << i;
                EXPECT_EQ(this->set().CorrectAnswer[1][q], expected.CorrectAnswer[1][q]) << stage << " " << i;
                EXPECT_EQ(this->set().CorrectRemainder[q], expected.CorrectRemainder[q]) << stage << " " << i;
                EXPECT_EQ(this->drill->common().question, expected.QuestionText[q]);
                EXPECT_EQ(this->drill->common().explanation, expected.ExplanationText[q]);
                EXPECT_EQ(this->drill->common().questionNumber, std::to_string(i));
                // On to the next question, whatever was keyed.
                this->drill->pressNext();
            }
            // The next draw of both is the same: no draw was skipped or added.
            EXPECT_EQ(drillDraws.next(), ownDraws.next()) << stage << " " << seed;
            this->drill.reset();
        }
    }
}

TYPED_TEST_P(DrillModelSuite, AKeyEnablesNextAndMovesTheFocusThere) {
    this->startSet();
    this->w().sounds.played.clear();
    // The serial is recorded so that an increase shows the focus was moved again.
    const int serial = this->common().focus.serial;
    this->drill->pressKey(4);
    EXPECT_TRUE(this->common().next.enabled);
    EXPECT_EQ(this->common().focus.target, DrillFocus::Next);
    EXPECT_GT(this->common().focus.serial, serial);
    EXPECT_EQ(this->w().sounds.played, (std::vector<std::string>{"4.wav"}));
}

TYPED_TEST_P(DrillModelSuite, TenthAnswerEndsTheSetWithTheTimeShown) {
    this->startSet();
    for (int i = 1; i <= 10; ++i) {
        // Seven seconds per question over ten questions gives the expected 70 elapsed seconds.
        this->tickAfter(7);
        this->answerRight();
    }
    EXPECT_EQ(this->w().state.AnsweredCount, 10);
    EXPECT_EQ(this->set().QuestionIndex, 11);
    EXPECT_EQ(this->w().state.ElapsedSeconds, 70);
    EXPECT_FALSE(this->drill->timer().running);
    ASSERT_EQ(this->w().dialogs.shown.size(), 1u);
    // rfind(text, 0) == 0 holds only when the dialog begins with that text.
    EXPECT_EQ(this->w().dialogs.shown[0].rfind("問題は終わりました。\n", 0), 0u);
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{this->grading()}));
    EXPECT_EQ(this->w().navigator.requests,
              (std::vector<ScreenRequest>{GradingRequest{{TypeParam::kStage, PlayMode::Practice}}}));
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(IsAnswerRightAllSlots(this->set(), i)) << i;
    // Nothing reaches a screen that has handed over.
    this->drill->pressNext();
    this->drill->tick();
    this->drill->pressCancel();
    EXPECT_EQ(this->w().navigator.shown.size(), 1u);
}

// ---- the clock --------------------------------------------------------------------------

TYPED_TEST_P(DrillModelSuite, BarIsHalfFullAtHalfTheLimit) {
    this->startSet();
    this->tickAfter(299);
    // The bar grows linearly to 2520 at 600 seconds. With integer division, 2520 × 299 / 600 =
    // 1255, and 300 seconds gives 1260.
    EXPECT_EQ(this->common().barHeight, 2520 * 299 / 600);
    this->tickAfter(1);
    EXPECT_EQ(this->common().minutes, "05");
    EXPECT_EQ(this->common().seconds, "00");
    EXPECT_EQ(this->common().barHeight, 1260);
}

TYPED_TEST_P(DrillModelSuite, TicksThatChangeNothingDrawNothing) {
    this->startSet();
    int drawn = 0;
    // The redraw callback is counted. Two ticks within the same second must not fire it.
    this->drill->onChanged = [&drawn] { ++drawn; };
    this->drill->tick();
    this->drill->tick();
    EXPECT_EQ(drawn, 0);
    this->tickAfter(1);
    EXPECT_EQ(drawn, 1);
}

TYPED_TEST_P(DrillModelSuite, BarStaysEmptyBeforeTheStart) {
    this->open();
    // A whole hour on an unstarted set leaves the bar empty and opens no grading screen.
    this->tickAfter(3600);
    EXPECT_EQ(this->common().barHeight, 0);
    EXPECT_EQ(this->common().minutes, " 0");
    EXPECT_TRUE(this->w().navigator.shown.empty());
}

TYPED_TEST_P(DrillModelSuite, TimeUpOnQuestionFourKeepsThreeAnswersAndMakesTheRest) {
    this->startSet(PlayMode::Exam);
    for (int i = 1; i <= 3; ++i) this->answerRight();
    // This answer is keyed but never pressed through, so it is not counted.
    TypeParam::KeyRight(*this->drill, this->set(), 4);   // keyed for question 4, never stored
    // At 599 seconds nothing happens. The next second reaches the 600-second limit.
    this->tickAfter(599);
    EXPECT_TRUE(this->w().navigator.shown.empty());
    this->tickAfter(1);
    EXPECT_EQ(this->w().state.AnsweredCount, 3);
    EXPECT_EQ(this->w().state.ElapsedSeconds, 600);
    EXPECT_FALSE(IsAnswerRightAllSlots(this->set(), 4));
    // At time-up, the questions not yet reached are still generated.
    for (int i = 5; i <= 10; ++i) EXPECT_FALSE(this->set().QuestionText[static_cast<std::size_t>(i)].empty()) << i;
    EXPECT_EQ(this->common().barHeight, 2520);
    EXPECT_FALSE(this->drill->timer().running);
    EXPECT_EQ(this->w().dialogs.shown, (std::vector<std::string>{"時間です。\nさあ、点をつけましょう。"}));
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{this->grading()}));
    EXPECT_EQ(this->w().navigator.requests,
              (std::vector<ScreenRequest>{GradingRequest{{TypeParam::kStage, PlayMode::Exam}}}));
}

TYPED_TEST_P(DrillModelSuite, ASetStartedBeforeMidnightKeepsCounting) {
    // With a 60-minute limit, 23:50:00 to 00:49:59 is 59:59. One more second is 3600 seconds,
    // which ends the set across the day and year change.
    this->w().state.LimitTime = 60;
    this->w().clock.time = {2024, 12, 31, 23, 50, 0, 0};
    this->startSet();
    this->w().clock.time = {2025, 1, 1, 0, 49, 59, 0};
    this->drill->tick();
    EXPECT_EQ(this->common().minutes, "59");
    EXPECT_EQ(this->common().seconds, "59");
    EXPECT_TRUE(this->w().navigator.shown.empty());
    this->w().clock.time = {2025, 1, 1, 0, 50, 0, 0};
    this->drill->tick();
    EXPECT_EQ(this->common().minutes, "60");
    EXPECT_EQ(this->w().state.ElapsedSeconds, 3600);
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{this->grading()}));
}

TYPED_TEST_P(DrillModelSuite, ZeroMinuteLimitDoesNotEndASetThatHasNotStarted) {
    // A zero limit must not trigger a time-up while the set has not started.
    this->w().state.LimitTime = 0;
    this->open();
    this->drill->tick();
    EXPECT_TRUE(this->w().navigator.shown.empty());
}

// ---- the review ---------------------------------------------------------------------------

TYPED_TEST_P(DrillModelSuite, ReviewOpensOnTheFirstWrongQuestionWithTheClockHidden) {
    // With 8 correct, questions 3 and 7 are wrong, so the review opens on 3.
    this->gradedSet(8, PlayMode::Practice);
    const DrillCommonView& v = this->common();
    EXPECT_EQ(this->set().QuestionIndex, 3);
    EXPECT_EQ(TypeParam::ShownQuestion(*this->drill), this->set().QuestionText[3]);
    EXPECT_EQ(v.subtitle, "間違えた問題の復習だよ。");
    EXPECT_FALSE(v.timeVisible);
    EXPECT_FALSE(this->drill->timer().running);
    EXPECT_FALSE(v.next.visible);
    EXPECT_EQ(v.check, (ControlFlags{true, true}));
    EXPECT_FALSE(v.startHintVisible);
}

TYPED_TEST_P(DrillModelSuite, ReviewRefusesAWrongAnswerAndMovesOnAfterARightOne) {
    this->gradedSet(8, PlayMode::Practice);
    // A wrong key moves the focus to check. Pressing it shows the retry dialog and stays on
    // question 3.
    TypeParam::KeyWrong(*this->drill);
    EXPECT_EQ(this->common().focus.target, DrillFocus::Check);
    this->drill->pressCheck();
    EXPECT_EQ(this->w().dialogs.shown, (std::vector<std::string>{"間違いです。\nやり直してください。"}));
    EXPECT_EQ(this->set().QuestionIndex, 3);
    this->w().sounds.played.clear();
    this->correct(3);
    EXPECT_EQ(this->w().sounds.played.back(), "maru.wav");
    // After a right answer to 3, the review jumps to the next wrong question, 7.
    EXPECT_EQ(this->set().QuestionIndex, 7);
    // Nothing of the review is stored.
    EXPECT_EQ(this->set().UserAnswer[1][3], Decimal(0));
    EXPECT_EQ(this->set().AnswerOk[3], 0);
}

TYPED_TEST_P(DrillModelSuite, EndOfAPassedReviewRecordsAPassAndGoesOn) {
    // Practice returns to the menu. Exam goes to the map after a pass and sets the player position
    // to 1.
    struct Case { PlayMode mode; ScreenRequest next; std::int16_t position; };
    const Case cases[] = {
        {PlayMode::Practice, ScreenRequest{Screen::Menu}, 0},
        {PlayMode::Exam, MapRequest{MapMode::AfterPass}, 1},
    };
    for (const Case& c : cases) {
        this->freshWorld();
        // ElapsedSeconds is planted so it can be seen written into the record as Seconds.
        this->w().state.ElapsedSeconds = 123;
        this->gradedSet(8, c.mode);
        this->correct(3);
        this->correct(7);
        EXPECT_EQ(this->w().dialogs.shown.back(), "復習は終わりです。");
        EXPECT_EQ(this->w().navigator.requests, (std::vector<ScreenRequest>{c.next}));
        const std::vector<ResultRecord> records = this->w().results();
        ASSERT_EQ(records.size(), 1u);
        // The record marks an exam as 1 and practice as 2. Passed is -1 for this 8-correct set.
        EXPECT_EQ(records[0].Mode, c.mode == PlayMode::Exam ? 1 : 2);
        EXPECT_EQ(records[0].Stage, TypeParam::kStage);
        EXPECT_EQ(records[0].Correct, 8);
        EXPECT_EQ(records[0].Seconds, 123);
        EXPECT_EQ(records[0].Passed, -1);
        EXPECT_EQ(this->w().state.Players[1].Position, c.position);
    }
}

TYPED_TEST_P(DrillModelSuite, EndOfAFailedReviewRecordsNothingMore) {
    // With 5 correct, all five listed questions are wrong and must each be answered right before
    // the review ends.
    this->gradedSet(5, PlayMode::Exam);
    for (int i : {3, 7, 8, 9, 10}) this->correct(i);
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{Screen::Menu}));
    EXPECT_TRUE(this->w().results().empty());
    EXPECT_EQ(this->w().state.Players[1].ExamCount, 0);
}

TYPED_TEST_P(DrillModelSuite, AResultThatCannotBeWrittenEndsTheProgram) {
    this->gradedSet(9, PlayMode::Practice);
    // The record path points into a folder that does not exist, so writing the result fails.
    this->w().state.RecordPath = this->w().folder.path() + "/missing-disk";
    this->correct(3);
    // The set is written before the end of the review is announced: the
    // pupil is told only that it could not be.
    ASSERT_GE(this->w().dialogs.shown.size(), 1u);
    EXPECT_NE(this->w().dialogs.shown.back().find("処理を中止します。"), std::string::npos);
    for (const std::string& box : this->w().dialogs.shown) EXPECT_NE(box, "復習は終わりです。");
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{Screen::Abort}));
    EXPECT_EQ(this->w().state.Players[1].PracticeCount, 0);
    EXPECT_TRUE(this->drill->hasLeft());
}

// ---- "やめる" ---------------------------------------------------------------------------------

TYPED_TEST_P(DrillModelSuite, CancelAsksOnlyBeforeLosingAnExamPass) {
    // Only an exam review with 8 or 9 correct asks before closing. The first answer declines, so
    // requestClose returns false. pressCancel with a yes then leaves.
    struct Case { bool review; PlayMode mode; int correct; bool asks; };
    const Case cases[] = {
        {true, PlayMode::Exam, 8, true}, {true, PlayMode::Exam, 9, true},
        {true, PlayMode::Exam, 5, false}, {true, PlayMode::Practice, 8, false},
        {false, PlayMode::Exam, 0, false},
    };
    for (const Case& c : cases) {
        this->freshWorld();
        if (c.review) this->gradedSet(c.correct, c.mode);
        else this->startSet(c.mode);
        this->w().dialogs.answers = {false};
        EXPECT_EQ(this->drill->requestClose(), !c.asks) << c.review << c.correct;
        if (c.asks) {
            EXPECT_EQ(this->w().dialogs.shown, (std::vector<std::string>{"成績は記録されません。\nいいですか？"}));
            EXPECT_TRUE(this->w().navigator.shown.empty());
            this->w().dialogs.answers = {true};
            this->drill->pressCancel();
        } else {
            EXPECT_TRUE(this->w().dialogs.shown.empty());
        }
        EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{Screen::Menu}));
        EXPECT_TRUE(this->w().results().empty());
    }
}

// ---- activation, the calculator, the debug filler -------------------------------------------

TYPED_TEST_P(DrillModelSuite, ActivationBeforeTheStartChangesNothing) {
    this->open();
    // The paper answer and the activation both come before the start, so nothing may be filled or
    // focused.
    PaperAnswer answer;
    answer.fields = {"5", "5", "5"};
    this->drill->takePaperAnswer(answer);
    this->drill->activate();
    EXPECT_TRUE(TypeParam::EntryEmpty(*this->drill));
    EXPECT_EQ(this->common().nextCaption, "始め");
    EXPECT_EQ(this->common().focus.serial, 0);
    EXPECT_EQ(this->set().QuestionIndex, 0);
}

TYPED_TEST_P(DrillModelSuite, CalculatorButtonStartsOnceThenBringsItForward) {
    this->startSet();
    // The first press starts the calculator and the second brings it forward.
    this->drill->pressCalculator();
    this->drill->pressCalculator();
    EXPECT_EQ(this->w().calculator.started, 1);
    EXPECT_EQ(this->w().calculator.broughtForward, 1);
    // A closed calculator with no program configured gives the not-installed message.
    this->w().calculator.open = false;
    this->w().calculator.program.clear();
    this->drill->pressCalculator();
    EXPECT_EQ(this->w().dialogs.shown, (std::vector<std::string>{"このＰＣには電卓が導入されていません。"}));
}

TYPED_TEST_P(DrillModelSuite, DebugButtonAnswersEverythingWithOneChosenWrong) {
    // DebugMode 1 shows the button and 2 hides it. The press below goes to the drill from the last
    // pass, which is mode 2.
    for (std::int16_t mode : {1, 2}) {
        this->freshWorld();
        this->w().state.DebugMode = mode;
        this->open();
        EXPECT_EQ(this->common().debugVisible, mode == 1);
    }
    // "4" names the question left wrong, so every other question must come out right.
    this->drill->pressDebug("4");
    EXPECT_EQ(this->w().state.AnsweredCount, 10);
    EXPECT_EQ(this->w().navigator.shown, (std::vector<Screen>{this->grading()}));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(IsAnswerRightAllSlots(this->set(), i), i != 4) << i;
}

// Each TYPED_TEST_P above is named here. A drill then runs them all with
// INSTANTIATE_TYPED_TEST_SUITE_P and its traits.
REGISTER_TYPED_TEST_SUITE_P(DrillModelSuite, OpeningANewSetClearsTheQuestionSetAndWaits,
                            StartShowsTheStageAndTheFirstQuestion, KeysDoNothingBeforeTheSetStarts,
                            ItsOwnKeysAndNoOthersAreTaken, DrawsItsQuestionsFromAFreshSourceWithItsOwnGenerator,
                            AKeyEnablesNextAndMovesTheFocusThere, TenthAnswerEndsTheSetWithTheTimeShown,
                            BarIsHalfFullAtHalfTheLimit, TicksThatChangeNothingDrawNothing,
                            BarStaysEmptyBeforeTheStart, TimeUpOnQuestionFourKeepsThreeAnswersAndMakesTheRest,
                            ASetStartedBeforeMidnightKeepsCounting, ZeroMinuteLimitDoesNotEndASetThatHasNotStarted,
                            ReviewOpensOnTheFirstWrongQuestionWithTheClockHidden,
                            ReviewRefusesAWrongAnswerAndMovesOnAfterARightOne, EndOfAPassedReviewRecordsAPassAndGoesOn,
                            EndOfAFailedReviewRecordsNothingMore, AResultThatCannotBeWrittenEndsTheProgram,
                            CancelAsksOnlyBeforeLosingAnExamPass, ActivationBeforeTheStartChangesNothing,
                            CalculatorButtonStartsOnceThenBringsItForward,
                            DebugButtonAnswersEverythingWithOneChosenWrong);

}  // namespace tolvan::testing
