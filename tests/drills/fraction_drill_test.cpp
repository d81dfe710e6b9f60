// The fraction drill's own behaviour: the question shown as stacked
// fractions, the three answer fields and their keying, the hand moved by a
// click, by the move button and by "－", what is stored and what the review
// accepts, "消す" and "全て消す", and a paper's answer taken over. What every
// drill does the same way is in drill_model_suite.h.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "drills/fraction_drill.h"
#include "drills/known_questions.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;
using testing::KnownFractionQuestion;

constexpr int kStage = 65;

class FractionDrillTest : public ::testing::Test {
protected:
    FakeWorld world;
    ScriptedRandom random;
    std::unique_ptr<FractionDrillModel> drill;

    QuestionSet& set() { return world.state.Questions; }
    const FractionDrillView& view() const { return drill->view(); }
    std::string text(int field) const { return view().field(field).text; }

    void open(bool review = false) {
        world.questions.draws = &random;
        world.questions.standIn = &KnownFractionQuestion;
        drill = std::make_unique<FractionDrillModel>(world.state, world.services,
                                                     DrillRequest{kStage, PlayMode::Practice, review});
        drill->open();
    }
    void startSet() {
        open();
        drill->pressNext();
    }
    // Goes on to question i of the known list, storing empty answers.
    void goTo(int i) {
        while (set().QuestionIndex < i) drill->pressNext();
    }
    // What the pupil does, one character an action: digits and "-" are typed;
    // W, N, D click the whole, numerator and denominator fields; M is the
    // move button, L the "－" button, X "消す", C "全て消す".
    void act(const std::string& script) {
        for (char c : script) {
            switch (c) {
            case 'W': drill->pressField(kWholeField); break;
            case 'N': drill->pressField(kNumeratorField); break;
            case 'D': drill->pressField(kDenominatorField); break;
            case 'M': drill->pressMoveField(); break;
            case 'L': drill->pressLine(); break;
            case 'X': drill->pressPartClear(); break;
            case 'C': drill->pressClear(); break;
            default: drill->typeCharacter(c); break;
            }
        }
    }
    // Only the active field shows the hand and its caption.
    void expectHandAt(int field) const {
        EXPECT_EQ(drill->activeAnswerField(), field);
        for (int f = kDenominatorField; f <= kWholeField; ++f) {
            EXPECT_EQ(view().field(f).hand, f == field) << "field " << f;
            EXPECT_EQ(view().field(f).caption, f == field) << "field " << f;
        }
    }
};

// ---- storing and checking -------------------------------------------------

struct AnswerCase {
    int question;
    const char* script;   // as act() reads it, from a cleared entry (the whole number active)
    int whole, numerator, denominator;   // stored
    bool right;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.question << " \"" << c.script << '"'; }
};

class FractionAnswerTest : public FractionDrillTest, public ::testing::WithParamInterface<AnswerCase> {};

// "次" stores the three fields as numbers; the grading compares each part.
TEST_P(FractionAnswerTest, NextStoresTheFieldsAsNumbers) {
    const AnswerCase& c = GetParam();
    startSet();
    goTo(c.question);
    act(c.script);
    drill->pressNext();
    const auto q = static_cast<std::size_t>(c.question);
    EXPECT_EQ(set().UserRemainder[q], Decimal(c.whole));
    EXPECT_EQ(set().UserAnswer[2][q], Decimal(c.numerator));
    EXPECT_EQ(set().UserAnswer[1][q], Decimal(c.denominator));
    EXPECT_EQ(IsAnswerRightAllSlots(set(), c.question), c.right);
}

INSTANTIATE_TEST_SUITE_P(Answers, FractionAnswerTest, ::testing::Values(
    AnswerCase{1, "D3-2", 0, 2, 3, true},         // 5/12 + 1/4 = 2/3
    AnswerCase{1, "D12-8", 0, 8, 12, false},      // of the right value, not reduced
    AnswerCase{1, "M03L002", 0, 2, 3, true},      // leading zeros stay in the text only
    AnswerCase{2, "1D6N1", 1, 1, 6, true},        // 2/3 + 1/2 = 1 1/6
    AnswerCase{2, "D6-7", 0, 7, 6, false},        // an improper fraction is wrong
    AnswerCase{4, "1", 1, 0, 0, true},            // a whole-number answer: the fraction left empty
    AnswerCase{10, "M300-37", 0, 37, 300, true},  // three digits
    AnswerCase{5, "7M12-7", 7, 7, 12, true}));

