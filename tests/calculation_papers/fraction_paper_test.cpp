// The fraction paper's own behaviour: the question it lays out and the
// layout the work rows start in, writing digits and operators into cells and
// lines with their limits, sounds and the three messages, the two layouts of
// a row, the cursor walking between cells, lines and rows, and the answer
// handed back to the drill (whole number, denominator, numerator) or not.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drills/fraction_drill.h"
#include "drills/generators/random_sources.h"
#include "calculation_papers/fraction_paper.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

constexpr const char* kWantOperator = "ここには、「＋」か「－」を入れてください。";
constexpr const char* kWantDigit = "ここには、数字を入れてください。。";
constexpr const char* kNothingHere = "ここには、入りません。";
constexpr const char* kLoseAll = "この画面の内容は消えてしまいます。いいですか？";
constexpr const char* kSeveralCaption = "全部を通分して表示";
constexpr const char* kCommonCaption = "複数の分数で表示";

// One operand of a question: whole part, numerator, denominator.
struct Operand {
    int whole, numerator, denominator;
};

// Writes the current question of the set (question 3 before the set has
// started) with up to three operands.
void SetQuestion(QuestionSet& set, std::vector<Operand> operands, std::string op1, std::string op2 = "") {
    if (set.QuestionIndex == 0) set.QuestionIndex = 3;
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = 65;
    for (std::size_t k = 1; k <= operands.size(); ++k) {
        set.OperandWholePart[k][q] = static_cast<std::int16_t>(operands[k - 1].whole);
        set.QuestionOperand[2 * k][q] = Decimal(operands[k - 1].numerator);
        set.QuestionOperand[2 * k - 1][q] = Decimal(operands[k - 1].denominator);
    }
    set.QuestionOperator[1][q] = std::move(op1);
    set.QuestionOperator[2][q] = std::move(op2);
}

class FractionPaperTest : public ::testing::Test {
protected:
    FakeWorld world;
    std::unique_ptr<FractionPaperModel> paper;

    const FractionPaperView& view() const { return paper->view(); }

    // Opens the paper over a question of proper fractions (5/12 + 1/4) or
    // of mixed numbers (1 2/3 + 2 1/4 - 1/6).
    void open(bool mixed) {
        if (mixed) SetQuestion(world.state.Questions, {{1, 2, 3}, {2, 1, 4}, {0, 1, 6}}, "+", "-");
        else SetQuestion(world.state.Questions, {{0, 5, 12}, {0, 1, 4}}, "+");
        paper = std::make_unique<FractionPaperModel>(world.state, world.services);
        paper->activate();
    }

    // The pupil's hands, one character an action: digits, "+", "-" and
    // "*" (×) are the keys; U, D, L, R the four arrows (L is cmdForward,
    // R cmdBack); S the layout button; X "消す"; C "全て消す".
    void act(const std::string& script) {
        for (char c : script) {
            switch (c) {
            case '*': paper->pressTimes(); break;
            case 'U': paper->pressUp(); break;
            case 'D': paper->pressDown(); break;
            case 'L': paper->pressForward(); break;
            case 'R': paper->pressBack(); break;
            case 'S': paper->pressLayout(); break;
            case 'X': paper->pressPartClear(); break;
            case 'C': paper->pressClear(); break;
            default: paper->typeCharacter(c); break;
            }
        }
    }
    std::string cell(int row, int k) const { return view().row(row).cells[static_cast<std::size_t>(k)]; }
    std::string line(int row, int k) const { return view().row(row).lines[static_cast<std::size_t>(k)]; }
};

// ---- opening ---------------------------------------------------------------------------

TEST_F(FractionPaperTest, AMixedNumberOpensEveryRowAsSeveralFractions) {
    open(true);
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) EXPECT_EQ(view().row(r).layout, RowLayout::SeveralFractions) << r;
    EXPECT_EQ(view().layoutCaption, kSeveralCaption);
    EXPECT_TRUE(view().layoutButton.visible);
    EXPECT_TRUE(view().arrowsVisible);
    EXPECT_EQ(view().cursorRow, 1);
    EXPECT_EQ(view().cursorCell, 0);
    // The question as the drill shows it, every bar under a fraction.
    EXPECT_EQ(view().operands[0], (FractionOperandView{"1", "2", "3", true}));
    EXPECT_EQ(view().operands[1], (FractionOperandView{"2", "1", "4", true}));
    EXPECT_EQ(view().operands[2], (FractionOperandView{"", "1", "6", true}));
    EXPECT_EQ(view().operators, (std::array<std::string, 2>{"+", "-"}));
}

