// The percentage drill's own behaviour: its three fields with their units,
// the keying rules of each field, the move button's walk and arrows, "消す",
// storing and checking the three parts, the calculator and the debug filler.
// What every drill does the same way is in drill_model_suite.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/generators/generators.h"
#include "drills/known_questions.h"
#include "drills/percentage_drill.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;
using testing::KnownPercentageQuestion;

// The draw that makes t = 352 thousandths in stages 79 to 81.
constexpr double kDrawT352 = 351.5 / 999;

class PercentageDrillTest : public ::testing::Test {
protected:
    FakeWorld world;
    ScriptedRandom random;
    std::unique_ptr<PercentageDrillModel> drill;

    const QuestionSet& set() const { return world.state.Questions; }
    const PercentageDrillView& view() const { return drill->view(); }

    void open(int stage, QuestionGenerator generator = &KnownPercentageQuestion, bool review = false) {
        world.questions.draws = &random;
        world.questions.standIn = generator;
        drill = std::make_unique<PercentageDrillModel>(world.state, world.services,
                                                       DrillRequest{stage, PlayMode::Practice, review});
        drill->open();
    }
    void startSet(int stage, QuestionGenerator generator = &KnownPercentageQuestion) {
        open(stage, generator);
        drill->pressNext();
    }
    void keys(const std::string& typed) {
        for (char c : typed) drill->typeCharacter(c);
    }
    // Keys the parts into fields 1, 2 and 3, moving right between them.
    void keyParts(const std::string& first, const std::string& second, const std::string& third) {
        keys(first);
        drill->pressMoveField();
        keys(second);
        drill->pressMoveField();
        keys(third);
    }
    // A graded stage-81 set with question 3 (3割 0歩 2厘) wrong: opens its review.
    void reviewOfQuestionThree() {
        for (int i = 1; i <= kQuestionsPerSet; ++i) {
            world.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
            KnownPercentageQuestion(world.state.Questions, 81, random);
            world.state.Questions.AnswerOk[static_cast<std::size_t>(i)] = i == 3 ? 0 : 1;
        }
        world.state.AnsweredCount = 10;
        world.state.CorrectCount = 9;
        open(81, &KnownPercentageQuestion, true);
        ASSERT_EQ(set().QuestionIndex, 3);
    }
};

// ---- what a question shows ----------------------------------------------------

TEST_F(PercentageDrillTest, BuaiQuestionShowsThreeFieldsWithUnitsAndTheMoveButton) {
    random = ScriptedRandom({kDrawT352, 0.75, 0.1, 0.75});   // t = 352 asked as a percent, then t = 100
    startSet(81, &GeneratePercentageQuestion);
    const PercentageDrillView& v = view();
    EXPECT_EQ(drill->common().question, "35.2％");
    EXPECT_EQ(drill->common().explanation, " 百分率を歩合に変換しなさい。");
    EXPECT_EQ(drill->common().questionNumber, "1");
    EXPECT_EQ(v.units, (std::array<std::string, 3>{"割 ", "歩 ", "厘 "}));
    EXPECT_EQ(v.shownParts, 3);
    EXPECT_EQ(v.moveField, (ControlFlags{true, true}));
    EXPECT_FALSE(v.moveShowsLeft);
    EXPECT_EQ(v.marker, 1);
    EXPECT_EQ(v.partClear, (ControlFlags{true, false}));

    keyParts("3", "5", "2");
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{"3", "5", "2"}));
    drill->pressNext();
    EXPECT_EQ(set().UserRemainder[1], Decimal(3));
    EXPECT_EQ(set().UserAnswer[1][1], Decimal(5));
    EXPECT_EQ(set().UserAnswer[2][1], Decimal(2));
    EXPECT_TRUE(IsAnswerRightAllSlots(set(), 1));
}

TEST_F(PercentageDrillTest, PercentQuestionHasOnlyFieldOneAndATrailingZeroIsStillRight) {
    random = ScriptedRandom({kDrawT352, 0.25, 0.1, 0.25});   // t = 352 asked in 割・歩・厘, then t = 100
    startSet(79, &GeneratePercentageQuestion);
    const PercentageDrillView& v = view();
    EXPECT_EQ(drill->common().question, " 3割  5歩  2厘");
    EXPECT_EQ(v.units, (std::array<std::string, 3>{"％", "", ""}));
    EXPECT_EQ(v.shownParts, 1);
    EXPECT_FALSE(v.moveField.visible);
    EXPECT_EQ(v.marker, 1);
    drill->pressMoveField();   // hidden: keys stay in field 1
    EXPECT_EQ(drill->activePart(), 1);

    keys("35.20");
    EXPECT_EQ(view().fields[0], "35.20");
    drill->pressNext();
    EXPECT_EQ(set().UserRemainder[1], Decimal::fromScaled(352, 1));
    EXPECT_TRUE(IsAnswerRightAllSlots(set(), 1));
}

