// The long-division paper's model: laying the question out, the two
// adjustments, the cursor and its moves, writing digits, points and the
// remainder, clearing, and the answer it copies back into the drill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation_papers/long_division_paper.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Parses a number text for the fixtures; the parse result is dereferenced without a check, so only
// well-formed number literals may be passed.
Decimal Num(const char* text) { return *Decimal::parse(text); }

// Each test gets a fresh fake world and a paper bound to it, so no entry, sound, dialog or
// hand-back carries over from one test to the next.
class LongDivisionPaperTest : public ::testing::Test {
protected:
    FakeWorld world;
    // Declared after world because members are built in declaration order, and the paper takes
    // references to world's state and services.
    LongDivisionPaperModel paper{world.state, world.services};

    const LongDivisionPaperView& view() const { return paper.view(); }

    // Question 3 of a set is on the drill screen; the paper comes up over it.
    void open(const char* dividend, const char* divisor) {
        // The operand table is indexed [operand][question], with 1 for the dividend and 2 for the
        // divisor, so everything here fills question 3, the slot QuestionIndex points at.
        QuestionSet& set = world.state.Questions;
        set.QuestionIndex = 3;
        set.QuestionOperand[1][3] = Num(dividend);
        set.QuestionOperand[2][3] = Num(divisor);
        set.QuestionText[3] = std::string(dividend) + " ÷ " + divisor;
        set.ExplanationText[3] = "商を小数第一位まで求め、あまりも出しなさい。";
        // activate comes last so that the layout reads the slots filled just above.
        paper.activate();
    }

    // A pupil's actions: digits and "." as keys, r the remainder box,
    // q<c> a quotient cell, w<r><c> a work cell (rows 2-9), u d f b the
    // arrows, c "消す", C "全て消す", z and s the two adjustments.
    void act(const std::string& script) {
        // Letters q and w read the digits after them by advancing k, so each row or column is a
        // single digit 0-9 and the script must not end right after one. For example, "w32" becomes
        // clickWorkCell(3, 2), which is why rows 10 and up are reached only with arrows or direct
        // calls.
        for (std::size_t k = 0; k < script.size(); ++k) {
            const char c = script[k];
            switch (c) {
                case 'r': paper.clickRemainderBox(); break;
                case 'q': paper.clickQuotientCell(script[++k] - '0'); break;
                case 'w': {
                    const int row = script[++k] - '0';
                    paper.clickWorkCell(row, script[++k] - '0');
                    break;
                }
                case 'u': paper.pressUp(); break;
                case 'd': paper.pressDown(); break;
                case 'f': paper.pressForward(); break;
                case 'b': paper.pressBack(); break;
                case 'c': paper.pressClearOne(); break;
                case 'C': paper.pressClearAll(); break;
                case 's': paper.pressDecimalAdjust(); break;
                case 'z': paper.pressZeroAdjust(); break;
                // Every other character, digits and "." included, goes to typeCharacter, whose
                // return value is ignored here.
                default: paper.typeCharacter(c); break;
            }
        }
    }

    // The dividend row from its left: a digit a cell, "_" for an empty one.
    std::string dividendRow() const {
        std::string row;
        // Eight cells read from the left; "72______" means 7 and 2 in the first two cells and the
        // rest empty.
        for (const std::string& cell : view().dividend) row += cell.empty() ? "_" : cell;
        return row;
    }
    // The quotient row from column 7 to 0 with its point marks.
    std::string quotientRow() const {
        std::string row;
        // Walks from column kPaperColumns − 1 down to 0, so the text reads left to right. A point
        // mark follows its column's cell, so "1.2______" has 1 in column 7 with the point, 2 in
        // column 6, and six empty cells.
        for (int k = kPaperColumns - 1; k >= 0; --k) {
            const std::string& cell = view().cells[1][static_cast<std::size_t>(k)];
            row += cell.empty() ? "_" : cell;
            if (view().quotientPoint[static_cast<std::size_t>(k)]) row += '.';
        }
        return row;
    }
    int dividendMark() const {
        int shown = -1, count = 0;
        for (int k = 0; k < kPaperColumns; ++k)
            if (view().dividendPoint[static_cast<std::size_t>(k)]) shown = k, ++count;
        // Gives the one marked column, −1 for none, or −2 when more than one column is marked, so
        // a case expecting a single mark fails if a second one is drawn.
        return count > 1 ? -2 : shown;
    }
    PaperAnswer copied() {
        paper.pressCopy();
        // With no hand-back, or with an empty one, a default PaperAnswer is returned instead, so
        // the field checks fail rather than dereferencing nothing.
        EXPECT_FALSE(world.navigator.paperReturns.empty());
        if (world.navigator.paperReturns.empty() || !world.navigator.paperReturns.back()) return {};
        return *world.navigator.paperReturns.back();
    }
};