TEST_F(FractionDrillTest, ReviewRefusesAnImproperFractionOfTheRightValue) {
    // Question 2 (2/3 + 1/2 = 1 1/6) was graded wrong.
    for (int i = 1; i <= 10; ++i) {
        set().QuestionIndex = static_cast<std::int16_t>(i);
        KnownFractionQuestion(set(), kStage, random);
        set().AnswerOk[static_cast<std::size_t>(i)] = i == 2 ? 0 : 1;
    }
    world.state.CorrectCount = 9;
    open(true);
    ASSERT_EQ(set().QuestionIndex, 2);
    act("D6-7");
    drill->pressCheck();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"間違いです。\nやり直してください。"}));
    EXPECT_EQ(set().QuestionIndex, 2);
    EXPECT_EQ(text(kNumeratorField), "");   // the entry is cleared for another try
    expectHandAt(kWholeField);
    act("1D6-1");
    drill->pressCheck();
    EXPECT_EQ(world.dialogs.shown.back(), "復習は終わりです。");
    EXPECT_EQ(world.sounds.played.back(), "maru.wav");
}

TEST_F(FractionDrillTest, ASetEndsWithItsOwnMessageOnTheFractionGradingScreen) {
    startSet();
    for (int i = 1; i <= 10; ++i) {
        act("1");
        drill->pressNext();
    }
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"問題は終わりました。\nさあ、さい点をしましょう。"}));
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::FractionGrading}));
}

// ---- keying and moving the hand --------------------------------------------

struct KeyingCase {
    const char* script;                 // as act() reads it, from a cleared entry
    std::array<const char*, 3> shown;   // denominator, numerator, whole number
    int active;
    bool lineEnabled;
    int sounds;
    friend void PrintTo(const KeyingCase& c, std::ostream* os) { *os << '"' << c.script << '"'; }
};

