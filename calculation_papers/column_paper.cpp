/*
 * Models the column-calculation paper shown over a drill. layOut reads the current question from
 * state_.Questions, splits each operand into digit cells numbered from the units column leftward,
 * and sizes the work area. The pupil's presses then fill work rows and the answer row through one
 * cursor, may place a decimal point, and pressCopy hands the assembled answer text back. All shown
 * state lives in view_, and the cursor and button handlers end by calling changed() so the view
 * redraws. clearAll resets the writing but keeps the operands, emptySheet does the reverse, and
 * clearSheet does both.
 */
#include "calculation_papers/column_paper.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tolvan {

namespace {

constexpr const char* kDigitPrompt = "各けたに数字を入力して下さい。";
constexpr const char* kPointPrompt = "小数点の位置を決めてください";
constexpr const char* kPlacePoint = "小数点を付ける";
constexpr const char* kEnterDigits = "数字を入れる";

// Digits a row keeps before it is written into its six cells; room for a
// shift of the point to the left.
constexpr int kRowDigits = 11;

// Strips spaces at both ends only; an all-space or empty operator field gives an empty view, which
// layOut takes as no operator.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// One operand row while the question is laid out.
struct OperandRow {
    Decimal value;
    std::array<std::string, kRowDigits> digits{};
    // Digits after the point in value's text; 3.25 gives 2, and the point is then drawn after
    // column 2.
    int decimals = 0;
    // Zeros set aside by MakeRow, at most 7, shown in the zero cells instead of the digit columns.
    int trailingZeros = 0;
};

// Sets the trailing zeros of `operand` aside (multiplication only), then
// splits the rest into digits from the right.
OperandRow MakeRow(const Decimal& operand, bool setZerosAside) {
    OperandRow row;
    const std::string text = operand.text();
    if (setZerosAside) {
        int z = 0;
        // Counts '0' characters at the end of the text, up to 7; 3400 gives z = 2.
        for (auto it = text.rbegin(); it != text.rend() && *it == '0' && z < 7; ++it) ++z;
        row.trailingZeros = z;
        row.value = operand.shifted(-z);
    } else {
        row.value = operand;
    }
    const std::string valueText = row.value.text();
    const auto point = valueText.find('.');
    row.decimals = point == std::string::npos ? 0 : static_cast<int>(valueText.size() - point - 1);
    // A zero value keeps no digits, so an absent third operand leaves its row blank.
    if (row.value.isZero()) return row;
    int column = 0;
    // Only digit characters take a column, so the point and any sign are skipped; column 0 is the
    // units digit, and at most 8 columns are filled.
    for (auto it = valueText.rbegin(); it != valueText.rend() && column < 8; ++it) {
        if (*it < '0' || *it > '9') continue;
        row.digits[static_cast<std::size_t>(column++)] = std::string(1, *it);
    }
    return row;
}

// Moves a row's digits `by` columns to the left.
void ShiftLeft(OperandRow& row, int by) {
    if (by <= 0) return;
    std::array<std::string, kRowDigits> shifted{};
    // Digits pushed past the last of the kRowDigits slots are dropped.
    for (int k = 0; k + by < kRowDigits; ++k)
        shifted[static_cast<std::size_t>(k + by)] = row.digits[static_cast<std::size_t>(k)];
    row.digits = shifted;
}

}  // namespace

// Starts blank and ready for entry; operands appear only once activate lays out the current
// question.
ColumnPaperModel::ColumnPaperModel(ProgramState& state, ScreenServices& services)
    : ScreenModelOf(state, services) {
    emptySheet();
    clearAll();
}

int ColumnPaperModel::currentQuestion() const {
    const int q = state_.Questions.QuestionIndex;
    // Any index outside 1..kQuestionsPerSet yields 0, which layOut and the digit and point
    // handlers take as no question.
    return q >= 1 && q <= kQuestionsPerSet ? q : 0;
}

bool ColumnPaperModel::inAnswerRow() const {
    return view_.cursorRow == view_.answerRow || view_.cursorRow == 5;
}

std::string& ColumnPaperModel::cursorCell() {
    const auto column = static_cast<std::size_t>(view_.cursorColumn);
    if (inAnswerRow()) return view_.answer[column];
    // Work rows are 1-based for the cursor but 0-based in view_.work, and columns past 7 fold into
    // column 7 there.
    return view_.work[static_cast<std::size_t>(view_.cursorRow - 1)][std::min<std::size_t>(column, 7)];
}

