#pragma once
// The fraction paper's window: the drill's question at the top left, five
// work rows of boxed cells or of two long lines, the answer row, and the
// keys, the arrows and the buttons at the left. Digits, "+" and "-" on the
// keyboard act as their buttons.

#include <array>

#include "calculation_papers/fraction_paper.h"
#include "views/calculation_papers/paper_screen.h"

class QLabel;

namespace tolvan {

class FractionPaperScreen : public PaperScreenOf<FractionPaperModel> {
    Q_OBJECT
public:
    explicit FractionPaperScreen(ScreenContext& context);

protected:
    void apply() override;

private:
    // Marks a cell or a line as the cursor's (or not), restyling it only
    // when that changes.
    static void markCursor(QLabel* label, bool cursor);

    struct Row {
        std::array<QLabel*, kFractionPaperRowCells> cells{};
        std::array<QWidget*, 3> shortBars{};
        std::array<QLabel*, 2> lines{};   // [0] denominator, [1] numerator
        QWidget* longBar = nullptr;
    };
    std::array<Row, kFractionPaperWorkRows> rows_{};
    std::array<QLabel*, kFractionPaperAnswerCells> answer_{};
};

}  // namespace tolvan
