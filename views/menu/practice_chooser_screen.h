#pragma once
// The practice chooser screen: a page of thirteen tour positions, each row
// its number, its stage as a button and its city, with the page buttons and
// "戻る".

#include <array>
#include <memory>

#include "printouts/pdf/printed_worksheets.h"
#include "menu/practice_chooser.h"
#include "ui/screen_view.h"

class QLabel;
class QPushButton;

namespace tolvan {

class PracticeChooserScreen : public ScreenView {
    Q_OBJECT
public:
    explicit PracticeChooserScreen(ScreenContext& context);

    PracticeChooserModel& model() { return *model_; }
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;
    // Reads the pupil's results for the marks.
    void activated() override;

protected:
    void apply() override;

private:
    template <class F>
    void onClick(const char* button, F&& event);

    struct Row {
        QLabel* position = nullptr;     // lblMondai
        QLabel* mark = nullptr;         // lblMark: the stage's mark
        QPushButton* stage = nullptr;   // cmdMondai
        QLabel* city = nullptr;         // lbl_City
    };

    // Before the model, which prints through it.
    PrintedWorksheets worksheets_{this};
    std::unique_ptr<PracticeChooserModel> model_;
    std::array<Row, kChooserRows> rows_{};
};

}  // namespace tolvan