void ColumnPaperModel::moveCursor(int row, int column) {
    view_.cursorRow = row;
    view_.cursorColumn = column;
    // Every cursor move goes through here so this flag never goes stale.
    view_.cursorInAnswerRow = inAnswerRow();
}

void ColumnPaperModel::activate() {
    layOut();
    changed();
}

void ColumnPaperModel::emptySheet() {
    for (auto& row : view_.operands) row.fill({});
    for (auto& row : view_.operandPoints) row.fill({});
    view_.operatorMarks.fill({});
    view_.linesVisible = false;
}

void ColumnPaperModel::layOut() {
    emptySheet();
    const int q = currentQuestion();
    const QuestionSet& set = state_.Questions;
    const auto i = static_cast<std::size_t>(q);
    const std::string_view op1 = q ? Trimmed(set.QuestionOperator[1][i]) : std::string_view{};
    const std::string_view op2 = q ? Trimmed(set.QuestionOperator[2][i]) : std::string_view{};
    const Decimal a = q ? set.QuestionOperand[1][i] : Decimal{};
    const Decimal b = q ? set.QuestionOperand[2][i] : Decimal{};
    const Decimal c = q ? set.QuestionOperand[3][i] : Decimal{};
    const bool addition = op1 == "+" || op1 == "-";

    // The row the answer goes in: one work row per nonzero digit of the
    // multiplier for the partial products, then the answer.
    int n = 1;
    if (!addition) {
        const std::string multiplier = b.text();
        const auto k = std::count_if(multiplier.begin(), multiplier.end(), [](char ch) { return ch != '0' && ch != '.'; });
        // Multiplier 23 gives k = 2, so rows 1 and 2 take the partial products and row 3 the
        // answer. Multiplier 40 gives k = 1 and the answer straight in row 1. Five or more nonzero
        // digits cap the answer row at 5.
        n = k <= 1 ? 1 : static_cast<int>(std::min<long>(k + 1, 5));
    }
    view_.answerRow = n;

    std::array<OperandRow, 3> rows{};
    if (addition) {
        // A third row is used for a second operator or a nonzero third operand; otherwise the
        // operands sit in rows 1 and 2 and row 0 stays blank.
        const bool threeOperands = !op2.empty() || !c.isZero();
        if (threeOperands) {
            rows = {MakeRow(a, false), MakeRow(b, false), MakeRow(c, false)};
        } else {
            rows[1] = MakeRow(a, false);
            rows[2] = MakeRow(b, false);
        }
        int decimals = 0;
        for (const OperandRow& row : rows) decimals = std::max(decimals, row.decimals);
        for (OperandRow& row : rows) {
            if (row.value.isZero()) continue;
            // Aligns the points by padding empty columns on the right. In 1.5 + 2.25 the maximum
            // is 2, so 1.5 moves one column left and both points land after column 2.
            ShiftLeft(row, decimals - row.decimals);
            row.decimals = decimals;
        }
        decimalQuestion_ = decimals != 0;
    } else {
        // Every operator other than + and - sets trailing zeros aside on both operands, so only
        // the leading digits fill the columns.
        rows[1] = MakeRow(a, true);
        rows[2] = MakeRow(b, true);
        decimalQuestion_ = rows[1].decimals != 0 || rows[2].decimals != 0;
    }

    // Texts are assigned as std::string temporaries: g++ 12 at -O2 warns
    // falsely (-Wrestrict) about a literal assigned into a string element.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const OperandRow& row = rows[r];
        for (std::size_t k = 0; k < kPaperOperandColumns; ++k) view_.operands[r][k] = row.digits[k];
        // At most kPaperTrailingZeroCells zeros are shown, right after the digit columns.
        const int zeros = std::min(row.trailingZeros, kPaperTrailingZeroCells);
        for (int z = 0; z < zeros; ++z) view_.operands[r][static_cast<std::size_t>(kPaperOperandColumns + z)] = std::string("0");
        // No point is drawn for a whole number or when decimals reach the column count.
        if (row.decimals > 0 && row.decimals < kPaperOperandColumns)
            view_.operandPoints[r][static_cast<std::size_t>(row.decimals)] = std::string(".");
    }

    // With two operators each gets a mark; a single operator takes mark 1.
    if (!op2.empty()) {
        view_.operatorMarks[0] = set.QuestionOperator[1][i];
        view_.operatorMarks[1] = set.QuestionOperator[2][i];
    } else {
        view_.operatorMarks[1] = q ? set.QuestionOperator[1][i] : std::string{};
    }

    view_.linesVisible = true;
    // clearAll comes last because it reads decimalQuestion_, just set above, for the point button;
    // it also wipes the previous question's writing.
    clearAll();
}