// ---- laying out the question and the adjustments ---------------------------

struct LayoutCase {
    const char* dividend;
    const char* divisor;
    const char* presses;       // s: "小数点位置の調整", z: "後ろゼロの削除"
    const char* dividendRow;   // from the left, "_" empty
    int dividendMark;          // -1 none
    const char* divisorText;
    // The expected visibility of the decimal-point adjustment and of the trailing-zero adjustment
    // after the presses.
    bool decimalButton;
    bool zeroButton;
};

class LongDivisionLayoutTest : public LongDivisionPaperTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LongDivisionLayoutTest, ShowsTheWorkingOperandsAndOffersTheAdjustmentThatApplies) {
    const LayoutCase& c = GetParam();
    open(c.dividend, c.divisor);
    act(c.presses);
    EXPECT_EQ(dividendRow(), c.dividendRow);
    EXPECT_EQ(dividendMark(), c.dividendMark);
    EXPECT_EQ(view().divisor, c.divisorText);
    EXPECT_EQ(view().decimalAdjust.visible, c.decimalButton);
    EXPECT_EQ(view().zeroAdjust.visible, c.zeroButton);
    // The hint is expected exactly when at least one of the two adjustments is still offered.
    EXPECT_EQ(view().adjustHint, c.decimalButton || c.zeroButton);
}

// Each s shifts both operands one place: 0.04 ÷ 0.02 goes "004_____" → "04______" (divisor 0.2) →
// "4_______" (divisor 2, no mark, no button). Each z drops a trailing zero from both: 1200 ÷ 300 →
// 120 ÷ 30 → 12 ÷ 3, and then the button goes. For 864 ÷ 12, "sz" changes nothing. For 5 ÷ 20, no
// zero button is offered although the divisor ends in zero.
INSTANTIATE_TEST_SUITE_P(
    Questions, LongDivisionLayoutTest,
    ::testing::Values(LayoutCase{"7.2", "2.4", "", "72______", 7, "2.4", true, false},
                      LayoutCase{"7.2", "2.4", "s", "72______", -1, "24", false, false},
                      LayoutCase{"0.04", "0.02", "", "004_____", 7, "0.02", true, false},
                      LayoutCase{"0.04", "0.02", "s", "04______", 7, "0.2", true, false},
                      LayoutCase{"0.04", "0.02", "ss", "4_______", -1, "2", false, false},
                      LayoutCase{"1200", "300", "", "1200____", -1, "300", false, true},
                      LayoutCase{"1200", "300", "z", "120_____", -1, "30", false, true},
                      LayoutCase{"1200", "300", "zz", "12______", -1, "3", false, false},
                      LayoutCase{"864", "12", "", "864_____", -1, "12", false, false},
                      LayoutCase{"864", "12", "sz", "864_____", -1, "12", false, false},
                      LayoutCase{"123.45", "0.5", "s", "12345___", 4, "5", false, false},
                      LayoutCase{"5", "20", "", "5_______", -1, "20", false, false}));

// The adjustment rewrites only the working operands, 7.2 ÷ 2.4 → 72 ÷ 24. The 3 already written in
// column 7 and the copy button both stay.
TEST_F(LongDivisionPaperTest, TheAdjustmentsChangeTheWorkingOperandsButKeepThePupilsEntries) {
    open("7.2", "2.4");
    act("3");
    paper.pressDecimalAdjust();
    EXPECT_EQ(paper.workDividend(), Num("72"));
    EXPECT_EQ(paper.workDivisor(), Num("24"));
    EXPECT_EQ(view().cells[1][7], "3");
    EXPECT_TRUE(view().copy.visible);
}