TEST_F(FractionPaperTest, ProperFractionsOpenEveryRowAsOneFractionOnTheNumeratorLine) {
    open(false);
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) EXPECT_EQ(view().row(r).layout, RowLayout::CommonDenominator) << r;
    EXPECT_EQ(view().layoutCaption, kCommonCaption);
    EXPECT_EQ(view().cursorRow, 1);
    EXPECT_EQ(view().cursorLine, kFractionPaperNumeratorLine);
    EXPECT_FALSE(view().arrowsVisible);
    // Two operands: the third bar stays away, the first always stands.
    EXPECT_EQ(view().operands[0], (FractionOperandView{"", "5", "12", true}));
    EXPECT_EQ(view().operands[1], (FractionOperandView{"", "1", "4", true}));
    EXPECT_EQ(view().operands[2], (FractionOperandView{}));
    EXPECT_EQ(view().operators, (std::array<std::string, 2>{"+", ""}));
}

TEST_F(FractionPaperTest, BecomingActiveAgainForgetsEverythingAndTakesTheNewQuestion) {
    open(false);
    act("12D34DDDDDD5S");
    // The drill moves on to a mixed question; the paper is shown again.
    SetQuestion(world.state.Questions, {{3, 1, 2}, {1, 1, 3}}, "-");
    paper->activate();
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) {
        EXPECT_EQ(view().row(r).layout, RowLayout::SeveralFractions) << r;
        EXPECT_EQ(view().row(r).cells, (std::array<std::string, kFractionPaperRowCells>{})) << r;
        EXPECT_EQ(view().row(r).lines, (std::array<std::string, 2>{})) << r;
    }
    EXPECT_EQ(view().answer, (std::array<std::string, 3>{}));
    EXPECT_EQ(view().operands[0].whole, "3");
    EXPECT_FALSE(view().operands[2].barVisible);
    EXPECT_FALSE(view().clearVisible);
    EXPECT_FALSE(view().copyVisible);
    EXPECT_TRUE(view().layoutButton.visible);
    EXPECT_EQ(view().cursorRow, 1);
}

// ---- writing -------------------------------------------------------------------------

TEST_F(FractionPaperTest, ACommonDenominatorLineTakesAWholeExpression) {
    open(false);
    act("2*5+3*4D15");
    EXPECT_EQ(line(1, kFractionPaperNumeratorLine), "2×5＋3×4");
    EXPECT_EQ(line(1, kFractionPaperDenominatorLine), "15");
    act("D1-2");
    EXPECT_EQ(line(2, kFractionPaperNumeratorLine), "1－2");
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"2.wav", "kake.wav", "5.wav", "tasu.wav", "3.wav",
                                                             "kake.wav", "4.wav", "1.wav", "5.wav", "1.wav",
                                                             "hiku.wav", "2.wav"}));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

// A text at its limit takes no digit and plays nothing; operators go on a
// line whatever its length. Lines count characters, so "×" counts one.
TEST_F(FractionPaperTest, CellsAndLinesStopTakingDigitsAtTheirLimits) {
    struct Case {
        bool mixed;
        std::string script;
        std::string expected;
        std::size_t sounds;
    };
    const std::string nineteen = "9*9*9*9*9*9*9*9*9*9";        // 19 keys: ten digits and nine ×
    const std::string written = "9×9×9×9×9×9×9×9×9×9";    // 19 characters, 28 bytes
    const Case cases[] = {
        {true, "1234", "123", 3},
        {true, "DDDDD9876", "987", 3},                                      // an answer cell
        {false, "12345678901234567890123", "12345678901234567890", 20},
        {false, nineteen + "12", written + "1", 20},
        {false, nineteen + "1+*", written + "1＋×", 22},
    };
    for (const Case& c : cases) {
        world.sounds.played.clear();
        open(c.mixed);
        act(c.script);
        const std::string got = !c.mixed ? line(1, kFractionPaperNumeratorLine)
                                : view().cursorRow == kFractionPaperAnswerRow ? view().answer[0]
                                                                      : cell(1, 0);
        EXPECT_EQ(got, c.expected) << c.script;
        EXPECT_EQ(world.sounds.played.size(), c.sounds) << c.script;
        EXPECT_TRUE(view().clearVisible) << c.script;
    }
}