void ColumnPaperModel::clearAll() {
    for (auto& row : view_.work) row.fill({});
    view_.answer.fill({});
    view_.answerPoints.fill({});
    view_.markers.fill(false);
    view_.clear.enabled = false;
    view_.copy.enabled = false;
    // The units cell of work row 1, which is the answer row itself when answerRow is 1.
    moveCursor(1, 0);
    view_.prompt = kDigitPrompt;
    view_.pointLeft = {false, false};
    view_.pointRight = {false, false};
    view_.up = view_.down = view_.back = view_.forward = ControlFlags{};
    view_.digits = ControlFlags{};
    view_.mode.visible = false;
    view_.point = ControlFlags{true, decimalQuestion_};
    digitEntryMode_ = true;
}

void ColumnPaperModel::pressDigit(int digit) {
    // Ignored when no question is shown or for a key outside 0..9.
    if (currentQuestion() == 0 || digit < 0 || digit > 9) return;
    const std::string caption(1, static_cast<char>('0' + digit));
    cursorCell() = caption;
    // Each digit plays its own sound, 7.wav for 7.
    services_.sounds.play(caption + ".wav");
    view_.clear.enabled = true;
    view_.forward = view_.back = ControlFlags{};
    // A digit in the answer row allows handing back; for a decimal question it also shows the mode
    // button for placing the point.
    if (inAnswerRow()) {
        view_.copy.enabled = true;
        if (decimalQuestion_) {
            view_.modeCaption = kPlacePoint;
            view_.mode.visible = true;
        }
    }
    // Each digit steps the cursor on, so digits are typed from the units column leftward.
    pressForward();
}

void ColumnPaperModel::pressPoint() {
    // Needs a question, the cursor in the answer row and the point button still enabled.
    if (currentQuestion() == 0 || !inAnswerRow() || !view_.point.enabled) return;
    services_.sounds.play("10.wav");
    // The point goes after the cursor's column: at column 1 it sits between column 1 and the units
    // digit.
    pointColumn_ = view_.cursorColumn;
    for (int k = 0; k <= 6; ++k) {
        view_.answerPoints[static_cast<std::size_t>(k)] = std::string(k == pointColumn_ ? "." : "");
        view_.markers[static_cast<std::size_t>(k)] = false;
    }
    // Only clearAll enables the button again, so one point per clearing.
    view_.point.enabled = false;
    changed();
}

bool ColumnPaperModel::typeCharacter(char c) {
    if (!(c >= '0' && c <= '9') && c != '.') return false;
    // While the point is being placed, digit and point keys are swallowed; true tells the caller
    // the key was handled.
    if (!digitEntryMode_) return true;
    if (c != '.') pressDigit(c - '0');
    else if (view_.point.enabled) pressPoint();
    return true;
}

// Shows the answer's point after PointColumn with its marker, and no other.
void ColumnPaperModel::showPointAt(int lastMark, bool withMarkers) {
    for (int k = 0; k <= lastMark; ++k) {
        const bool here = k == pointColumn_;
        view_.answerPoints[static_cast<std::size_t>(k)] = std::string(here ? "." : "");
        view_.markers[static_cast<std::size_t>(k)] = here && withMarkers;
    }
}

void ColumnPaperModel::pressMode() {
    if (digitEntryMode_) {
        digitEntryMode_ = false;
        view_.prompt = std::string(kPointPrompt);
        view_.modeCaption = kEnterDigits;
        view_.pointLeft = view_.pointRight = ControlFlags{};
        view_.up.visible = view_.down.visible = view_.back.visible = view_.forward.visible = false;
        view_.point.enabled = false;
        view_.digits.enabled = false;
        // Point mode starts by moving the point one column right, unless it is already at 0, and
        // showing it with its marker.
        pressPointRight();
        return;
    }
    digitEntryMode_ = true;
    view_.prompt = kDigitPrompt;
    view_.modeCaption = kPlacePoint;
    view_.pointLeft.visible = view_.pointRight.visible = false;
    view_.up.visible = view_.down.visible = view_.back.visible = view_.forward.visible = true;
    // Back to digits: the markers go, the placed point stays in answerPoints, and the point button
    // stays off.
    view_.markers.fill(false);
    view_.digits.enabled = true;
    view_.point.enabled = false;
    changed();
}

