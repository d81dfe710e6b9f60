#pragma once
// The arrow buttons of the calculation papers and their pictures: the
// cursor's four arrows every paper has, and the setting of their icons,
// done when a paper is made and again when the display's pixel ratio
// changes.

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

}  // namespace tolvan