TEST_F(PercentageDrillTest, CalculatorFollowsTheSettingFromTheOpeningAndThereIsNoPaper) {
    struct Case { std::int16_t calcUse; bool shown; };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        world.state.CalcUse = c.calcUse;
        open(86);
        EXPECT_EQ(drill->common().calculator.visible, c.shown) << "before the start, CalcUse " << c.calcUse;
        drill->pressNext();
        EXPECT_EQ(drill->common().calculator.visible, c.shown) << "CalcUse " << c.calcUse;
        EXPECT_FALSE(drill->common().paper.visible);
        drill->pressPaper();
        EXPECT_TRUE(world.navigator.shown.empty());
    }
}

TEST_F(PercentageDrillTest, OpeningHidesTheMoveButtonAndTheMarkers) {
    open(81);
    EXPECT_FALSE(view().moveField.visible);
    EXPECT_EQ(view().marker, 0);
    drill->pressMoveField();
    EXPECT_EQ(drill->activePart(), 1);
}

// ---- keying ---------------------------------------------------------------------

struct PartKeyingCase {
    int field;           // 1..3
    const char* typed;
    const char* shown;
    const char* stored;  // the value of the field as stored by "次"
    int sounds;
    friend void PrintTo(const PartKeyingCase& c, std::ostream* os) { *os << "field " << c.field << " \"" << c.typed << '"'; }
};

class PartKeyingTest : public PercentageDrillTest, public ::testing::WithParamInterface<PartKeyingCase> {};

TEST_P(PartKeyingTest, FieldShowsAndStores) {
    const PartKeyingCase& c = GetParam();
    startSet(81);
    for (int k = 1; k < c.field; ++k) drill->pressMoveField();
    world.sounds.played.clear();
    keys(c.typed);
    EXPECT_EQ(view().fields[static_cast<std::size_t>(c.field - 1)], c.shown);
    EXPECT_EQ(static_cast<int>(world.sounds.played.size()), c.sounds);
    drill->pressNext();
    const Decimal stored = c.field == 1 ? set().UserRemainder[1] : set().UserAnswer[c.field - 1][1];
    EXPECT_EQ(stored, *Decimal::parse(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Rules, PartKeyingTest, ::testing::Values(
    PartKeyingCase{1, "005", "5", "5", 3},          // each lone leading 0 gives way
    PartKeyingCase{1, "0.5", "0.5", "0.5", 3},      // "0." stays
    PartKeyingCase{1, "1..5", "1.5", "1.5", 3},     // field 1 takes one point, the second silently ignored
    PartKeyingCase{1, "123456", "12345", "12345", 5},   // five characters a field
    PartKeyingCase{1, "1a-/ 2", "12", "12", 2},     // other characters are ignored
    PartKeyingCase{2, "5.", "5.", "5", 2},          // fields 2 and 3 append every point
    PartKeyingCase{2, "5..", "5..", "5", 3},
    PartKeyingCase{3, "1.2.3", "1.2.3", "1.2", 5},  // read up to the second point
    PartKeyingCase{2, "05", "5", "5", 2},
    PartKeyingCase{3, "7.5678", "7.567", "7.567", 5}));

TEST_F(PercentageDrillTest, AKeyEnablesPartClearAndAClearedFieldStoresZero) {
    startSet(81);
    EXPECT_FALSE(view().partClear.enabled);
    keys("12345");
    EXPECT_TRUE(view().partClear.enabled);
    drill->pressPartClear();
    EXPECT_EQ(view().fields[0], "");
    EXPECT_TRUE(drill->common().next.enabled);   // "消す" leaves "次" as it was
    drill->pressNext();
    EXPECT_EQ(set().UserRemainder[1], Decimal(0));
    EXPECT_EQ(set().QuestionIndex, 2);
}

// ---- the move button ---------------------------------------------------------------

TEST_F(PercentageDrillTest, MoveButtonWalksToAndFroWithItsArrowAndTheMarker) {
    struct Step { int active; bool left; };
    // Before any press, then after each press: 1 → 2 → 3 → 2 → 1 → 2 → 3.
    const Step walk[] = {{1, false}, {2, false}, {3, true}, {2, true}, {1, false}, {2, false}, {3, true}};
    startSet(81);
    for (std::size_t k = 0; k < std::size(walk); ++k) {
        if (k > 0) drill->pressMoveField();
        EXPECT_EQ(drill->activePart(), walk[k].active) << "step " << k;
        EXPECT_EQ(view().marker, walk[k].active) << "step " << k;
        EXPECT_EQ(view().moveShowsLeft, walk[k].left) << "step " << k;
        drill->pressKey(static_cast<int>(k) + 1);   // each step's digit goes to the active field
    }
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{"15", "246", "37"}));
}