TEST_F(LongDivisionPaperTest, ClearAllUndoesTheAdjustmentsAndEveryEntry) {
    open("0.04", "0.02");
    // The script adjusts once, writes 1, a point and 5 in the quotient, clicks work cell (4, 7),
    // clicks the remainder box twice, and writes 2 there.
    act("s1.5w47rr2");
    ASSERT_EQ(dividendRow(), "04______");
    // Clear-all goes back to the unadjusted layout, with the point mark at 7 and the decimal
    // button showing again, and empties every row, the remainder and every subtraction line.
    act("C");
    EXPECT_EQ(dividendRow(), "004_____");
    EXPECT_EQ(dividendMark(), 7);
    EXPECT_EQ(view().divisor, "0.02");
    EXPECT_TRUE(view().decimalAdjust.visible);
    EXPECT_TRUE(view().adjustHint);
    EXPECT_EQ(quotientRow(), "________");
    for (int row = 1; row <= kPaperRows; ++row)
        for (const std::string& cell : view().cells[static_cast<std::size_t>(row)]) EXPECT_EQ(cell, "") << row;
    EXPECT_EQ(view().remainder, "");
    EXPECT_EQ(view().lines, (std::array<bool, kSubtractionLines>{}));
    EXPECT_FALSE(view().clearAll.enabled);
    EXPECT_FALSE(view().copy.visible);
    EXPECT_EQ(view().cursorRow, 1);
    // The cursor returns to its starting place, the leftmost quotient column.
    EXPECT_EQ(view().cursorColumn, 7);
}

TEST_F(LongDivisionPaperTest, BecomingActiveLaysOutTheCurrentQuestionAfresh) {
    open("7.2", "2.4");
    act("s12r5");
    QuestionSet& set = world.state.Questions;
    // Switching to question 4 and activating again must replace the old layout. The s adjustment,
    // the quotient digits and the remainder 5 from question 3 are all gone afterwards.
    set.QuestionIndex = 4;
    set.QuestionOperand[1][4] = Num("1200");
    set.QuestionOperand[2][4] = Num("300");
    set.QuestionText[4] = "1200 ÷ 300";
    set.ExplanationText[4] = "商を整数で求めなさい。";
    paper.activate();
    EXPECT_EQ(view().question, "1200 ÷ 300");
    EXPECT_EQ(view().explanation, "商を整数で求めなさい。");
    EXPECT_EQ(dividendRow(), "1200____");
    EXPECT_EQ(view().divisor, "300");
    EXPECT_FALSE(view().decimalAdjust.visible);
    EXPECT_TRUE(view().zeroAdjust.visible);
    EXPECT_EQ(quotientRow(), "________");
    EXPECT_EQ(view().remainder, "");
    EXPECT_FALSE(view().clearAll.enabled);
}

// ---- the cursor ------------------------------------------------------------

struct CursorCase {
    const char* script;
    int row;
    int column;
    CursorShade shade;
};

class LongDivisionCursorTest : public LongDivisionPaperTest, public ::testing::WithParamInterface<CursorCase> {};

// The paper is 864 ÷ 12 for every cursor case.
TEST_P(LongDivisionCursorTest, MovesAsTheArrowsAndClicksSay) {
    const CursorCase& c = GetParam();
    open("864", "12");
    act(c.script);
    EXPECT_EQ(view().cursorRow, c.row);
    EXPECT_EQ(view().cursorColumn, c.column);
    EXPECT_EQ(view().cursorShade, c.shade);
    // The point key is usable exactly when the cursor is on row 1, which includes the remainder
    // box, since it reports row 1.
    EXPECT_EQ(view().point.enabled, c.row == 1);
}

