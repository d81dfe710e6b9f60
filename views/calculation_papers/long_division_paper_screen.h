#pragma once
// The long-division paper's window: the sheet of cells in the written form
// of long division, the keypad, the cursor arrows and the two adjustment
// buttons, all showing the paper's model.

#include <QString>

#include <array>
#include <memory>

#include "calculation_papers/long_division_paper.h"
#include "ui/screen_view.h"

class QFrame;
class QLabel;

namespace tolvan {

class LongDivisionPaperScreen : public ScreenView {
    Q_OBJECT
public:
    explicit LongDivisionPaperScreen(ScreenContext& context);

    LongDivisionPaperModel& model() { return *model_; }
    void activated() override;
    void pixelRatioChanged() override;

    // The control name of the cell at a row (1 to 13) and column (0 to 7).
    static QString cellName(int row, int column);

protected:
    void apply() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the arrows' pictures at the display's present ratio.
    void loadPictures();
    void buildSheet();
    QLabel* makeCell(const QString& name, int left, int top, int width, int height, int fontSize);
    QFrame* makeLine(const QString& name, int left, int top, int width, int height, const char* colour);
    template <class F>
    void onClick(const char* button, F&& event);

    std::unique_ptr<LongDivisionPaperModel> model_;
    std::array<std::array<QLabel*, kPaperColumns>, kPaperRows + 1> cells_{};
    std::array<QLabel*, kPaperColumns> quotientPoints_{};
    std::array<QLabel*, kPaperColumns> dividend_{};
    std::array<QLabel*, kPaperColumns> dividendPoints_{};
    std::array<QFrame*, kSubtractionLines> lines_{};
    QLabel* remainder_ = nullptr;
    QLabel* divisor_ = nullptr;
};

}  // namespace tolvan
