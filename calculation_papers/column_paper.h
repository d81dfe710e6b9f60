#pragma once
// The column arithmetic paper: a scratch sheet over the integer drill on
// which the pupil works an addition, subtraction or multiplication in
// columns, as on squared paper, sets the answer's decimal point and copies
// the answer back into the drill. It never judges the answer.
//
// Columns are numbered from the right: column 0 is the units column. The
// answer row has four extension cells (8 to 11) right of column 0, for the
// zeros a multiplication carries down.

#include <array>
#include <string>

#include "calculation_papers/paper_model.h"
#include "core/state/decimal.h"

namespace tolvan {

inline constexpr int kPaperOperandColumns = 6;     // digit cells 0..5 of an operand row
inline constexpr int kPaperTrailingZeroCells = 4;  // cells 6..9 of P2 and P3
inline constexpr int kPaperWorkRows = 4;           // lblwk1 .. Lblwk4
inline constexpr int kPaperWorkColumns = 8;        // columns 0..7
inline constexpr int kPaperAnswerCells = 12;       // columns 0..7 and extension cells 8..11

// What the sheet shows. Every cell holds one character or nothing; a point
// mark or marker shows when its text is "." / its flag is set.
struct ColumnPaperView {
    // Operand rows P1, P2, P3 (index 0..2): digit cells 0..5, then the
    // trailing-zero cells 6..9 (P1 has none shown).
    std::array<std::array<std::string, kPaperOperandColumns + kPaperTrailingZeroCells>, 3> operands{};
    // Point marks of the operand rows: mark k is a "." after column k.
    std::array<std::array<std::string, kPaperOperandColumns>, 3> operandPoints{};
    // lblkigou0 left of P2, lblkigou1 left of P3.
    std::array<std::string, 2> operatorMarks{};
    // Work rows 1..4 (index 0..3), columns 0..7.
    std::array<std::array<std::string, kPaperWorkColumns>, kPaperWorkRows> work{};
    std::array<std::string, kPaperAnswerCells> answer{};
    // Answer point marks 0..7 ("." shown, "" hidden) and the markers under them.
    std::array<std::string, 8> answerPoints{};
    std::array<bool, 8> markers{};

    int answerRow = 1;           // n: the row (1..5) the answer is written in
    bool linesVisible = true;    // Line1, Line_shita and the red frame
    int cursorRow = 1;           // 1..5
    int cursorColumn = 0;        // 0..11
    bool cursorInAnswerRow = true;

    std::string prompt;          // lblinput
    std::string modeCaption;     // cmdinput_shurui

    ControlFlags digits{};                 // cmdNum0 .. cmdNum9
    ControlFlags point{};                  // cmdPoint
    ControlFlags clear{true, false};       // cmdClear "全て消す"
    ControlFlags copy{true, false};        // cmdCopy "答えをコピー"
    ControlFlags mode{false, true};        // cmdinput_shurui
    ControlFlags up{}, down{}, forward{}, back{};         // cmdUp, cmdDown, cmdForward (left), cmdBack (right)
    ControlFlags pointLeft{false, false}, pointRight{false, false};   // cmdShousuLeft, cmdShousuRight
};

class ColumnPaperModel : public PaperModelOf<ColumnPaperView> {
public:
    ColumnPaperModel(ProgramState& state, ScreenServices& services);

    // The current question is laid out afresh on an empty sheet.
    void activate() override;

    void pressDigit(int digit);    // cmdNum(d)
    void pressPoint();             // cmdPoint
    // Digits and "." are the paper's keys; they write only in digit-entry
    // mode, "." only while the point button is enabled.
    bool typeCharacter(char c) override;
    void pressMode();              // cmdinput_shurui
    void pressPointLeft();         // cmdShousuLeft
    void pressPointRight();        // cmdShousuRight
    void pressUp() override;
    void pressDown() override;
    void pressForward() override;  // one column to the left
    void pressBack() override;     // one column to the right
    // A click on a work cell (row 1..4, column 0..7) or an answer cell (0..11).
    void clickWorkCell(int row, int column);
    void clickAnswerCell(int column);
    void pressPartClear();         // "消す"
    void pressClear();             // "全て消す"
    void pressCopy();              // "答えをコピー"
    // The window's close control: asks like going back, and closes whatever
    // the answer.
    void closeWindow();

    // The text "答えをコピー" hands to the drill, as the sheet stands now.
    std::string answerText() const;

    bool digitEntryMode() const { return digitEntryMode_; }
    bool decimalQuestion() const { return decimalQuestion_; }
    int pointColumn() const { return pointColumn_; }

private:
    int currentQuestion() const;
    bool inAnswerRow() const;
    std::string& cursorCell();
    void moveCursor(int row, int column);
    void layOut();
    void clearAll();
    void emptySheet();
    void showPointAt(int lastMark, bool withMarkers);
    void clearSheet() override;

    bool digitEntryMode_ = true;
    bool decimalQuestion_ = false;
    int pointColumn_ = 0;
};

}  // namespace tolvan