// Columns run 7 on the left to 0 on the right. b moves right and f moves left, and the box sits at
// column −1, right of column 0. Nine downs from row 1 reach row 10, where the shade turns to
// Window. Work rows do not run on into the box, and in the box up and down do nothing.
INSTANTIATE_TEST_SUITE_P(
    Moves, LongDivisionCursorTest,
    ::testing::Values(CursorCase{"", 1, 7, CursorShade::White},
                      CursorCase{"u", 1, 7, CursorShade::White},             // no row above the quotient
                      CursorCase{"f", 1, 7, CursorShade::White},             // no column left of 7
                      CursorCase{"d", 2, 7, CursorShade::White},
                      CursorCase{"ddddddddd", 10, 7, CursorShade::Window},
                      CursorCase{"dddddddddddddddd", 13, 7, CursorShade::Window},  // stops at row 13
                      CursorCase{"dddu", 3, 7, CursorShade::White},
                      CursorCase{"bbb", 1, 4, CursorShade::White},
                      CursorCase{"q0b", 1, -1, CursorShade::Window},         // from column 0 into the box
                      CursorCase{"q0bb", 1, -1, CursorShade::Window},        // and no further
                      CursorCase{"rf", 1, 0, CursorShade::White},            // back out of the box
                      CursorCase{"rd", 1, -1, CursorShade::Window},          // no vertical move from the box
                      CursorCase{"ru", 1, -1, CursorShade::Window},
                      CursorCase{"w30b", 3, 0, CursorShade::White},          // a work row stops at column 0
                      CursorCase{"w94", 9, 4, CursorShade::White},
                      CursorCase{"q3", 1, 3, CursorShade::White},
                      CursorCase{"w52r", 1, -1, CursorShade::Window}));

TEST_F(LongDivisionPaperTest, ClicksReachWorkRowsTwoToElevenOnly) {
    open("864", "12");
    // Clicking row 11 moves the cursor there; clicking row 12 is ignored and leaves it at (11, 2).
    paper.clickWorkCell(11, 2);
    EXPECT_EQ(view().cursorRow, 11);
    EXPECT_EQ(view().cursorColumn, 2);
    paper.clickWorkCell(12, 5);
    EXPECT_EQ(view().cursorRow, 11);
    EXPECT_EQ(view().cursorColumn, 2);
}

// ---- writing ---------------------------------------------------------------

TEST_F(LongDivisionPaperTest, TheQuotientIsWrittenLeftToRightAndRunsOnIntoTheRemainderBox) {
    open("864", "12");
    // After each quotient digit the cursor steps one column right: 7 and 2 fill columns 7 and 6,
    // leaving it at 5.
    act("72");
    EXPECT_EQ(quotientRow(), "72______");
    EXPECT_EQ(view().cursorColumn, 5);
    // Six more digits fill columns 5 to 0, and the cursor then runs on into the remainder box.
    act("345678");
    EXPECT_EQ(quotientRow(), "72345678");
    EXPECT_EQ(view().cursorColumn, kRemainderBox);
    // In the box, digits append to the remainder text and the quotient is left alone.
    act("91");
    EXPECT_EQ(view().remainder, "91");
    EXPECT_EQ(quotientRow(), "72345678");
    EXPECT_EQ(view().cursorColumn, kRemainderBox);
}

TEST_F(LongDivisionPaperTest, AWorkRowDigitMovesRightAndStaysInColumnZero) {
    open("864", "12");
    // The digits 1, 2 and 3 fill columns 2, 1 and 0 of row 3. At column 0 the cursor stays put, so
    // the next digit 4 overwrites it instead of reaching the remainder.
    act("w32" "123");
    EXPECT_EQ(view().cells[3][2], "1");
    EXPECT_EQ(view().cells[3][1], "2");
    EXPECT_EQ(view().cells[3][0], "3");
    EXPECT_EQ(view().cursorRow, 3);
    EXPECT_EQ(view().cursorColumn, 0);
    act("4");
    EXPECT_EQ(view().cells[3][0], "4");
    EXPECT_EQ(view().remainder, "");
}

struct LineCase {
    int row;
    int line;   // index of Line2..Line7, -1 none
};