class FractionKeyingTest : public FractionDrillTest, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(FractionKeyingTest, FieldsShow) {
    const KeyingCase& c = GetParam();
    startSet();
    world.sounds.played.clear();
    act(c.script);
    EXPECT_EQ(text(kDenominatorField), c.shown[0]);
    EXPECT_EQ(text(kNumeratorField), c.shown[1]);
    EXPECT_EQ(text(kWholeField), c.shown[2]);
    expectHandAt(c.active);
    EXPECT_EQ(view().line.enabled, c.lineEnabled);
    EXPECT_EQ(static_cast<int>(world.sounds.played.size()), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Rules, FractionKeyingTest, ::testing::Values(
    KeyingCase{"", {"", "", ""}, kWholeField, true, 0},            // a new question starts at the whole number
    KeyingCase{"1234", {"", "", "123"}, kWholeField, true, 3},     // the fourth digit is ignored, silently
    KeyingCase{"M05", {"05", "", ""}, kDenominatorField, true, 2}, // a leading 0 stays
    KeyingCase{"00", {"", "", "00"}, kWholeField, true, 2},
    KeyingCase{"2.a+\b 5", {"", "", "25"}, kWholeField, true, 2},  // no point, no other characters
    KeyingCase{"-", {"", "", ""}, kWholeField, true, 0},           // "－" only from the denominator
    KeyingCase{"N-", {"", "", ""}, kNumeratorField, true, 0},
    KeyingCase{"L", {"", "", ""}, kWholeField, true, 0},
    KeyingCase{"D-", {"", "", ""}, kNumeratorField, false, 0},     // up to the numerator, once
    KeyingCase{"DL", {"", "", ""}, kNumeratorField, false, 0},
    KeyingCase{"D12-5", {"12", "5", ""}, kNumeratorField, false, 3},
    KeyingCase{"D-D-", {"", "", ""}, kDenominatorField, false, 0}, // until the next clearing
    KeyingCase{"D-C", {"", "", ""}, kWholeField, true, 0},
    KeyingCase{"D-CD-", {"", "", ""}, kNumeratorField, false, 0},
    KeyingCase{"M", {"", "", ""}, kDenominatorField, true, 0},     // the move cycle
    KeyingCase{"MM", {"", "", ""}, kNumeratorField, true, 0},
    KeyingCase{"MMM", {"", "", ""}, kWholeField, true, 0},
    KeyingCase{"N7D8W9", {"8", "7", "9"}, kWholeField, true, 3},   // clicks
    KeyingCase{"2M3M4X", {"3", "", "2"}, kNumeratorField, true, 3},// "消す": the active field only
    KeyingCase{"2M3XX", {"", "", "2"}, kDenominatorField, true, 2},
    KeyingCase{"2M3X5", {"5", "", "2"}, kDenominatorField, true, 3},
    KeyingCase{"2M3-4C", {"", "", ""}, kWholeField, true, 3}));    // "全て消す"

TEST_F(FractionDrillTest, TheAnswerBarShowsOnceTheFractionGetsADigit) {
    startSet();
    EXPECT_FALSE(view().answerBarVisible);
    act("12");
    EXPECT_FALSE(view().answerBarVisible);
    act("M");
    EXPECT_FALSE(view().answerBarVisible);
    act("4");
    EXPECT_TRUE(view().answerBarVisible);
    act("X");   // "消す" leaves it
    EXPECT_TRUE(view().answerBarVisible);
    act("C");
    EXPECT_FALSE(view().answerBarVisible);
    act("N3");
    EXPECT_TRUE(view().answerBarVisible);
    drill->pressNext();   // every question starts without it
    EXPECT_FALSE(view().answerBarVisible);
}

TEST_F(FractionDrillTest, ClearAllAndNextAreEnabledByAKeyAndDisabledByClearing) {
    startSet();
    EXPECT_EQ(view().clear, (ControlFlags{true, false}));
    EXPECT_FALSE(drill->common().next.enabled);
    act("-.");   // nothing reached a field
    EXPECT_FALSE(view().clear.enabled);
    act("1");
    EXPECT_TRUE(view().clear.enabled);
    EXPECT_TRUE(drill->common().next.enabled);
    act("C");
    EXPECT_FALSE(view().clear.enabled);
    EXPECT_FALSE(drill->common().next.enabled);
    act("M4X");
    EXPECT_TRUE(view().clear.enabled);           // "消す" takes back neither
    EXPECT_TRUE(drill->common().next.enabled);   // "全て消す" nor "次"
}

TEST_F(FractionDrillTest, OpeningShowsTheHandAtTheDenominatorWithEveryCaption) {
    open();
    EXPECT_EQ(drill->activeAnswerField(), kDenominatorField);
    EXPECT_TRUE(view().field(kDenominatorField).hand);
    EXPECT_FALSE(view().field(kNumeratorField).hand);
    EXPECT_FALSE(view().field(kWholeField).hand);
    for (const FractionAnswerFieldView& f : view().fields) EXPECT_TRUE(f.caption);
    EXPECT_EQ(view().line, (ControlFlags{true, true}));
    EXPECT_FALSE(view().clear.enabled);
    EXPECT_FALSE(view().answerBarVisible);
    for (const FractionOperandView& operand : view().operands) EXPECT_EQ(operand, FractionOperandView{});
    // Moving the hand does not start anything; keys wait for "始め".
    act("M5");
    expectHandAt(kNumeratorField);
    EXPECT_EQ(text(kNumeratorField), "");
    EXPECT_TRUE(world.sounds.played.empty());
}

// ---- the question -------------------------------------------------------------

struct DisplayCase {
    int question;
    std::array<FractionOperandView, 3> operands;
    std::array<const char*, 2> operators;
    friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << "question " << c.question; }
};

class FractionQuestionTest : public FractionDrillTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(FractionQuestionTest, OperandsShowAsWholePartsBesideStackedFractions) {
    const DisplayCase& c = GetParam();
    startSet();
    goTo(c.question);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(view().operands[k], c.operands[k]) << "operand " << k + 1;
    EXPECT_EQ(view().operators[0], c.operators[0]);
    EXPECT_EQ(view().operators[1], c.operators[1]);
    EXPECT_EQ(drill->common().questionNumber, std::to_string(c.question));
    EXPECT_EQ(drill->common().explanation, "計算をしなさい。");
}

