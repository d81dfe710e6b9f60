/*
 * Drives ColumnPaperModel against a FakeWorld: each test writes question 1 into the shared
 * question set, calls activate, then presses keys and buttons and reads the ColumnPaperView along
 * with the fake navigator, sound and dialog records. The helpers turn the view's cell arrays into
 * strings with "_" for an empty cell, so a whole row is checked in one expectation. Parameterised
 * tables cover the column layout of questions and single cursor moves. The remaining tests cover
 * digit entry, work rows, copying the answer, the decimal point's two modes and leaving the paper
 * behind a confirmation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculation_papers/column_paper.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Dereferences the optional from Decimal::parse without a check, so every literal passed in must
// parse.
Decimal D(const char* text) { return *Decimal::parse(text); }

// An operand row as the test reads it: columns 5..0, "_" for an empty cell.
std::string Row(const ColumnPaperView& v, int r) {
    // Columns are numbered from the right with units in column 0, and the string starts at column
    // 5, so "_12345" means column 5 is empty and column 0 holds "5".
    std::string s;
    for (int k = 5; k >= 0; --k) {
        const std::string& cell = v.operands[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        s += cell.empty() ? "_" : cell;
    }
    return s;
}
// Trailing-zero cells 6..9 of a row, left to right.
std::string Zeros(const ColumnPaperView& v, int r) {
    // Unlike Row, this reads upward from cell 6; for 2300 X 40 the second row gives "00__", the
    // two zeros of 2300 in cells 6 and 7.
    std::string s;
    for (std::size_t k = 6; k < 10; ++k) {
        const std::string& cell = v.operands[static_cast<std::size_t>(r)][k];
        s += cell.empty() ? "_" : cell;
    }
    return s;
}
// The operand point mark shown in a row, -1 for none.
int PointMark(const ColumnPaperView& v, int r) {
    // Scans every column rather than stopping at the first mark, so a second "." fails the test
    // instead of going unseen; the last mark found is returned.
    int found = -1;
    for (int k = 0; k < 6; ++k)
        if (v.operandPoints[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == ".") {
            EXPECT_EQ(found, -1) << "two point marks in row " << r;
            found = k;
        }
    return found;
}
// Answer cells 7..0, then the extension cells 8..11 after a "|".
std::string AnswerCells(const ColumnPaperView& v) {
    // After typing "4321" on an addition, column 0 holds "4" and column 3 holds "1", so this gives
    // "____1234|____".
    std::string s;
    for (int k = 7; k >= 0; --k) s += v.answer[static_cast<std::size_t>(k)].empty() ? "_" : v.answer[static_cast<std::size_t>(k)];
    s += "|";
    for (std::size_t k = 8; k < 12; ++k) s += v.answer[k].empty() ? "_" : v.answer[k];
    return s;
}
// Counts every non-empty point mark in the answer row, so a result of 1 proves exactly one point
// is shown.
int ShownAnswerPoints(const ColumnPaperView& v) {
    int shown = 0;
    for (const std::string& mark : v.answerPoints) shown += mark.empty() ? 0 : 1;
    return shown;
}

class ColumnPaperTest : public ::testing::Test {
public:
    FakeWorld world;
    // Declared after world so that world.state and world.services exist when the model is built
    // from them.
    ColumnPaperModel paper{world.state, world.services};

    // Makes question 1 of the set and opens the paper on it.
    void open(const char* a, const char* op1, const char* b, const char* op2 = "", const char* c = "0") {
        // Every value goes into column 1 of the question arrays, the slot for question 1. The
        // defaults ("" for the second operator, "0" for the third operand) make a two-operand
        // question.
        QuestionSet& set = world.state.Questions;
        set.QuestionIndex = 1;
        set.QuestionOperand[1][1] = D(a);
        set.QuestionOperand[2][1] = D(b);
        set.QuestionOperand[3][1] = D(c);
        set.QuestionOperator[1][1] = op1;
        set.QuestionOperator[2][1] = op2;
        // activate is what reads these fields, so it must run after they are written; calling open
        // again is also how a test returns to the paper.
        paper.activate();
    }
    void type(const std::string& keys) {
        // Each character, "." included, goes through typeCharacter, the same path as the keyboard.
        for (char key : keys) paper.typeCharacter(key);
    }
    const ColumnPaperView& v() const { return paper.view(); }
    std::string copied() {
        paper.pressCopy();
        EXPECT_FALSE(world.navigator.paperReturns.empty());
        if (world.navigator.paperReturns.empty() || !world.navigator.paperReturns.back()) return "<none>";
        return world.navigator.paperReturns.back()->fields[0];
    }
};

// ---- Laying the question out ----

struct LayoutCase {
    const char* name;
    const char* a;
    const char* op1;
    const char* b;
    const char* op2;
    const char* c;
    const char* p1;
    const char* p2;
    const char* p3;
    // zeros2 and zeros3 are read by Zeros; p1 to p3 are the Row strings of view rows 0 to 2, where
    // P1 is filled only by a third operand.
    const char* zeros2;   // trailing-zero cells 6..9 of P2
    const char* zeros3;
    int points[3];        // point mark of P1, P2, P3 (-1 none)
    const char* marks[2]; // operator left of P2, left of P3
    int answerRow;
    bool decimal;
};

// In points_line_up the points of 12.5 and 3.75 both sit at column 2, which leaves column 0 of
// 12.5 empty. In zeros_set_aside the trailing zeros of both factors move to the zero cells. The
// answer row grows with the multiplier: 405 gives row 3, 1234 gives row 5, and 7 or 50000 keep row
// 1.
const LayoutCase kLayoutCases[] = {
    {"long_sum", "12345", "+", "6789", "", "0", "______", "_12345", "__6789", "____", "____", {-1, -1, -1},
     {"", "+"}, 1, false},
    {"difference", "50000", "-", "123", "", "0", "______", "_50000", "___123", "____", "____", {-1, -1, -1},
     {"", "-"}, 1, false},
    {"three_addends", "123456", "+", "78901", "+", "2345", "123456", "_78901", "__2345", "____", "____",
     {-1, -1, -1}, {"+", "+"}, 1, false},
    {"points_line_up", "12.5", "+", "3.75", "", "0", "______", "__125_", "___375", "____", "____", {-1, 2, 2},
     {"", "+"}, 1, true},
    {"decimal_minus_whole", "7.25", "-", "3", "", "0", "______", "___725", "___3__", "____", "____",
     {-1, 2, 2}, {"", "-"}, 1, true},
    {"zeros_set_aside", "2300", "X", "40", "", "0", "______", "____23", "_____4", "00__", "0___", {-1, -1, -1},
     {"", "X"}, 1, false},
    {"three_digit_multiplier", "123", "X", "405", "", "0", "______", "___123", "___405", "____", "____",
     {-1, -1, -1}, {"", "X"}, 3, false},
    {"one_digit_multiplier", "456", "X", "7", "", "0", "______", "___456", "_____7", "____", "____",
     {-1, -1, -1}, {"", "X"}, 1, false},
    {"decimal_times_whole", "0.25", "X", "3", "", "0", "______", "___025", "_____3", "____", "____",
     {-1, 2, -1}, {"", "X"}, 1, true},
    {"decimals_stay_right", "1.2", "X", "0.35", "", "0", "______", "____12", "___035", "____", "____",
     {-1, 1, 2}, {"", "X"}, 3, true},
    {"four_nonzero_digits", "98", "X", "1234", "", "0", "______", "____98", "__1234", "____", "____",
     {-1, -1, -1}, {"", "X"}, 5, false},
    {"four_zeros_shown", "3", "X", "50000", "", "0", "______", "_____3", "_____5", "____", "0000",
     {-1, -1, -1}, {"", "X"}, 1, false},
};

class ColumnPaperLayoutTest : public ColumnPaperTest, public ::testing::WithParamInterface<LayoutCase> {};

// One instantiation per table entry; the test checks the layout and also that the sheet starts
// empty.
TEST_P(ColumnPaperLayoutTest, LaysTheQuestionOutInColumns) {
    const LayoutCase& c = GetParam();
    open(c.a, c.op1, c.b, c.op2, c.c);
    EXPECT_EQ(Row(v(), 0), c.p1);
    EXPECT_EQ(Row(v(), 1), c.p2);
    EXPECT_EQ(Row(v(), 2), c.p3);
    EXPECT_EQ(Zeros(v(), 1), c.zeros2);
    EXPECT_EQ(Zeros(v(), 2), c.zeros3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(PointMark(v(), r), c.points[r]) << "row P" << r + 1;
    EXPECT_EQ(v().operatorMarks[0], c.marks[0]);
    EXPECT_EQ(v().operatorMarks[1], c.marks[1]);
    EXPECT_EQ(v().answerRow, c.answerRow);
    EXPECT_EQ(paper.decimalQuestion(), c.decimal);
    EXPECT_EQ(v().point.enabled, c.decimal);
    EXPECT_TRUE(v().linesVisible);
    // Every layout starts with an empty sheet and the cursor in row 1, column 0.
    EXPECT_EQ(AnswerCells(v()), "________|____");
    EXPECT_EQ(v().cursorRow, 1);
    EXPECT_EQ(v().cursorColumn, 0);
    // The cursor always starts in row 1, so it can be in the answer row only when the answer row
    // is row 1.
    EXPECT_EQ(v().cursorInAnswerRow, c.answerRow == 1);
    EXPECT_FALSE(v().clear.enabled);
    EXPECT_FALSE(v().copy.enabled);
    EXPECT_FALSE(v().mode.visible);
}

// The generator names each instantiated test after its case, so a failure report shows names such
// as long_sum.
INSTANTIATE_TEST_SUITE_P(Questions, ColumnPaperLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnPaperTest, NoQuestionLeavesTheSheetEmptyAndIgnoresInput) {
    // QuestionIndex 0 means there is no question; after activate the sheet stays blank, and
    // digits, typed keys and the point produce no cell and no sound.
    world.state.Questions.QuestionIndex = 0;
    paper.activate();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(v(), r), "______");
    EXPECT_EQ(v().operatorMarks[1], "");
    type("12");
    paper.pressDigit(3);
    paper.pressPoint();
    EXPECT_EQ(AnswerCells(v()), "________|____");
    EXPECT_TRUE(world.sounds.played.empty());
    EXPECT_FALSE(v().clear.enabled);
}

TEST_F(ColumnPaperTest, ComingBackShowsTheNewQuestionOnAnEmptySheet) {
    open("12.5", "+", "3.75");
    type("5");
    // Moving the cursor into the work rows only sets up a non-empty sheet; the second open must
    // still bring back an empty answer row and column 0.
    paper.clickWorkCell(1, 3);
    EXPECT_EQ(v().answer[0], "5");
    open("2300", "X", "40");
    EXPECT_EQ(Row(v(), 1), "____23");
    EXPECT_EQ(PointMark(v(), 1), -1);
    EXPECT_EQ(PointMark(v(), 2), -1);
    EXPECT_EQ(AnswerCells(v()), "________|____");
    EXPECT_EQ(v().cursorColumn, 0);
    EXPECT_FALSE(v().point.enabled);
    EXPECT_FALSE(v().clear.enabled);
}

// ---- Cursor ----

TEST_F(ColumnPaperTest, DigitsFillTheAnswerRowLeftwardsAndOverwriteColumnSeven) {
    open("12345", "+", "6789");
    // Each digit is written at the cursor, which then moves one column left on screen. Column 7 is
    // the last one: the cursor stays there and later digits overwrite it. Each key plays the sound
    // file named after its digit.
    type("4321");
    EXPECT_EQ(AnswerCells(v()), "____1234|____");
    EXPECT_EQ(v().cursorColumn, 4);
    type("5678");
    EXPECT_EQ(AnswerCells(v()), "87651234|____");
    EXPECT_EQ(v().cursorColumn, 7);
    type("9");
    EXPECT_EQ(AnswerCells(v()), "97651234|____");
    EXPECT_EQ(v().cursorColumn, 7);
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"4.wav", "3.wav", "2.wav", "1.wav", "5.wav", "6.wav",
                                                              "7.wav", "8.wav", "9.wav"}));
}

TEST_F(ColumnPaperTest, ArrowsWalkTheAnswerRowThroughTheExtensionCells) {
    open("12345", "+", "6789");
    // Starting at extension cell 11, forward walks down to 8, jumps to column 0 and climbs to 7,
    // where it stops. Back retraces the same path and stops at 11; neither leaves row 1.
    paper.clickAnswerCell(11);
    std::vector<int> forward{v().cursorColumn};
    for (int i = 0; i < 13; ++i) {
        paper.pressForward();
        forward.push_back(v().cursorColumn);
    }
    EXPECT_EQ(forward, (std::vector<int>{11, 10, 9, 8, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}));
    std::vector<int> back{v().cursorColumn};
    for (int i = 0; i < 13; ++i) {
        paper.pressBack();
        back.push_back(v().cursorColumn);
    }
    EXPECT_EQ(back, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 11, 11}));
    EXPECT_EQ(v().cursorRow, 1);
}

struct MoveCase {
    const char* name;
    // With startRow 0 the test clicks an answer cell, which for 123 X 405 puts the cursor in row
    // 3.
    int startRow;     // 0: an answer cell
    int startColumn;
    void (ColumnPaperModel::*press)();
    int row;
    int column;
};

// On 123 X 405 the answer is in row 3; row 4 lies below it.
const MoveCase kMoveCases[] = {
    {"up_from_answer", 0, 5, &ColumnPaperModel::pressUp, 2, 5},
    {"up_stops_at_row_1", 1, 5, &ColumnPaperModel::pressUp, 1, 5},
    {"up_not_from_extension", 0, 9, &ColumnPaperModel::pressUp, 3, 9},
    {"up_from_below_answer", 4, 2, &ColumnPaperModel::pressUp, 3, 2},
    {"down_to_answer", 2, 6, &ColumnPaperModel::pressDown, 3, 6},
    {"down_stops_at_answer", 0, 6, &ColumnPaperModel::pressDown, 3, 6},
    {"back_stops_in_work_row", 1, 0, &ColumnPaperModel::pressBack, 1, 0},
    {"back_into_extension", 0, 0, &ColumnPaperModel::pressBack, 3, 8},
    {"forward_stops_at_seven", 2, 7, &ColumnPaperModel::pressForward, 2, 7},
    {"forward_from_extension", 0, 8, &ColumnPaperModel::pressForward, 3, 0},
};

class ColumnPaperMoveTest : public ColumnPaperTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColumnPaperMoveTest, MovesTheCursor) {
    const MoveCase& c = GetParam();
    open("123", "X", "405");
    if (c.startRow == 0) paper.clickAnswerCell(c.startColumn);
    else paper.clickWorkCell(c.startRow, c.startColumn);
    (paper.*c.press)();
    EXPECT_EQ(v().cursorRow, c.row);
    EXPECT_EQ(v().cursorColumn, c.column);
    EXPECT_EQ(v().cursorInAnswerRow, c.row == 3);
}

INSTANTIATE_TEST_SUITE_P(Moves, ColumnPaperMoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnPaperTest, PartialProductsGoInWorkRowsAndOnlyTheAnswerRowEnablesCopy) {
    open("123", "X", "405");
    // With the answer in row 3, row 1 is a work row: the digits go into work[0] and enable
    // clearing, but copying stays off until the answer row holds a digit.
    type("516");
    EXPECT_EQ(v().work[0][0], "5");
    EXPECT_EQ(v().work[0][2], "6");
    EXPECT_TRUE(v().clear.enabled);
    EXPECT_FALSE(v().copy.enabled);
    EXPECT_EQ(AnswerCells(v()), "________|____");
    paper.clickWorkCell(1, 1);
    // Part-clear empties only the cell under the cursor, here column 1 of row 1, and leaves its
    // neighbours.
    paper.pressPartClear();
    EXPECT_EQ(v().work[0][1], "");
    EXPECT_EQ(v().work[0][0], "5");
    paper.clickAnswerCell(0);
    type("5");
    EXPECT_TRUE(v().copy.enabled);
    EXPECT_EQ(v().work[2][0], "") << "the answer row takes the place of work row 3";
    // Row 4 lies below the answer row and maps to work[3]; typing moves its cursor left from
    // column 3 to 4, as in the answer row.
    paper.clickWorkCell(4, 3);
    type("7");
    EXPECT_EQ(v().work[3][3], "7");
    EXPECT_EQ(v().cursorColumn, 4);
}

// ---- Copying the answer ----

TEST_F(ColumnPaperTest, CopiesTheAnswerRowAsThePupilWroteIt) {
    struct Case {
        const char* name;
        const char* a;
        const char* op;
        const char* b;
        std::function<void(ColumnPaperTest&)> work;
        const char* expected;
    };
    // Each lambda works on a freshly opened paper. A point at column k leaves k digits after it:
    // in point_after_column_2, "43" fills columns 0 and 1, "." sets column 2, and the copy reads
    // 12.34. Empty answer cells are skipped, as gap_skipped shows with 2, a gap, then 1.
    const std::vector<Case> cases = {
        {"point_after_column_2", "12.5", "+", "3.75",
         [](ColumnPaperTest& t) {
             t.type("43");
             t.type(".");
             t.type("21");
         },
         "12.34"},
        {"no_point", "1200", "+", "34", [](ColumnPaperTest& t) { t.type("4321"); }, "1234"},
        // The mark after column 0 is shown by the arrows but never copied.
        {"point_mark_0_not_copied", "0.25", "X", "3",
         [](ColumnPaperTest& t) {
             t.type("4321");
             t.paper.pressMode();
             for (int i = 0; i < 8; ++i) t.paper.pressPointRight();
             EXPECT_EQ(t.v().answerPoints[0], ".");
         },
         "1234"},
        {"extension_zeros", "2300", "X", "4",
         [](ColumnPaperTest& t) {
             // Digits typed from cell 9 run through 8 into columns 0 and 1, and the copy puts the
             // extension zeros after column 0, giving 9200.
             t.paper.clickAnswerCell(9);
             t.type("0029");
         },
         "9200"},
        {"gap_skipped", "3", "X", "4",
         [](ColumnPaperTest& t) {
             t.type("2");
             t.paper.pressForward();
             t.type("1");
         },
         "12"},
        {"answer_row_of_a_long_product", "123", "X", "405",
         [](ColumnPaperTest& t) {
             // Digits written in the work rows are never copied; only the answer row's 51894, read
             // from column 7 down to 0, becomes 49815.
             t.type("516");
             t.paper.pressDown();
             t.paper.pressBack();
             t.type("9");
             t.paper.pressDown();
             t.paper.clickAnswerCell(0);
             t.type("51894");
         },
         "49815"},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        open(c.a, c.op, c.b);
        c.work(*this);
        EXPECT_EQ(copied(), c.expected);
        // The copy leaves an empty sheet behind.
        EXPECT_EQ(AnswerCells(v()), "________|____");
        EXPECT_EQ(Row(v(), 1), "______");
        EXPECT_EQ(v().operatorMarks[1], "");
        EXPECT_FALSE(v().linesVisible);
        EXPECT_EQ(ShownAnswerPoints(v()), 0);
    }
}

// ---- The decimal point ----

TEST_F(ColumnPaperTest, ThePointKeyWorksOncePerClearAll) {
    open("12.5", "+", "3.75");
    // "." after a digit in column 0 puts the point at the cursor's new column, 1, and turns the
    // point button off.
    type("5.");
    EXPECT_EQ(paper.pointColumn(), 1);
    EXPECT_EQ(v().answerPoints[1], ".");
    EXPECT_FALSE(v().point.enabled);
    type("2.");
    paper.pressPoint();   // the button is disabled; the key is ignored
    EXPECT_EQ(v().answerPoints[1], ".");
    EXPECT_EQ(ShownAnswerPoints(v()), 1);
    // The point key plays 10.wav; the second "." and the disabled button play nothing and add no
    // mark.
    EXPECT_EQ(world.sounds.played, (std::vector<std::string>{"5.wav", "10.wav", "2.wav"}));

    // Clear-all hides the mark and enables the button again but keeps the column, so the later
    // copy of 4 and 3 reads 34 with no point.
    paper.pressClear();
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    EXPECT_TRUE(v().point.enabled);
    EXPECT_EQ(paper.pointColumn(), 1) << "clear-all keeps where the point was";
    type("43");
    EXPECT_EQ(copied(), "34");
}

TEST_F(ColumnPaperTest, ThePointKeyNeedsTheAnswerRowAndADecimalQuestion) {
    // The answer of this product lies in row 3 while the cursor starts in row 1, so the point key
    // does nothing and the button stays on.
    open("1.23", "X", "45");   // answer in row 3, the cursor in row 1
    type(".");
    paper.pressPoint();
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    EXPECT_TRUE(v().point.enabled);
    EXPECT_TRUE(world.sounds.played.empty());

    open("12", "+", "34");
    // On a whole-number question the point button is off from the start and the mode button never
    // appears, even after a digit.
    EXPECT_FALSE(v().point.enabled);
    type("7.");
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    EXPECT_FALSE(v().mode.visible) << "no point to place on a whole-number question";
}

TEST_F(ColumnPaperTest, ThePointKeyInColumnSevenOrAnExtensionCellClearsMarksZeroToSix) {
    open("0.5", "+", "0.25");
    // A point in column 7 or in an extension cell is recorded as the point column, but no mark is
    // shown in the answer row.
    paper.clickAnswerCell(7);
    type(".");
    EXPECT_EQ(paper.pointColumn(), 7);
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    paper.pressClear();
    paper.clickAnswerCell(10);
    type(".");
    EXPECT_EQ(paper.pointColumn(), 10);
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    type("3");
    paper.pressMode();      // one step right, 10 -> 9; the arrows bring the point back into the row
    for (int i = 0; i < 3; ++i) paper.pressPointRight();
    EXPECT_EQ(paper.pointColumn(), 6);
    EXPECT_EQ(v().answerPoints[6], ".");
}

TEST_F(ColumnPaperTest, PlacingThePointWithTheArrows) {
    open("0.25", "X", "3");
    EXPECT_FALSE(v().mode.visible);
    // On a decimal question the mode button appears only once a digit is in the answer row.
    type("5");
    ASSERT_TRUE(v().mode.visible);
    EXPECT_EQ(v().modeCaption, "小数点を付ける");
    type("75");
    paper.pressMode();
    EXPECT_FALSE(paper.digitEntryMode());
    EXPECT_EQ(v().prompt, "小数点の位置を決めてください");
    EXPECT_EQ(v().modeCaption, "数字を入れる");
    EXPECT_FALSE(v().digits.enabled);
    EXPECT_FALSE(v().point.enabled);
    EXPECT_TRUE(v().pointLeft.visible && v().pointLeft.enabled);
    EXPECT_TRUE(v().pointRight.visible && v().pointRight.enabled);
    EXPECT_FALSE(v().up.visible || v().down.visible || v().forward.visible || v().back.visible);
    // One step right ran on entering: from column 1 to 0.
    EXPECT_EQ(paper.pointColumn(), 0);
    EXPECT_EQ(v().answerPoints[0], ".");
    EXPECT_TRUE(v().markers[0]);
    type("9.");   // keys do nothing while the point is placed
    EXPECT_EQ(AnswerCells(v()), "_____575|____");

    // Left moves the point up to column 7 and then stops, so the two extra presses leave it there;
    // five rights then bring it from 7 to 2.
    for (int i = 0; i < 9; ++i) paper.pressPointLeft();
    EXPECT_EQ(paper.pointColumn(), 7);
    EXPECT_EQ(v().answerPoints[7], ".");
    EXPECT_EQ(ShownAnswerPoints(v()), 1);
    paper.pressPointRight();
    paper.pressPointRight();
    paper.pressPointRight();
    paper.pressPointRight();
    paper.pressPointRight();
    EXPECT_EQ(paper.pointColumn(), 2);
    // Only the point's own column shows a marker while the point is being placed.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(v().markers[static_cast<std::size_t>(k)], k == 2) << k;

    paper.pressMode();
    EXPECT_TRUE(paper.digitEntryMode());
    EXPECT_EQ(v().prompt, "各けたに数字を入力して下さい。");
    EXPECT_EQ(v().modeCaption, "小数点を付ける");
    EXPECT_TRUE(v().digits.enabled);
    EXPECT_FALSE(v().point.enabled);
    EXPECT_FALSE(v().pointLeft.visible || v().pointRight.visible);
    EXPECT_TRUE(v().up.visible && v().down.visible && v().forward.visible && v().back.visible);
    for (bool marker : v().markers) EXPECT_FALSE(marker);
    EXPECT_EQ(v().answerPoints[2], ".") << "the point stays where it was put";
    // 5, 7 and 5 sit in columns 0 to 2 with the point at column 2, so two digits follow it: 5.75.
    EXPECT_EQ(copied(), "5.75");
}

TEST_F(ColumnPaperTest, ThePointColumnStaysWithThePaperFromOneQuestionToTheNext) {
    open("1.5", "+", "2.25");
    type("57.");
    // After "57" the cursor is in column 2, so the point goes there.
    EXPECT_EQ(paper.pointColumn(), 2);
    open("4.5", "+", "1.5");
    EXPECT_EQ(ShownAnswerPoints(v()), 0);
    type("6");
    // activate hides the mark but keeps column 2; entering point placing steps one right to column
    // 1.
    paper.pressMode();   // one step right from the kept column
    EXPECT_EQ(paper.pointColumn(), 1);
}

// ---- Leaving the paper ----

TEST_F(ColumnPaperTest, GoingBackAsksFirst) {
    struct Case {
        const char* name;
        bool closeBox;
        bool yes;
        bool returns;
        bool emptied;
    };
    // Answering no to Cancel keeps the paper open and returns nothing. The close box always hands
    // back an empty return, but only yes empties the sheet.
    const Case cases[] = {
        {"cancel_no", false, false, false, false},
        {"cancel_yes", false, true, true, true},
        {"close_box_no", true, false, true, false},
        {"close_box_yes", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.navigator.paperReturns.clear();
        world.dialogs.shown.clear();
        open("12345", "+", "6789");
        type("4");
        // The fake dialog replies with this answer to the confirmation.
        world.dialogs.answers = {c.yes};
        if (c.closeBox) paper.closeWindow();
        else paper.pressCancel();
        EXPECT_EQ(world.dialogs.shown, std::vector<std::string>{"この画面の内容は消えてしまいます。いいですか？"});
        ASSERT_EQ(world.navigator.paperReturns.size(), c.returns ? 1u : 0u);
        if (c.returns) {
            // An empty optional is how leaving without an answer is handed back to the navigator.
            EXPECT_FALSE(world.navigator.paperReturns[0].has_value());
        }
        EXPECT_EQ(v().answer[0], c.emptied ? "" : "4");
        EXPECT_EQ(Row(v(), 1), c.emptied ? "______" : "_12345");
        EXPECT_EQ(v().linesVisible, !c.emptied);
    }
}

}  // namespace
}  // namespace tolvan