class LongDivisionLineTest : public LongDivisionPaperTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LongDivisionLineTest, ADigitInAProductRowDrawsTheLineUnderIt) {
    const LineCase& c = GetParam();
    open("864", "12");
    act("q4");
    // Presses down row − 1 times from the quotient at column 4, so the 7 lands in cells[row][4].
    for (int k = 1; k < c.row; ++k) paper.pressDown();
    act("7");
    std::array<bool, kSubtractionLines> expected{};
    if (c.line >= 0) expected[static_cast<std::size_t>(c.line)] = true;
    EXPECT_EQ(view().lines, expected);
    EXPECT_EQ(view().cells[static_cast<std::size_t>(c.row)][4], "7");
}

INSTANTIATE_TEST_SUITE_P(Rows, LongDivisionLineTest,
                         ::testing::Values(LineCase{1, -1}, LineCase{2, 0}, LineCase{3, -1}, LineCase{4, 1},
                                           LineCase{5, -1}, LineCase{10, 4}, LineCase{12, 5}, LineCase{13, -1}));

TEST_F(LongDivisionPaperTest, ADigitEnablesClearAllAndShowsCopyAndPlaysItsSound) {
    open("864", "12");
    EXPECT_FALSE(view().clearAll.enabled);
    EXPECT_FALSE(view().copy.visible);
    act("7");
    EXPECT_TRUE(view().clearAll.enabled);
    EXPECT_TRUE(view().copy.visible);
    EXPECT_TRUE(view().forward.visible && view().back.visible);
    act(".");
    // A digit plays its own file, "7.wav", and the point plays "10.wav"; here the point follows
    // the 7 just written in column 7.
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"7.wav", "10.wav"}));
}

TEST_F(LongDivisionPaperTest, NothingIsWrittenBeforeTheFirstQuestion) {
    // Question index 0 means no question is on the drill, so typing writes nothing and plays
    // nothing.
    world.state.Questions.QuestionIndex = 0;
    paper.activate();
    act("5");
    EXPECT_EQ(quotientRow(), "________");
    EXPECT_FALSE(view().copy.visible);
    EXPECT_TRUE(world.sounds.played.empty());
}

TEST_F(LongDivisionPaperTest, ThePointStandsAfterTheDigitJustWrittenAndOnlyOnce) {
    open("864", "12");
    act(".");
    EXPECT_EQ(quotientRow(), "________");   // the point key in column 7 changes nothing
    EXPECT_TRUE(world.sounds.played.empty());
    // "1.2" puts the point after column 7. The next "." moves it to after column 6, the digit just
    // written, and the old mark goes, so only one point stands.
    act("1.2");
    EXPECT_EQ(quotientRow(), "1.2______");
    act(".");
    EXPECT_EQ(quotientRow(), "12.______");
}

TEST_F(LongDivisionPaperTest, ThePointKeyIsIgnoredOutsideTheQuotientRow) {
    open("864", "12");
    // A digit in work row 3 sounds as usual, but the point there adds no mark and no sound.
    act("w36" "5.");
    EXPECT_FALSE(view().point.enabled);
    EXPECT_EQ(view().quotientPoint, (std::array<bool, kPaperColumns>{}));
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"5.wav"}));
}

TEST_F(LongDivisionPaperTest, ClearOneEmptiesTheCursorCellOrTheWholeRemainderButKeepsLinesAndPoints) {
    open("864", "12");
    // Writes 1, a point and 2, leaving the cursor at column 5, and then b moves it to column 4.
    act("1.2" "b");
    act("w23" "45" "w23" "c");
    EXPECT_EQ(view().cells[2][3], "");
    EXPECT_EQ(view().cells[2][2], "5");
    EXPECT_TRUE(view().lines[0]);
    // Clearing column 6 removes the 2, but the point after column 7 stays.
    act("q6c");
    EXPECT_EQ(quotientRow(), "1._______");
    // In the box, a single clear empties the whole remainder "35", not just one digit.
    act("r35c");
    EXPECT_EQ(view().remainder, "");
}

// ---- copying ---------------------------------------------------------------

struct CopyCase {
    const char* script;
    const char* answer;
    const char* remainder;
};

