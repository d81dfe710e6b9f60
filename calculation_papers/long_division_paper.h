#pragma once
// The long-division paper: a scratch sheet over the integer and decimal
// drill for its "÷" questions. It lays the question out in the written form
// of long division (the divisor left of the bracket, the dividend under the
// bar, the quotient above it), lets the pupil make the divisor whole or
// strike common zeros first, then take digits into a cursor cell, and
// copies the quotient and the remainder back into the drill. It never
// judges the answer.
//
// Columns are numbered from the right: column 0 is the rightmost of eight.
// Row 1 is the quotient row, rows 2 to 13 the work rows; column -1 of row 1
// is the remainder box.

#include <array>
#include <string>

#include "calculation_papers/paper_model.h"
#include "core/state/decimal.h"

namespace tolvan {

inline constexpr int kPaperColumns = 8;
inline constexpr int kPaperRows = 13;
inline constexpr int kRemainderBox = -1;     // the cursor column of the remainder box
inline constexpr int kSubtractionLines = 6;  // under rows 2, 4, 6, 8, 10 and 12
inline constexpr int kLongDivisionHelpContext = 352;

// How the cursor cell is highlighted: white in the quotient row and rows
// 2 to 9, the window's own colour in rows 10 to 13 and the remainder box.
enum class CursorShade { White, Window };

struct LongDivisionPaperView {
    std::string explanation;   // lbl_setsumei, as the drill shows it
    std::string question;      // lblmondai, as the drill shows it

    // cells[row][column] for rows 1 (quotient) to 13; row 0 is unused.
    std::array<std::array<std::string, kPaperColumns>, kPaperRows + 1> cells{};
    // Quotient point mark k: "." after quotient column k.
    std::array<bool, kPaperColumns> quotientPoint{};
    std::string remainder;         // lblamari
    bool remainderShown = true;    // lblamari with its labels "･･･" and "あまり"

    // dividend[j] stands in column 7 - j, so the dividend starts on the left.
    std::array<std::string, kPaperColumns> dividend{};
    // Dividend point mark k: "." after column k.
    std::array<bool, kPaperColumns> dividendPoint{};
    std::string divisor;

    // Line under row 2, 4, ... 12 (Line2 .. Line7).
    std::array<bool, kSubtractionLines> lines{};

    int cursorRow = 1;
    int cursorColumn = kPaperColumns - 1;
    CursorShade cursorShade = CursorShade::White;

    ControlFlags up, down, forward, back;
    ControlFlags point;
    ControlFlags clearAll{true, false};
    ControlFlags copy{false, true};
    ControlFlags decimalAdjust{false, true};   // "小数点位置の調整"
    ControlFlags zeroAdjust{false, true};      // "後ろゼロの削除"
    bool adjustHint = false;                   // "このボタンを押してください  ↑"
};

// The value of a text read as a number from its start up to the first
// character that cannot continue it (empty: 0), written as a number text:
// "0035.50x" gives "35.5", ".5" gives "0.5", "1.5.5" gives "1.5".
std::string LeadingNumberText(const std::string& text);

class LongDivisionPaperModel : public PaperModelOf<LongDivisionPaperView> {
public:
    using PaperModelOf<LongDivisionPaperView>::PaperModelOf;

    // The sheet is laid out afresh from the current question.
    void activate() override;

    void pressDigit(int digit);
    void pressPoint();
    void pressClearOne();     // "消す"
    void pressClearAll();     // "全て消す"
    void pressCopy();         // "答えをコピー"
    void pressDecimalAdjust();
    void pressZeroAdjust();

    void pressUp() override;
    void pressDown() override;
    void pressForward() override;   // one column left
    void pressBack() override;      // one column right
    void clickQuotientCell(int column);
    void clickRemainderBox();
    void clickWorkCell(int row, int column);   // rows 2 to 11

    // Digits and "." are the paper's keys; "." writes only while the point
    // button is enabled.
    bool typeCharacter(char c) override;

    const Decimal& workDividend() const { return workDividend_; }
    const Decimal& workDivisor() const { return workDivisor_; }

private:
    void clearAll();
    void showOperands();
    void moveCursor(int row, int column);
    void stepBack();

    Decimal workDividend_;
    Decimal workDivisor_;
};

}  // namespace tolvan
