#pragma once
// The column arithmetic paper's window: the squared sheet with the
// question's rows, the work rows and the answer row in its red frame, the
// keypad, the cursor and point arrows, all showing the paper's model.

#include <array>

#include "calculation_papers/column_paper.h"
#include "views/calculation_papers/paper_screen.h"

class QLabel;

namespace tolvan {

class ColumnPaperScreen : public PaperScreenOf<ColumnPaperModel> {
    Q_OBJECT
public:
    explicit ColumnPaperScreen(ScreenContext& context);

protected:
    void apply() override;
    // The point arrows' and the markers' pictures besides the cursor's.
    void loadPictures() override;

private:
    void placeAnswerRow(int row);
    void highlight(QLabel* cell, bool answerCell);

    std::array<std::array<QLabel*, kPaperOperandColumns + kPaperTrailingZeroCells>, 3> operands_{};
    std::array<std::array<QLabel*, kPaperOperandColumns>, 3> operandPoints_{};
    std::array<QLabel*, 2> operators_{};
    std::array<std::array<QLabel*, kPaperWorkColumns>, kPaperWorkRows> work_{};
    std::array<QLabel*, kPaperAnswerCells> answer_{};
    std::array<QLabel*, 8> answerPoints_{};
    std::array<QLabel*, 8> markers_{};
    QLabel* highlighted_ = nullptr;
    int placedAnswerRow_ = 0;
};

}  // namespace tolvan
