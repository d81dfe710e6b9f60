/*
 * Keeps the fraction paper's view in step with the pupil's presses. activate copies the drill's
 * current question into the view and then clears the sheet; the clearing chooses each row's layout
 * from that question, so the two must run in that order. Every press writes through cursorText,
 * which picks the answer cell, the numerator or denominator line, or the work cell under the
 * cursor, according to the cursor row and that row's layout. Each cell or line has a character
 * limit, and showRowTools makes the arrows and the layout caption follow the cursor.
 */
#include "calculation_papers/fraction_paper.h"

#include <optional>

namespace tolvan {

namespace {

constexpr const char* kSeveralCaption = "全部を通分して表示";
constexpr const char* kCommonCaption = "複数の分数で表示";

// Characters, not bytes: the lines hold "＋", "－" and "×".
std::size_t CharacterCount(const std::string& text) {
    // Counts UTF-8 lead bytes and skips continuation bytes (10xxxxxx), so "1＋2" counts 3 though it
    // takes 5 bytes; the limits in pressDigit are in these characters.
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// True for an empty text as well, so a whole part that was not written counts as blank.
bool BlankAfterTrim(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Clears at once so the rows and tools are consistent before any question is copied; with every
// whole part still blank, all rows start in the common-denominator layout.
FractionPaperModel::FractionPaperModel(ProgramState& state, ScreenServices& services) : ScreenModelOf(state, services) {
    clearAll();
}

// ---- becoming active, clearing --------------------------------------------------------

void FractionPaperModel::copyQuestion() {
    // Emptied first, so a question index outside 1..kQuestionsPerSet leaves a blank question
    // rather than the previous one.
    view_.operands = {};
    view_.operators = {};
    const QuestionSet& set = state_.Questions;
    const int i = set.QuestionIndex;
    if (i >= 1 && i <= kQuestionsPerSet) {
        // The drill's arrays are indexed by the question number itself, counting from 1.
        const auto q = static_cast<std::size_t>(i);
        // The question as the drill shows it: a whole part of 0 and a
        // fraction whose numerator is 0 are not written.
        for (std::size_t k = 1; k <= kFractionOperandCount; ++k) {
            FractionOperandView& operand = view_.operands[k - 1];
            const std::int16_t whole = set.OperandWholePart[k][q];
            operand.whole = whole != 0 ? std::to_string(whole) : std::string();
            // Operand k keeps its numerator at index 2k and its denominator at 2k − 1: operand 1
            // uses 2 and 1, operand 2 uses 4 and 3. A zero numerator hides the denominator too.
            const Decimal& numerator = set.QuestionOperand[2 * k][q];
            if (!numerator.isZero()) {
                operand.numerator = numerator.text();
                operand.denominator = set.QuestionOperand[2 * k - 1][q].text();
            }
        }
        view_.operators = {set.QuestionOperator[1][q], set.QuestionOperator[2][q]};
    }
    // The first bar always stands; the others only under a fraction.
    view_.operands[0].barVisible = true;
    for (std::size_t k = 1; k < kFractionOperandCount; ++k)
        view_.operands[k].barVisible = !view_.operands[k].denominator.empty();
}

void FractionPaperModel::activate() {
    // copyQuestion must run first, because clearAll reads the copied whole parts to choose the
    // layouts.
    copyQuestion();
    clearAll();
    changed();
}

void FractionPaperModel::clearAll() {
    bool mixed = false;
    // If any whole part holds more than spaces, every row takes the several-fractions layout.
    // Otherwise every row takes the common-denominator layout, and the cursor starts on the
    // numerator line.
    for (const FractionOperandView& operand : view_.operands) mixed = mixed || !BlankAfterTrim(operand.whole);
    for (FractionPaperRowView& row : view_.rows) {
        row = FractionPaperRowView{};
        row.layout = mixed ? RowLayout::SeveralFractions : RowLayout::CommonDenominator;
    }
    view_.answer = {};
    if (!mixed) view_.cursorLine = kFractionPaperNumeratorLine;
    view_.clearVisible = false;
    view_.copyVisible = false;
    view_.layoutButton.visible = true;
    view_.cursorRow = 1;
    view_.cursorCell = 0;
    showRowTools();
}

void FractionPaperModel::pressClear() {
    clearAll();
    changed();
}

void FractionPaperModel::pressPartClear() {
    // Empties only the text under the cursor; the clear and copy buttons keep their state.
    cursorText().clear();
    changed();
}

// The arrows serve cells only; the layout button names the layout it
// switches to.
void FractionPaperModel::showRowTools() {
    const bool cells = view_.cursorInCells();
    view_.arrowsVisible = cells;
    view_.layoutCaption = cells ? kSeveralCaption : kCommonCaption;
}

std::string& FractionPaperModel::cursorText() {
    if (view_.cursorRow == kFractionPaperAnswerRow) return view_.answer[static_cast<std::size_t>(view_.cursorCell)];
    FractionPaperRowView& row = rowAt(view_.cursorRow);
    if (row.layout == RowLayout::CommonDenominator) return row.lines[static_cast<std::size_t>(view_.cursorLine)];
    return row.cells[static_cast<std::size_t>(view_.cursorCell)];
}

// ---- writing ------------------------------------------------------------------------------

void FractionPaperModel::pressDigit(int digit) {
    if (digit < 0 || digit > 9) return;
    const bool cells = view_.cursorInCells();
    // Cells 3 and 7 of a work row take only a sign; the answer row has no operator cells.
    if (cells && IsFractionOperatorCell(view_.cursorCell) && view_.cursorRow != kFractionPaperAnswerRow) {
        inform("ここには、「＋」か「－」を入れてください。");
        return;
    }
    std::string& text = cursorText();
    const std::size_t limit = cells ? kFractionPaperCellLimit : kFractionPaperLineLimit;
    // A cell takes up to 3 characters and a line up to 20. A full text is left unchanged and plays
    // no sound, but the clear buttons still appear.
    if (CharacterCount(text) < limit) {
        text += static_cast<char>('0' + digit);
        // The copy button appears only after something is written in the answer row.
        if (view_.cursorRow == kFractionPaperAnswerRow) view_.copyVisible = true;
        services_.sounds.play(std::to_string(digit) + ".wav");
    }
    view_.clearVisible = true;
    changed();
}

void FractionPaperModel::plusOrMinus(const char* cellText, const char* lineText, const char* sound) {
    if (view_.cursorInCells()) {
        if (view_.cursorRow == kFractionPaperAnswerRow || !IsFractionOperatorCell(view_.cursorCell)) {
            inform("ここには、数字を入れてください。。");
            return;
        }
        // An operator cell holds one sign, so a second press replaces it; a line gains the
        // full-width sign after its text.
        cursorText() = cellText;
    } else {
        cursorText() += lineText;
    }
    services_.sounds.play(sound);
    view_.clearVisible = true;
    changed();
}

void FractionPaperModel::pressPlus() { plusOrMinus("+", "＋", "tasu.wav"); }
void FractionPaperModel::pressMinus() { plusOrMinus("-", "－", "hiku.wav"); }

void FractionPaperModel::pressTimes() {
    if (view_.cursorInCells()) {
        inform("ここには、入りません。");
        return;
    }
    // Only a common-denominator line can hold a product such as 2×5.
    cursorText() += "×";
    services_.sounds.play("kake.wav");
    view_.clearVisible = true;
    changed();
}

bool FractionPaperModel::typeCharacter(char c) {
    if (c >= '0' && c <= '9') pressDigit(c - '0');
    else if (c == '+') pressPlus();
    else if (c == '-') pressMinus();
    else return false;
    // A handled key returns true even when its press was refused with a message.
    return true;
}

// ---- layouts and moves -----------------------------------------------------------------------

void FractionPaperModel::pressLayout() {
    // The answer row has a single layout.
    if (view_.cursorRow == kFractionPaperAnswerRow) return;
    FractionPaperRowView& row = rowAt(view_.cursorRow);
    // The layout switched to starts empty; the other keeps its texts unseen
    // until it is chosen again.
    if (row.layout == RowLayout::SeveralFractions) {
        row.layout = RowLayout::CommonDenominator;
        row.lines = {};
    } else {
        row.layout = RowLayout::SeveralFractions;
        row.cells = {};
    }
    // Starts at the leftmost cell; in the common-denominator layout the current line is kept.
    view_.cursorCell = 0;
    showRowTools();
    changed();
}

void FractionPaperModel::pressForward() {
    // Cells are numbered from the left, so stepping left lowers the index and stops at cell 0.
    if (!view_.cursorInCells() || view_.cursorCell == 0) return;
    --view_.cursorCell;
    changed();
}

void FractionPaperModel::pressBack() {
    if (!view_.cursorInCells()) return;
    // The last cell is 2 in the answer row and 10 in a work row.
    const int last = view_.cursorRow == kFractionPaperAnswerRow ? kFractionPaperAnswerCells - 1 : kFractionPaperRowCells - 1;
    if (view_.cursorCell >= last) return;
    ++view_.cursorCell;
    changed();
}

void FractionPaperModel::enterRow(int number, bool fromAbove) {
    view_.cursorRow = number;
    if (number == kFractionPaperAnswerRow) {
        view_.cursorCell = 0;
        return;
    }
    // The numerator line sits above the denominator line, so coming down lands on the numerator
    // and coming up lands on the denominator; in the several-fractions layout the cell index is
    // kept.
    if (rowAt(number).layout == RowLayout::CommonDenominator)
        view_.cursorLine = fromAbove ? kFractionPaperNumeratorLine : kFractionPaperDenominatorLine;
}

void FractionPaperModel::pressUp() {
    // In a common-denominator row, up first moves from the denominator line to the numerator line
    // and only then to the row above. The layout button comes back because the cursor has left the
    // answer row.
    if (!view_.cursorInCells() && view_.cursorLine == kFractionPaperDenominatorLine) view_.cursorLine = kFractionPaperNumeratorLine;
    else if (view_.cursorRow > 1) enterRow(view_.cursorRow - 1, false);
    view_.layoutButton.visible = true;
    showRowTools();
    changed();
}

void FractionPaperModel::pressDown() {
    if (view_.cursorRow == kFractionPaperAnswerRow) return;
    if (!view_.cursorInCells() && view_.cursorLine == kFractionPaperNumeratorLine) view_.cursorLine = kFractionPaperDenominatorLine;
    else enterRow(view_.cursorRow + 1, true);
    // Reaching row 6 hides the layout button, since the answer row cannot change layout.
    if (view_.cursorRow == kFractionPaperAnswerRow) view_.layoutButton.visible = false;
    showRowTools();
    changed();
}

// ---- handing back ---------------------------------------------------------------------------

void FractionPaperModel::pressCopy() {
    // The drill takes whole number, numerator, denominator in that order.
    handBack(PaperAnswer{{view_.answer[0], view_.answer[2], view_.answer[1]}});
}

}  // namespace tolvan
