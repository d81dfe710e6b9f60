#pragma once
// The fraction paper's window: the drill's question at the top left, five
// work rows of boxed cells or of two long lines, the answer row, and the
// keys, the arrows and the buttons at the left. Digits, "+" and "-" on the
// keyboard act as their buttons.

#include <QPushButton>

#include <array>
#include <memory>

#include "calculation_papers/fraction_paper.h"
#include "ui/screen_view.h"

class QFrame;
class QLabel;

namespace tolvan {

class FractionPaperScreen : public ScreenView {
    Q_OBJECT
public:
    explicit FractionPaperScreen(ScreenContext& context);

    FractionPaperModel& model() { return *model_; }
    void activated() override;
    void pixelRatioChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A key the paper takes itself: an arrow, a digit, "+" or "-".
    bool paperKey(QKeyEvent* event);
    // Loads the arrows' pictures at the display's present ratio.
    void loadPictures();
    void apply() override;
    template <class F>
    void onClick(const char* button, F&& event);
    void buildSheet();
    // Marks a cell or a line as the cursor's (or not), restyling it only
    // when that changes.
    static void markCursor(QLabel* label, bool cursor);

    struct Row {
        std::array<QLabel*, kFractionPaperRowCells> cells{};
        std::array<QFrame*, 3> shortBars{};
        std::array<QLabel*, 2> lines{};   // [0] denominator, [1] numerator
        QFrame* longBar = nullptr;
    };
    std::unique_ptr<FractionPaperModel> model_;
    std::array<Row, kFractionPaperWorkRows> rows_{};
    std::array<QLabel*, kFractionPaperAnswerCells> answer_{};
};

template <class F>
void FractionPaperScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

}  // namespace tolvan