TEST_F(FractionPaperTest, OperatorCellsTakePlusAndMinusAndTheLastOneWins) {
    open(true);
    act("RRR+RRRR-");
    EXPECT_EQ(cell(1, 3), "+");
    EXPECT_EQ(cell(1, 7), "-");
    act("LLLL-");
    EXPECT_EQ(cell(1, 3), "-");
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"tasu.wav", "hiku.wav", "hiku.wav"}));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

// Each message leaves the paper as it was and plays nothing.
TEST_F(FractionPaperTest, WrongInputShowsItsMessageAndChangesNothing) {
    struct Case {
        bool mixed;
        std::string moves;   // to the place
        std::string key;
        const char* message;
    };
    const Case cases[] = {
        {true, "RRR", "5", kWantOperator},
        {true, "RRRRRRR", "0", kWantOperator},
        {true, "", "+", kWantDigit},
        {true, "RR", "-", kWantDigit},
        {true, "DDDDD", "+", kWantDigit},         // the answer row takes no operator
        {true, "DDDDDRR", "-", kWantDigit},
        {true, "RRR", "*", kNothingHere},
        {true, "", "*", kNothingHere},
        {true, "DDDDD", "*", kNothingHere},
        {false, "DDDDDDDDDD", "*", kNothingHere},   // a proper-fraction paper's answer row
    };
    for (const Case& c : cases) {
        open(c.mixed);
        act(c.moves);
        const FractionPaperView before = view();
        world.dialogs.shown.clear();
        world.sounds.played.clear();
        act(c.key);
        EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{c.message})) << c.moves << c.key;
        EXPECT_TRUE(world.sounds.played.empty()) << c.moves << c.key;
        EXPECT_EQ(view().rows, before.rows) << c.moves << c.key;
        EXPECT_EQ(view().answer, before.answer) << c.moves << c.key;
        EXPECT_FALSE(view().clearVisible) << c.moves << c.key;
    }
}

TEST_F(FractionPaperTest, OnlyTheAnswerRowShowsTheCopyButton) {
    open(true);
    act("7");
    EXPECT_FALSE(view().copyVisible);
    act("DDDDD1");
    EXPECT_TRUE(view().copyVisible);
    act("C");
    EXPECT_FALSE(view().copyVisible);
    EXPECT_FALSE(view().clearVisible);
    EXPECT_EQ(view().answer, (std::array<std::string, 3>{}));
    EXPECT_EQ(cell(1, 0), "");
}

TEST_F(FractionPaperTest, ClearOneEmptiesOnlyWhereTheCursorIs) {
    open(true);
    act("12R34DDDDD5R6X");
    EXPECT_EQ(cell(1, 0), "12");
    EXPECT_EQ(cell(1, 1), "34");
    EXPECT_EQ(view().answer, (std::array<std::string, 3>{"5", "", ""}));
    open(false);
    act("12D34X");
    EXPECT_EQ(line(1, kFractionPaperNumeratorLine), "12");
    EXPECT_EQ(line(1, kFractionPaperDenominatorLine), "");
}

TEST_F(FractionPaperTest, OtherKeysAreIgnored) {
    open(false);
    for (char c : std::string("a.*/=x ")) paper->typeCharacter(c);
    EXPECT_EQ(line(1, kFractionPaperNumeratorLine), "");
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_TRUE(world.sounds.played.empty());
}

// ---- the two layouts of a row -------------------------------------------------------------