INSTANTIATE_TEST_SUITE_P(Questions, FractionQuestionTest, ::testing::Values(
    // Proper fractions; no third operand (numerator 0: no fraction, no bar).
    DisplayCase{1, {{{"", "5", "12", true}, {"", "1", "4", true}, {"", "", "", false}}}, {" + ", ""}},
    // Mixed numbers.
    DisplayCase{3, {{{"1", "1", "2", true}, {"2", "1", "3", true}, {"", "", "", false}}}, {" + ", ""}},
    DisplayCase{8, {{{"9", "7", "9", true}, {"8", "9", "10", true}, {"5", "13", "15", true}}}, {" + ", " - "}},
    // A whole number alone: its numerator is 0.
    DisplayCase{9, {{{"2", "", "", false}, {"", "3", "4", true}, {"", "", "", false}}}, {" + ", ""}}));

// ---- the paper and activation --------------------------------------------------------

TEST_F(FractionDrillTest, PaperButtonShowsWithTheSetAndOpensTheFractionPaper) {
    open();
    EXPECT_FALSE(drill->common().paper.visible);
    drill->pressNext();
    EXPECT_EQ(drill->common().paper, (ControlFlags{true, true}));
    drill->pressPaper();
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::FractionPaper}));
}

TEST_F(FractionDrillTest, APapersAnswerIsTakenOverAsIfKeyed) {
    startSet();
    act("D");
    PaperAnswer answer;
    answer.fields = {"1", "1", "6"};   // whole number, numerator, denominator
    drill->takePaperAnswer(answer);
    EXPECT_EQ(text(kWholeField), "1");
    EXPECT_EQ(text(kNumeratorField), "1");
    EXPECT_EQ(text(kDenominatorField), "6");
    EXPECT_TRUE(view().answerBarVisible);
    EXPECT_TRUE(view().clear.enabled);
    EXPECT_TRUE(drill->common().next.enabled);
    EXPECT_EQ(drill->common().focus.target, DrillFocus::Next);
    // The lengths were taken over: the whole number takes two more digits.
    act("W234");
    EXPECT_EQ(text(kWholeField), "123");
    drill->pressNext();
    EXPECT_EQ(set().UserRemainder[1], Decimal(123));
    EXPECT_EQ(set().UserAnswer[2][1], Decimal(1));
    EXPECT_EQ(set().UserAnswer[1][1], Decimal(6));
}

TEST_F(FractionDrillTest, ActivationEmptiesTheFieldsThatReadZero) {
    startSet();
    act("0M05");
    drill->activate();
    EXPECT_EQ(text(kWholeField), "");
    EXPECT_EQ(text(kDenominatorField), "05");
    PaperAnswer answer;
    answer.fields = {"0", "", "4"};
    drill->takePaperAnswer(answer);
    EXPECT_EQ(text(kWholeField), "");
    EXPECT_EQ(text(kNumeratorField), "");
    EXPECT_EQ(text(kDenominatorField), "4");
    act("D12");   // the denominator counts its one digit
    EXPECT_EQ(text(kDenominatorField), "412");
}

TEST_F(FractionDrillTest, InTheReviewAPapersAnswerMovesTheFocusToCheck) {
    for (int i = 1; i <= 10; ++i) {
        set().QuestionIndex = static_cast<std::int16_t>(i);
        KnownFractionQuestion(set(), kStage, random);
        set().AnswerOk[static_cast<std::size_t>(i)] = i == 3 ? 0 : 1;
    }
    world.state.CorrectCount = 9;
    open(true);
    EXPECT_TRUE(drill->common().paper.visible);
    PaperAnswer answer;
    answer.fields = {"3", "5", "6"};   // 1 1/2 + 2 1/3 = 3 5/6
    drill->takePaperAnswer(answer);
    EXPECT_EQ(drill->common().focus.target, DrillFocus::Check);
    EXPECT_FALSE(drill->common().next.visible);
    drill->pressCheck();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"復習は終わりです。"}));
}

}  // namespace
}  // namespace tolvan
