/*
 * Runs the long-division sheet. activate copies the current question's text and explanation, then
 * clearAll loads working copies of the dividend and divisor, redraws them and empties the grid
 * with the cursor on the leftmost quotient cell. Forward raises the column index towards
 * kLeftColumn, while back and each written digit lower it, so digits fill a row from left to
 * right. The two adjust buttons shift both working operands by one place and redraw them.
 * pressCopy reads row 1 and the remainder box and hands both back trimmed by LeadingNumberText.
 */
#include "calculation_papers/long_division_paper.h"

#include <cstddef>

namespace tolvan {

namespace {

constexpr int kLeftColumn = kPaperColumns - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads the leading number of a text: digits and at most one point, stopping at anything else. It
// then drops the whole part's leading zeros and the fraction's trailing zeros: "007.250x" gives
// "7.25", ".5" gives "0.5", "12." gives "12" and "" gives "0".
std::string LeadingNumberText(const std::string& text) {
    std::string whole, fraction;
    bool afterPoint = false;
    for (char c : text) {
        if (IsDigit(c)) {
            (afterPoint ? fraction : whole) += c;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    const std::size_t firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string::npos ? "0" : whole.substr(firstSignificant);
    const std::size_t lastSignificant = fraction.find_last_not_of('0');
    fraction = lastSignificant == std::string::npos ? "" : fraction.substr(0, lastSignificant + 1);
    return fraction.empty() ? whole : whole + "." + fraction;
}

void LongDivisionPaperModel::activate() {
    const QuestionSet& set = state_.Questions;
    const auto q = static_cast<std::size_t>(state_.Questions.QuestionIndex);
    // An index beyond the question list leaves the question and explanation blank.
    const bool inSet = q < set.QuestionText.size();
    view_.explanation = inSet ? set.ExplanationText[q] : std::string();
    view_.question = inSet ? set.QuestionText[q] : std::string();
    clearAll();
    changed();
}

void LongDivisionPaperModel::pressClearAll() {
    clearAll();
    changed();
}

void LongDivisionPaperModel::clearAll() {
    const QuestionSet& set = state_.Questions;
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    const bool inSet = q < set.QuestionText.size();
    view_.up = view_.down = view_.forward = view_.back = ControlFlags{};
    // Working copies: the adjust buttons change these and never the question set, so clearing
    // brings back the question's operands.
    workDividend_ = inSet ? set.QuestionOperand[1][q] : Decimal{};
    workDivisor_ = inSet ? set.QuestionOperand[2][q] : Decimal{};
    showOperands();
    view_.remainderShown = true;

    for (auto& row : view_.cells) row.fill(std::string());
    view_.quotientPoint.fill(false);
    view_.lines.fill(false);
    view_.remainder.clear();
    view_.clearAll.enabled = false;
    view_.copy.visible = false;

    moveCursor(1, kLeftColumn);

    view_.adjustHint = false;
    // The decimal adjustment is offered while the divisor is not whole, the zero adjustment while
    // both operands end in a zero digit; the hint shows while either is offered.
    view_.decimalAdjust.visible = !workDivisor_.isWhole();
    view_.zeroAdjust.visible = workDividend_.lastDigitIsZero() && workDivisor_.lastDigitIsZero();
    view_.adjustHint = view_.decimalAdjust.visible || view_.zeroAdjust.visible;
}

void LongDivisionPaperModel::showOperands() {
    const std::string text = workDividend_.text();
    view_.dividendPoint.fill(false);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        // The mark after the column of the last digit before the point.
        const int mark = kPaperColumns - static_cast<int>(point);
        if (point >= 1 && mark >= 0 && mark < kPaperColumns) view_.dividendPoint[static_cast<std::size_t>(mark)] = true;
    }
    view_.dividend.fill(std::string());
    std::size_t j = 0;
    for (char c : text) {
        // Only digits fill the dividend cells, from cell 0 in text order; digits past the last
        // cell are dropped.
        if (!IsDigit(c)) continue;
        if (j == view_.dividend.size()) break;
        view_.dividend[j++] = std::string(1, c);
    }
    view_.divisor = workDivisor_.text();
}

void LongDivisionPaperModel::moveCursor(int row, int column) {
    view_.cursorRow = row;
    view_.cursorColumn = column;
    // Rows 10 and above and the remainder box get the window shade; the point key works only in
    // row 1.
    const bool window = column == kRemainderBox || row >= 10;
    view_.cursorShade = window ? CursorShade::Window : CursorShade::White;
    view_.point.enabled = row == 1;
}

void LongDivisionPaperModel::stepBack() {
    const int row = view_.cursorRow, column = view_.cursorColumn;
    // In row 1 the cursor may step from column 0 on to column −1; in other rows column 0 is as far
    // right as it goes.
    if (row == 1 ? column >= 0 : column > 0) moveCursor(row, column - 1);
}

void LongDivisionPaperModel::pressDigit(int digit) {
    // Question index 0 means no question is set, so digits are ignored.
    if (state_.Questions.QuestionIndex == 0 || digit < 0 || digit > 9) return;
    const std::string text(1, static_cast<char>('0' + digit));
    const int row = view_.cursorRow, column = view_.cursorColumn;
    if (column == kRemainderBox) {
        view_.remainder += text;
    } else {
        view_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
        if (row % 2 == 0 && row >= 2 && row <= 12) view_.lines[static_cast<std::size_t>(row / 2 - 1)] = true;
    }
    services_.sounds.play(text + ".wav");
    view_.clearAll.enabled = true;
    view_.forward.visible = view_.back.visible = true;
    view_.copy.visible = true;
    stepBack();
    changed();
}

void LongDivisionPaperModel::pressPoint() {
    if (!view_.point.visible || !view_.point.enabled) return;
    const int column = view_.cursorColumn;
    // In the leftmost column no digit stands to the cursor's left, so there is nowhere for a
    // point.
    if (column == kLeftColumn) return;
    if (column == kRemainderBox) {
        view_.remainder += '.';
    } else {
        // The point stands after the digit just written, left of the cursor.
        view_.quotientPoint.fill(false);
        // Each digit moves the cursor one column right, so column + 1 is the digit just written;
        // the fill keeps a single point in the quotient.
        view_.quotientPoint[static_cast<std::size_t>(column + 1)] = true;
    }
    services_.sounds.play("10.wav");
    changed();
}

void LongDivisionPaperModel::pressClearOne() {
    if (view_.cursorColumn == kRemainderBox) {
        view_.remainder.clear();
    } else {
        view_.cells[static_cast<std::size_t>(view_.cursorRow)][static_cast<std::size_t>(view_.cursorColumn)].clear();
    }
    changed();
}

void LongDivisionPaperModel::pressCopy() {
    if (!view_.copy.visible) return;
    std::string quotient;
    // Reads row 1 from the leftmost column down to column 0 and adds a point after any marked
    // column except column 0. With 1, 2, 5 in columns 2, 1, 0 and the mark at column 1, the text
    // is "12.5"; blank cells add nothing.
    for (int k = kLeftColumn; k >= 0; --k) {
        quotient += view_.cells[1][static_cast<std::size_t>(k)];
        if (k > 0 && view_.quotientPoint[static_cast<std::size_t>(k)]) quotient += '.';
    }
    PaperAnswer answer;
    answer.fields[0] = LeadingNumberText(quotient);
    answer.fields[1] = LeadingNumberText(view_.remainder);
    handBack(answer);
}

void LongDivisionPaperModel::pressDecimalAdjust() {
    if (!view_.decimalAdjust.visible) return;
    // Both operands are shifted by the same place; the button hides once the divisor is whole.
    workDividend_ = workDividend_.shifted(1);
    workDivisor_ = workDivisor_.shifted(1);
    showOperands();
    if (workDivisor_.isWhole()) {
        view_.decimalAdjust.visible = false;
        view_.adjustHint = false;
    }
    changed();
}

void LongDivisionPaperModel::pressZeroAdjust() {
    if (!view_.zeroAdjust.visible) return;
    // Shifted the other way; the button hides once either operand no longer ends in zero.
    workDividend_ = workDividend_.shifted(-1);
    workDivisor_ = workDivisor_.shifted(-1);
    showOperands();
    if (!(workDividend_.lastDigitIsZero() && workDivisor_.lastDigitIsZero())) {
        view_.zeroAdjust.visible = false;
        view_.adjustHint = false;
    }
    changed();
}

void LongDivisionPaperModel::pressUp() {
    // The cursor cannot move up or down out of the remainder box.
    if (view_.cursorColumn != kRemainderBox && view_.cursorRow > 1) moveCursor(view_.cursorRow - 1, view_.cursorColumn);
    changed();
}

void LongDivisionPaperModel::pressDown() {
    if (view_.cursorColumn != kRemainderBox && view_.cursorRow < kPaperRows)
        moveCursor(view_.cursorRow + 1, view_.cursorColumn);
    changed();
}

void LongDivisionPaperModel::pressForward() {
    if (view_.cursorColumn < kLeftColumn) moveCursor(view_.cursorRow, view_.cursorColumn + 1);
    changed();
}

void LongDivisionPaperModel::pressBack() {
    stepBack();
    changed();
}

void LongDivisionPaperModel::clickQuotientCell(int column) {
    if (column < 0 || column > kLeftColumn) return;
    moveCursor(1, column);
    changed();
}

void LongDivisionPaperModel::clickRemainderBox() {
    moveCursor(1, kRemainderBox);
    changed();
}

void LongDivisionPaperModel::clickWorkCell(int row, int column) {
    // Only rows 2..11 are reached by clicking a work cell.
    if (row < 2 || row > 11 || column < 0 || column > kLeftColumn) return;
    moveCursor(row, column);
    changed();
}

bool LongDivisionPaperModel::typeCharacter(char c) {
    if (IsDigit(c)) pressDigit(c - '0');
    else if (c != '.') return false;
    else if (view_.point.enabled) pressPoint();
    return true;
}

}  // namespace tolvan
