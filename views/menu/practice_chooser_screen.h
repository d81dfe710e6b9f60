#pragma once
// The practice chooser screen: a page of thirteen tour positions, each row
// its number, its stage as a button and its city, with the page buttons and
// "戻る".

#include <array>

#include "printouts/pdf/printed_worksheets.h"
#include "menu/practice_chooser.h"
#include "ui/screen_view.h"

class QLabel;
class QPushButton;

namespace tolvan {

class PracticeChooserScreen : public ScreenViewOf<PracticeChooserModel> {
    Q_OBJECT
public:
    explicit PracticeChooserScreen(ScreenContext& context);

protected:
    void apply() override;

private:
    struct Row {
        QLabel* position = nullptr;     // lblMondai
        QLabel* mark = nullptr;         // lblMark: the stage's mark
        QPushButton* stage = nullptr;   // cmdMondai
        QLabel* city = nullptr;         // lbl_City
    };

    // Before the model, which prints through it.
    PrintedWorksheets worksheets_{this};
    std::array<Row, kChooserRows> rows_{};
};

}  // namespace tolvan
