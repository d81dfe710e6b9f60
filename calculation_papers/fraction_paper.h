#pragma once
// The fraction paper: the scratch sheet of the fraction drill. It shows the
// drill's question and five work rows, each either a row of up to three
// mixed numbers with operators between them or one fraction whose numerator
// and denominator are free text (2×5＋3×4 over 15); a last row takes the
// answer as whole number, denominator and numerator, which "答えをコピー"
// hands back to the drill. The paper never judges what is written.

#include <array>
#include <cstddef>
#include <string>

#include "calculation_papers/paper_model.h"
#include "drills/fraction_drill.h"

namespace tolvan {

inline constexpr int kFractionPaperWorkRows = 5;          // rows 1..5
inline constexpr int kFractionPaperAnswerRow = 6;
inline constexpr int kFractionPaperRowCells = 11;         // cells 0..10 of a several-fractions row
inline constexpr int kFractionPaperAnswerCells = 3;       // 0 whole, 1 denominator, 2 numerator
inline constexpr int kFractionPaperCellLimit = 3;         // characters in a cell
inline constexpr int kFractionPaperLineLimit = 20;        // a line takes digits while shorter than this
inline constexpr int kFractionPaperNumeratorLine = 1;
inline constexpr int kFractionPaperDenominatorLine = 0;
inline constexpr int kFractionPaperHelpContext = 353;

// Which of its two layouts a work row shows.
enum class RowLayout {
    SeveralFractions,    // eleven cells: whole, denominator, numerator, operator, ...
    CommonDenominator,   // one numerator line over one denominator line
};

// The cells of a several-fractions row, by their role.
inline constexpr bool IsFractionOperatorCell(int cell) { return cell == 3 || cell == 7; }

struct FractionPaperRowView {
    RowLayout layout = RowLayout::CommonDenominator;
    std::array<std::string, kFractionPaperRowCells> cells{};   // lbl_t_wk<row>_<cell>
    // By line number: [0] the denominator line, [1] the numerator line.
    std::array<std::string, 2> lines{};                // Lbl_s_wk<row>_<line>
    friend bool operator==(const FractionPaperRowView&, const FractionPaperRowView&) = default;
};

struct FractionPaperView {
    // The drill's question as the drill shows it.
    std::array<FractionOperandView, kFractionOperandCount> operands{};
    std::array<std::string, 2> operators{};
    std::array<FractionPaperRowView, kFractionPaperWorkRows> rows{};
    // [0] whole number, [1] denominator, [2] numerator (lbl_kotae0..2).
    std::array<std::string, kFractionPaperAnswerCells> answer{};

    int cursorRow = 1;                       // 1..5 work rows, 6 the answer row
    int cursorCell = 0;                      // in a several-fractions row or the answer row
    int cursorLine = kFractionPaperNumeratorLine;    // in a common-denominator row

    ControlFlags layoutButton{true, true};   // cmd_bun_shurui
    std::string layoutCaption;
    bool arrowsVisible = true;    // cmdForward (left) and cmdBack (right)
    bool clearVisible = false;    // "消す" and "全て消す"
    bool copyVisible = false;     // "答えをコピー"

    const FractionPaperRowView& row(int number) const { return rows[static_cast<std::size_t>(number - 1)]; }
    // Whether the cursor row shows cells (a several-fractions row or the
    // answer row) rather than lines.
    bool cursorInCells() const {
        return cursorRow == kFractionPaperAnswerRow || row(cursorRow).layout == RowLayout::SeveralFractions;
    }
};

class FractionPaperModel final : public PaperModelOf<FractionPaperView> {
public:
    FractionPaperModel(ProgramState& state, ScreenServices& services);

    // The drill's question is laid out afresh.
    void activate() override;

    void pressDigit(int digit);   // cmdnum0..9
    void pressPlus();             // cmdplus "＋"
    void pressMinus();            // cmdminus "－"
    void pressTimes();            // Cmdkakeru "×"
    // "0".."9", "+" and "-" act as their buttons; they are the paper's keys.
    bool typeCharacter(char c) override;

    void pressLayout();      // cmd_bun_shurui: the cursor row takes its other layout
    void pressPartClear();   // cmdpartclear "消す"
    void pressClear();       // cmdclear "全て消す"
    void pressCopy();        // cmdCopy "答えをコピー"

    void pressForward() override;   // cmdForward: one to the left
    void pressBack() override;      // cmdBack: one to the right
    void pressUp() override;
    void pressDown() override;

private:
    void copyQuestion();
    void clearAll();
    void showRowTools();
    FractionPaperRowView& rowAt(int number) { return view_.rows[static_cast<std::size_t>(number - 1)]; }
    // The text under the cursor: a cell, a line or an answer cell.
    std::string& cursorText();
    // Enters row `number` from above (on its numerator line) or from below
    // (on its denominator line); a several-fractions row keeps the cell.
    void enterRow(int number, bool fromAbove);
    void plusOrMinus(const char* cellText, const char* lineText, const char* sound);
};

}  // namespace tolvan