void ColumnPaperModel::pressPointLeft() {
    // A higher column is further left; 7 is the leftmost place the point can take.
    if (pointColumn_ < 7) ++pointColumn_;
    // Redraws columns 0..7, so only pointColumn_ shows a point and a marker.
    showPointAt(7, true);
    changed();
}

void ColumnPaperModel::pressPointRight() {
    // Stops at column 0.
    if (pointColumn_ > 0) --pointColumn_;
    showPointAt(7, true);
    changed();
}

void ColumnPaperModel::pressUp() {
    // Columns past 7 belong only to the answer row, so the cursor cannot move up from them.
    if (view_.cursorRow > 1 && view_.cursorColumn <= 7) moveCursor(view_.cursorRow - 1, view_.cursorColumn);
    changed();
}

void ColumnPaperModel::pressDown() {
    if (view_.cursorRow < view_.answerRow) moveCursor(view_.cursorRow + 1, view_.cursorColumn);
    changed();
}

void ColumnPaperModel::pressForward() {
    const int column = view_.cursorColumn;
    // Forward steps columns 0..6 one left, jumps from 8 to 0 and moves 9 and above down by one; at
    // 7 the cursor stays.
    if (column <= 6) moveCursor(view_.cursorRow, column + 1);
    else if (column == 8) moveCursor(view_.cursorRow, 0);
    else if (column >= 9) moveCursor(view_.cursorRow, column - 1);
    changed();
}

void ColumnPaperModel::pressBack() {
    const int column = view_.cursorColumn;
    // The reverse chain: 1..7 step down, 0 goes to 8 only in the answer row, and 8..10 step up by
    // one.
    if (column >= 1 && column <= 7) moveCursor(view_.cursorRow, column - 1);
    else if (column == 0 && inAnswerRow()) moveCursor(view_.cursorRow, 8);
    else if (column >= 8 && column <= 10) moveCursor(view_.cursorRow, column + 1);
    changed();
}

void ColumnPaperModel::clickWorkCell(int row, int column) {
    // Clicks outside the work grid are ignored.
    if (row < 1 || row > kPaperWorkRows || column < 0 || column >= kPaperWorkColumns) return;
    moveCursor(row, column);
    changed();
}

void ColumnPaperModel::clickAnswerCell(int column) {
    if (column < 0 || column >= kPaperAnswerCells) return;
    // An answer cell always puts the cursor in answerRow.
    moveCursor(view_.answerRow, column);
    changed();
}

void ColumnPaperModel::pressPartClear() {
    // Clears only the cell under the cursor, unlike pressClear.
    cursorCell().clear();
    changed();
}

void ColumnPaperModel::pressClear() {
    clearAll();
    changed();
}

std::string ColumnPaperModel::answerText() const {
    std::string text;
    // Reads left to right: columns 7 down to 1, each followed by its point cell, then the units
    // digit and the cells from 8 on. Digits 3, 4, 5 in columns 2, 1, 0 with the point at 1 give
    // "34.5".
    for (int k = 7; k >= 1; --k) {
        text += view_.answer[static_cast<std::size_t>(k)];
        text += view_.answerPoints[static_cast<std::size_t>(k)];
    }
    text += view_.answer[0];
    for (std::size_t e = 8; e < kPaperAnswerCells; ++e) text += view_.answer[e];
    return text;
}

void ColumnPaperModel::clearSheet() {
    // Wipes the operands and all writing without reading the question, leaving a blank paper.
    emptySheet();
    clearAll();
}

void ColumnPaperModel::pressCopy() {
    PaperAnswer answer;
    // The answer goes back in the first field; empty cells add nothing to it.
    answer.fields[0] = answerText();
    handBack(answer);
}

void ColumnPaperModel::closeWindow() {
    if (ask(kLeavePaperQuestion)) handBack(std::nullopt);
    // The window closes whatever the answer; a "no" keeps what was written.
    else services_.navigator.returnFromPaper(std::nullopt);
}

}  // namespace tolvan