class LongDivisionCopyTest : public LongDivisionPaperTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(LongDivisionCopyTest, HandsTheQuotientAndTheRemainderBackAsNumberTexts) {
    const CopyCase& c = GetParam();
    // The question is 1.05 ÷ 3 for every copy case.
    open("1.05", "3");
    act(c.script);
    const PaperAnswer answer = copied();
    EXPECT_EQ(answer.fields[0], c.answer);
    EXPECT_EQ(answer.fields[1], c.remainder);
}

// Leading zeros go ("012" → 12) and trailing decimal zeros go ("3.50" → 3.5). An empty quotient or
// remainder gives "0". Digits read left to right with gaps closed, so 3 in column 5 and 7 in
// column 1 give "37". A second point ends the number, so "1.5.7" gives 1.5.
INSTANTIATE_TEST_SUITE_P(
    Answers, LongDivisionCopyTest,
    ::testing::Values(CopyCase{"0.35", "0.35", "0"},
                      CopyCase{"012", "12", "0"},
                      CopyCase{"w257", "0", "0"},                // an empty quotient
                      CopyCase{"w257r1.5", "0", "1.5"},
                      CopyCase{"12r1.5.7", "12", "1.5"},        // a second point ends the number
                      CopyCase{"q3840", "840", "0"},            // starting further right
                      CopyCase{"q53q17", "37", "0"},             // empty cells in between close up
                      CopyCase{"3.50", "3.5", "0"},
                      CopyCase{"12345678r012", "12345678", "12"},
                      CopyCase{"r.5", "0", "0.5"},
                      CopyCase{"0.35C7", "7", "0"}));           // clear-all dropped the old point

// Copying changes nothing on the sheet, and pressing copy again hands back a second answer.
TEST_F(LongDivisionPaperTest, CopyingLeavesTheSheetAsItIs) {
    open("7.2", "2.4");
    act("s3");
    copied();
    EXPECT_EQ(quotientRow(), "3_______");
    EXPECT_EQ(dividendRow(), "72______");
    paper.pressCopy();
    EXPECT_EQ(world.navigator.paperReturns.size(), 2u);
}

TEST_F(LongDivisionPaperTest, NothingIsCopiedBeforeADigitIsWritten) {
    open("864", "12");
    // With no digit written, copy is hidden and pressing it hands back nothing.
    paper.pressCopy();
    EXPECT_TRUE(world.navigator.paperReturns.empty());
}

TEST_F(LongDivisionPaperTest, GoingBackAsksFirstAndReturnsWithoutAnAnswer) {
    open("864", "12");
    act("7");
    // The first dialog answer, no, keeps the paper; the second, yes, returns to the drill with an
    // empty hand-back and the sheet as it was.
    world.dialogs.answers = {false, true};
    paper.pressCancel();
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"この画面の内容は消えてしまいます。いいですか？"}));
    EXPECT_TRUE(world.navigator.paperReturns.empty());
    paper.pressCancel();
    ASSERT_EQ(world.navigator.paperReturns.size(), 1u);
    EXPECT_FALSE(world.navigator.paperReturns[0].has_value());
    EXPECT_EQ(quotientRow(), "7_______");
}

struct NumberTextCase {
    const char* text;
    const char* number;
};

// LeadingNumberText reads the number at the start of a text, with no paper involved.
class LeadingNumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(LeadingNumberTextTest, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(LeadingNumberText(GetParam().text), GetParam().number);
}

// The cases show these rules: an empty text or a lone point gives "0"; leading zeros and trailing
// decimal zeros go; ".5" gains its zero; reading stops at a second point or at a non-digit; and
// text that does not begin with a number gives "0".
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTextTest,
                         ::testing::Values(NumberTextCase{"", "0"}, NumberTextCase{".", "0"},
                                           NumberTextCase{"0035.50", "35.5"}, NumberTextCase{".5", "0.5"},
                                           NumberTextCase{"1.5.5", "1.5"}, NumberTextCase{"0.000", "0"},
                                           NumberTextCase{"7.", "7"}, NumberTextCase{"12x3", "12"},
                                           NumberTextCase{"x12", "0"}));

}  // namespace
}  // namespace tolvan
