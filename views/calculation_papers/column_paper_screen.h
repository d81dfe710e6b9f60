#pragma once
// The column arithmetic paper's window: the squared sheet with the
// question's rows, the work rows and the answer row in its red frame, the
// keypad, the cursor and point arrows, all showing the paper's model.

#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calculation_papers/column_paper.h"
#include "ui/screen_view.h"

class QLabel;

namespace tolvan {

class ColumnPaperScreen : public ScreenView {
    Q_OBJECT
public:
    explicit ColumnPaperScreen(ScreenContext& context);

    ColumnPaperModel& model() { return *model_; }
    void activated() override;
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;
    void pixelRatioChanged() override;

protected:
    void apply() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the arrows' and the markers' pictures at the display's present
    // ratio.
    void loadPictures();
    void buildSheet();
    QLabel* addLabel(const std::string& name, ControlKind kind, int left, int top, int width, int height,
                     int fontSize, Qt::Alignment align);
    template <class F>
    void onClick(const char* button, F&& event);
    void placeAnswerRow(int row);
    void highlight(QLabel* cell, bool answerCell);
    bool typed(const QString& text);

    std::unique_ptr<ColumnPaperModel> model_;
    std::deque<std::string> names_;   // the generated controls' names, kept for the layout
    std::array<std::array<QLabel*, kPaperOperandColumns + kPaperTrailingZeroCells>, 3> operands_{};
    std::array<std::array<QLabel*, kPaperOperandColumns>, 3> operandPoints_{};
    std::array<QLabel*, 2> operators_{};
    std::array<std::array<QLabel*, kPaperWorkColumns>, kPaperWorkRows> work_{};
    std::array<QLabel*, kPaperAnswerCells> answer_{};
    std::array<QLabel*, 8> answerPoints_{};
    std::array<QLabel*, 8> markers_{};
    std::map<QObject*, std::function<void()>> cellClicks_;
    QLabel* highlighted_ = nullptr;
    int placedAnswerRow_ = 0;
};

}  // namespace tolvan