TEST_F(FractionPaperTest, SwitchingARowAndBackLeavesItEmptyInItsFirstLayout) {
    struct Case {
        bool mixed;
        std::string write;   // row 2 in its first layout
        RowLayout first;
    };
    const Case cases[] = {
        {true, "D1R2R3", RowLayout::SeveralFractions},
        {false, "DD1*2D3", RowLayout::CommonDenominator},
    };
    for (const Case& c : cases) {
        open(c.mixed);
        act(c.write);
        ASSERT_EQ(view().cursorRow, 2);
        act("S");
        EXPECT_NE(view().row(2).layout, c.first);
        EXPECT_EQ(view().layoutCaption, c.first == RowLayout::SeveralFractions ? kCommonCaption : kSeveralCaption);
        EXPECT_EQ(view().arrowsVisible, c.first == RowLayout::CommonDenominator);
        act("S");
        EXPECT_EQ(view().row(2).layout, c.first);
        EXPECT_EQ(view().row(2).cells, (std::array<std::string, kFractionPaperRowCells>{}));
        EXPECT_EQ(view().row(2).lines, (std::array<std::string, 2>{}));
        EXPECT_EQ(view().cursorCell, 0);
        // The other rows keep their layout.
        EXPECT_EQ(view().row(1).layout, c.first);
        EXPECT_EQ(view().row(3).layout, c.first);
    }
}

TEST_F(FractionPaperTest, TheLayoutSwitchedToStartsEmptyAndTheOtherKeepsItsTextsUnseen) {
    open(true);
    act("RR5S7");   // cell 2 of row 1, then row 1 as one fraction
    EXPECT_EQ(cell(1, 2), "5");
    EXPECT_EQ(line(1, view().cursorLine), "7");
}

// ---- the cursor ---------------------------------------------------------------------------

struct Where {
    int row, cell, line;
};

// From the opening place of a mixed question (every row several
// fractions) or a proper one (every row one fraction), after some moves;
// S switches the cursor row's layout.
TEST_F(FractionPaperTest, TheCursorWalksBetweenCellsLinesAndRows) {
    struct Case {
        bool mixed;
        std::string moves;
        Where expected;
        bool arrows;
        bool layoutButton;
        const char* caption;
    };
    const int N = kFractionPaperNumeratorLine, Dn = kFractionPaperDenominatorLine;
    const Case cases[] = {
        // cells of a row: left stops at 0, right at 10
        {true, "L", {1, 0, N}, true, true, kSeveralCaption},
        {true, "RRRRRRRRRRRR", {1, 10, N}, true, true, kSeveralCaption},
        {true, "RRRRL", {1, 3, N}, true, true, kSeveralCaption},
        // between several-fractions rows the cell stays; up stops at row 1
        {true, "RRRRD", {2, 4, N}, true, true, kSeveralCaption},
        {true, "RRDDU", {2, 2, N}, true, true, kSeveralCaption},
        {true, "U", {1, 0, N}, true, true, kSeveralCaption},
        // from row 5 down into the answer row at its whole number; no further
        {true, "RRRRRRDDDDD", {6, 0, N}, true, false, kSeveralCaption},
        {true, "DDDDDD", {6, 0, N}, true, false, kSeveralCaption},
        // the answer row has three cells
        {true, "DDDDDRRRR", {6, 2, N}, true, false, kSeveralCaption},
        {true, "DDDDDRRU", {5, 2, N}, true, true, kSeveralCaption},
        // a several-fractions row down into a one-fraction row: its numerator
        // line; up from below into one: its denominator line
        {true, "DSUD", {2, 0, N}, false, true, kCommonCaption},
        {true, "DSDDU", {2, 0, Dn}, false, true, kCommonCaption},
        // within a one-fraction row
        {false, "D", {1, 0, Dn}, false, true, kCommonCaption},
        {false, "DU", {1, 0, N}, false, true, kCommonCaption},
        {false, "U", {1, 0, N}, false, true, kCommonCaption},
        {false, "DD", {2, 0, N}, false, true, kCommonCaption},
        {false, "DDU", {1, 0, Dn}, false, true, kCommonCaption},
        {false, "DDDDDDDDD", {5, 0, Dn}, false, true, kCommonCaption},
        {false, "DDDDDDDDDD", {6, 0, Dn}, true, false, kSeveralCaption},
        {false, "DDDDDDDDDDRU", {5, 1, Dn}, false, true, kCommonCaption},
        // a one-fraction row's arrows are hidden and do nothing
        {false, "RRL", {1, 0, N}, false, true, kCommonCaption},
        // out of a one-fraction row into a several-fractions row keeps the cell
        {true, "RRDSURD", {2, 0, N}, false, true, kCommonCaption},
    };
    for (const Case& c : cases) {
        open(c.mixed);
        act(c.moves);
        const std::string what = std::string(c.mixed ? "mixed " : "proper ") + c.moves;
        EXPECT_EQ(view().cursorRow, c.expected.row) << what;
        if (view().cursorInCells()) {
            EXPECT_EQ(view().cursorCell, c.expected.cell) << what;
        } else {
            EXPECT_EQ(view().cursorLine, c.expected.line) << what;
        }
        EXPECT_EQ(view().arrowsVisible, c.arrows) << what;
        EXPECT_EQ(view().layoutButton.visible, c.layoutButton) << what;
        EXPECT_EQ(view().layoutCaption, c.caption) << what;
    }
}

