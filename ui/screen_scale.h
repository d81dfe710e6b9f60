#pragma once
// The one place where twips become pixels: every screen is laid out in
// twips, and this scale turns them into pixels of the display and sets the
// size of the screen font.

#include <QFont>

namespace tolvan {

class ScreenScale {
public:
    // 15 twips per pixel: 96 dots per inch.
    ScreenScale() = default;
    explicit ScreenScale(int twipsPerPixel);
    // The scale of the primary display (its logical dots per inch).
    static ScreenScale ofPrimaryScreen();

    int twipsPerPixel() const { return twipsPerPixel_; }
    // A length in twips in whole pixels, rounded to nearest.
    int px(int twips) const;
    // The screen font ("ＭＳ ゴシック", mapped to the installed Japanese
    // gothic font) at a designed point size, normalised for this display.
    QFont screenFont(int designedPointSize, bool bold = false) const;

private:
    int twipsPerPixel_ = 15;
};

// Maps the screen font to the installed Japanese gothic font; once, before
// the first screen.
void InstallScreenFont();

}  // namespace tolvan