TEST_F(PercentageDrillTest, AFieldChosenDirectlyTakesTheKeysAndTheWalkGoesOnFromIt) {
    struct Step { int pressed; int active; bool left; };
    // The arrow keys choose a field; out of range keeps the one there.
    const Step steps[] = {{3, 3, true}, {4, 3, true}, {2, 2, true}, {1, 1, false}, {0, 1, false}, {2, 2, false}};
    startSet(81);
    for (const Step& s : steps) {
        drill->pressField(s.pressed);
        EXPECT_EQ(drill->activePart(), s.active) << s.pressed;
        EXPECT_EQ(view().marker, s.active) << s.pressed;
        EXPECT_EQ(view().moveShowsLeft, s.left) << s.pressed;
    }
    drill->pressKey(7);
    drill->pressMoveField();   // on from field 2, rightwards
    EXPECT_EQ(drill->activePart(), 3);
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{"", "7", ""}));

    // A question of one field, or before the start: nothing to choose.
    open(81);
    drill->pressField(2);
    EXPECT_EQ(drill->activePart(), 1);
    startSet(79);
    drill->pressField(2);
    EXPECT_EQ(drill->activePart(), 1);
}

TEST_F(PercentageDrillTest, ANewQuestionStartsOnFieldOneWithTheRightArrow) {
    startSet(81);
    keyParts("3", "5", "2");
    drill->pressNext();
    const PercentageDrillView& v = view();
    EXPECT_EQ(drill->common().questionNumber, "2");
    EXPECT_EQ(v.fields, (std::array<std::string, 3>{}));
    EXPECT_EQ(drill->activePart(), 1);
    EXPECT_EQ(v.marker, 1);
    EXPECT_FALSE(v.moveShowsLeft);
    EXPECT_FALSE(v.partClear.enabled);
    EXPECT_FALSE(drill->common().next.enabled);
    drill->pressMoveField();
    drill->pressMoveField();
    drill->pressMoveField();
    EXPECT_EQ(drill->activePart(), 2);   // the walk starts afresh: 2, 3, back to 2
}

// ---- "消す" -------------------------------------------------------------------------

TEST_F(PercentageDrillTest, PartClearEmptiesTheActiveFieldAndFieldOneForgetsItsPoint) {
    startSet(81);
    keys("1.");
    drill->pressMoveField();
    keys("5");
    drill->pressPartClear();
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{"1.", "", ""}));
    drill->pressMoveField();
    drill->pressMoveField();
    drill->pressMoveField();
    ASSERT_EQ(drill->activePart(), 1);
    keys(".");   // field 1 still has its point
    EXPECT_EQ(view().fields[0], "1.");
    drill->pressPartClear();
    keys(".5");
    EXPECT_EQ(view().fields[0], ".5");
}

// ---- the review --------------------------------------------------------------------

TEST_F(PercentageDrillTest, InTheReviewAnEmptyPartCountsAsZero) {
    reviewOfQuestionThree();   // 3割 0歩 2厘
    EXPECT_EQ(view().units, (std::array<std::string, 3>{"割 ", "歩 ", "厘 "}));
    keyParts("3", "", "2");
    drill->pressCheck();
    EXPECT_TRUE(drill->hasLeft());
    EXPECT_EQ(world.dialogs.shown.back(), "復習は終わりです。");
    EXPECT_EQ(world.sounds.played.back(), "maru.wav");
}

TEST_F(PercentageDrillTest, InTheReviewAWrongPartShowsTheQuestionAgainCleared) {
    reviewOfQuestionThree();
    keyParts("3", "1", "2");
    drill->pressCheck();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"間違いです。\nやり直してください。"}));
    EXPECT_EQ(set().QuestionIndex, 3);
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{}));
    EXPECT_EQ(drill->activePart(), 1);
    EXPECT_FALSE(view().moveShowsLeft);
    // The parts keyed with a trailing zero and a 0 for the empty part are right.
    keyParts("3.0", "0", "2.");
    drill->pressCheck();
    EXPECT_TRUE(drill->hasLeft());
    EXPECT_FALSE(drill->common().paper.visible);
}

// ---- activation and the debug filler -------------------------------------------------

TEST_F(PercentageDrillTest, ActivationEmptiesTheFieldsThatReadZeroAndKeepsTheOthers) {
    startSet(81);
    keyParts("0.", "5..", "");
    drill->activate();
    EXPECT_EQ(view().fields, (std::array<std::string, 3>{"", "5..", ""}));
    EXPECT_TRUE(drill->common().next.enabled);
    EXPECT_TRUE(view().partClear.enabled);
    EXPECT_EQ(drill->common().focus.target, DrillFocus::Next);
    drill->pressMoveField();
    drill->pressMoveField();
    keys(".5");   // the emptied field 1 takes a point again
    EXPECT_EQ(view().fields[0], ".5");
}

TEST_F(PercentageDrillTest, DebugFillerMakesTheChosenQuestionWrongInItsSecondPart) {
    open(81);
    drill->pressDebug("2");
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        const auto q = static_cast<std::size_t>(i);
        EXPECT_EQ(set().UserRemainder[q], set().CorrectRemainder[q]) << i;
        EXPECT_EQ(set().UserAnswer[1][q], set().CorrectAnswer[1][q] + Decimal(i == 2 ? 1 : 0)) << i;
        EXPECT_EQ(set().UserAnswer[2][q], set().CorrectAnswer[2][q]) << i;
    }
}

}  // namespace
}  // namespace tolvan