TEST_F(FractionPaperTest, DigitsGoWhereTheCursorIs) {
    open(true);
    act("1R2R3D4DSD5U6");
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "2");
    EXPECT_EQ(cell(1, 2), "3");
    EXPECT_EQ(cell(2, 2), "4");
    EXPECT_EQ(line(3, kFractionPaperNumeratorLine), "6");
    EXPECT_EQ(line(3, kFractionPaperDenominatorLine), "5");
}

// ---- handing back --------------------------------------------------------------------------

TEST_F(FractionPaperTest, CopyHandsTheAnswerToTheDrillAndKeepsThePaper) {
    open(true);
    act("DDDDD1R3R4");
    paper->pressCopy();
    ASSERT_EQ(world.navigator.paperReturns.size(), 1u);
    ASSERT_TRUE(world.navigator.paperReturns[0].has_value());
    // The drill's order: whole number, numerator, denominator.
    EXPECT_EQ(world.navigator.paperReturns[0]->fields, (std::array<std::string, 3>{"1", "4", "3"}));
    EXPECT_EQ(view().answer, (std::array<std::string, 3>{"1", "3", "4"}));
    EXPECT_FALSE(paper->hasLeft());
}

// Whole number 1, denominator 3, numerator 4 on the paper reach the drill's
// whole-number, denominator and numerator fields and are stored as such.
TEST_F(FractionPaperTest, TheCopiedAnswerLandsInTheDrillsFields) {
    ScriptedRandom random;
    world.questions.draws = &random;
    world.questions.standIn = [](QuestionSet& set, int, Random&) { SetQuestion(set, {{0, 5, 6}, {0, 1, 2}}, "+"); };
    FractionDrillModel drill(world.state, world.services, DrillRequest{65, PlayMode::Practice, false});
    drill.open();
    drill.pressNext();
    const int question = world.state.Questions.QuestionIndex;
    paper = std::make_unique<FractionPaperModel>(world.state, world.services);
    paper->activate();
    act("DDDDDDDDDD1R3R4");
    paper->pressCopy();
    ASSERT_EQ(world.navigator.paperReturns.size(), 1u);
    drill.takePaperAnswer(*world.navigator.paperReturns[0]);
    EXPECT_EQ(drill.view().field(kWholeField).text, "1");
    EXPECT_EQ(drill.view().field(kDenominatorField).text, "3");
    EXPECT_EQ(drill.view().field(kNumeratorField).text, "4");
    drill.pressNext();
    const auto q = static_cast<std::size_t>(question);
    EXPECT_EQ(world.state.Questions.UserRemainder[q].text(), "1");
    EXPECT_EQ(world.state.Questions.UserAnswer[1][q].text(), "3");
    EXPECT_EQ(world.state.Questions.UserAnswer[2][q].text(), "4");
}

TEST_F(FractionPaperTest, GoingBackAsksFirstAndHandsNothingBack) {
    struct Case {
        bool yes;
        std::size_t returns;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        open(true);
        act("12");
        world.dialogs.shown.clear();
        world.navigator.paperReturns.clear();
        world.dialogs.answers = {c.yes};
        paper->pressCancel();
        EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{kLoseAll})) << c.yes;
        ASSERT_EQ(world.navigator.paperReturns.size(), c.returns) << c.yes;
        if (c.yes) {
            EXPECT_FALSE(world.navigator.paperReturns[0].has_value());
        }
        EXPECT_EQ(cell(1, 0), "12") << c.yes;
    }
}

}  // namespace
}  // namespace tolvan
