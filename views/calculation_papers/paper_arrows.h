#pragma once
// The arrow buttons of the calculation papers and their pictures: the
// cursor's four arrows every paper has, and the setting of their icons,
// done when a paper is made and again when the display's pixel ratio
// changes.

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

#include <span>

#include "ui/pictures.h"
#include "ui/screen_layout.h"

namespace tolvan {

struct ArrowPicture {
    const char* button;
    Picture picture;
};

// What a screen reader calls the cursor's arrows, the same on every paper.
inline constexpr const char* kArrowUpName = "上へ動かす";
inline constexpr const char* kArrowDownName = "下へ動かす";
inline constexpr const char* kArrowLeftName = "左へ動かす";
inline constexpr const char* kArrowRightName = "右へ動かす";

// cmdForward moves the cursor left, cmdBack right.
inline constexpr ArrowPicture kCursorArrows[] = {{"cmdUp", Picture::PaperArrowUp},
                                                 {"cmdDown", Picture::PaperArrowDown},
                                                 {"cmdForward", Picture::PaperArrowLeft},
                                                 {"cmdBack", Picture::PaperArrowRight}};

// Each button's icon: its picture at the button's icon size.
inline void ShowArrowPictures(const ScreenLayout& layout, const QString& programFolder,
                              std::span<const ArrowPicture> arrows) {
    for (const ArrowPicture& arrow : arrows) {
        QPushButton* button = layout.button(arrow.button);
        button->setIcon(LoadPicture(programFolder, arrow.picture, button->iconSize()));
    }
}

// The cursor keys press the paper's arrow buttons: up, down, left
// (cmdForward) and right (cmdBack). True for a cursor key, which is the
// paper's even when its button is hidden or disabled and moves nothing.
inline bool PressArrowForKey(const ScreenLayout& layout, int key) {
    const char* name = nullptr;
    switch (key) {
    case Qt::Key_Up: name = "cmdUp"; break;
    case Qt::Key_Down: name = "cmdDown"; break;
    case Qt::Key_Left: name = "cmdForward"; break;
    case Qt::Key_Right: name = "cmdBack"; break;
    default: return false;
    }
    QPushButton* button = layout.button(name);
    if (button->isVisible() && button->isEnabled()) button->click();
    return true;
}

}  // namespace tolvan
