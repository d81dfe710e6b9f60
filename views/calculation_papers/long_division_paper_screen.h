#pragma once
// The long-division paper's window: the sheet of cells in the written form
// of long division, the keypad, the cursor arrows and the two adjustment
// buttons, all showing the paper's model.

#include <QString>

#include <array>

#include "calculation_papers/long_division_paper.h"
#include "views/calculation_papers/paper_screen.h"

class QLabel;

namespace tolvan {

class LongDivisionPaperScreen : public PaperScreenOf<LongDivisionPaperModel> {
    Q_OBJECT
public:
    explicit LongDivisionPaperScreen(ScreenContext& context);

    // The control name of the cell at a row (1 to 13) and column (0 to 7).
    static QString cellName(int row, int column);

protected:
    void apply() override;

private:
    std::array<std::array<QLabel*, kPaperColumns>, kPaperRows + 1> cells_{};
    std::array<QLabel*, kPaperColumns> quotientPoints_{};
    std::array<QLabel*, kPaperColumns> dividend_{};
    std::array<QLabel*, kPaperColumns> dividendPoints_{};
    std::array<QWidget*, kSubtractionLines> lines_{};
    QLabel* remainder_ = nullptr;
    QLabel* divisor_ = nullptr;
};

}  // namespace tolvan
