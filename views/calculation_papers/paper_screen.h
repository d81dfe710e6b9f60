#pragma once
// The base of the three calculation papers' views. It does what every
// paper does: the cursor's four arrow buttons with their pictures, the
// cursor keys and the characters typed on the paper taken before any
// control sees them, clicks on the sheet's cells, "?", "元の画面に戻る"
// (Escape too), and the paper taking the focus as it comes to the front.
// A paper builds its layout, wires its own buttons, calls attach(), and
// ends with start().

#include <QSize>

#include <functional>
#include <map>
#include <string>

#include "calculation_papers/paper_model.h"
#include "ui/pictures.h"
#include "ui/screen_view.h"

class QKeyEvent;
class QLabel;

namespace tolvan {

// What a screen reader calls the cursor's arrows, the same on every paper.
inline constexpr const char* kArrowUpName = "上へ動かす";
inline constexpr const char* kArrowDownName = "下へ動かす";
inline constexpr const char* kArrowLeftName = "左へ動かす";
inline constexpr const char* kArrowRightName = "右へ動かす";

// The digit keys 7 8 9 / 4 5 6 / 1 2 3 / 0, made in that order, each named
// `name` and its digit: `lefts` are the keypad's columns, `tops` its rows.
void AddDigitKeys(LayoutRows& rows, const char* name, const int (&lefts)[3], const int (&tops)[4], int width,
                  int height, int fontSize);

class PaperScreen : public ScreenView {
    Q_OBJECT
public:
    PaperScreen(ScreenContext& context, const char* objectName);

    // The question is laid out afresh and the paper holds the focus.
    void activated() override;
    void pixelRatioChanged() override;

protected:
    // Where the papers have always differed.
    struct Habits {
        // An arrow's picture: its button less this margin.
        QSize arrowMargin;
        // The paper takes the focus before the question is laid out, not after.
        bool focusFirst = false;
        // Enter presses the button with the focus (the buttons stay auto-default).
        bool enterPressesButtons = false;
    };

    // Once the layout is built: the arrows, "?" and "元の画面に戻る" run
    // the model's events, the arrows get their pictures, and the paper sees
    // every key and every click on its cells before its controls do.
    void attach(PaperModel& model, const Habits& habits);
    // A click on a cell of the sheet (one built before attach()) runs `event`.
    void onCellClick(QWidget* cell, std::function<void()> event);

    // Loads the paper's pictures at the display's present ratio: the
    // arrows' here, a paper's own in its override, which calls this one.
    virtual void loadPictures();
    // A button's icon: the picture at the button's icon size.
    void showPicture(const char* button, Picture picture);
    QString programFolder() const;

    // The layout's control named `stem` and k (a generated row's).
    static std::string NumberedName(const char* stem, int k);
    QWidget* numbered(const char* stem, int k) const;
    QLabel* numberedLabel(const char* stem, int k) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A cursor key presses its arrow button; a character goes to the model.
    // True when the paper takes the key.
    bool paperKey(QKeyEvent* event);

    PaperModel* paper_ = nullptr;
    Habits habits_;
    std::map<QObject*, std::function<void()>> cellClicks_;
};

// A paper's view: PaperScreen owning its paper model.
template <class Model>
using PaperScreenOf = ScreenViewOf<Model, PaperScreen>;

}  // namespace tolvan
