#include "ui/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/screen_kit/twips.h"

namespace tolvan {

ScreenScale::ScreenScale(int twipsPerPixel) : twipsPerPixel_(twipsPerPixel < 1 ? 1 : twipsPerPixel) {}

ScreenScale ScreenScale::ofPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return ScreenScale(TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0));
}

int ScreenScale::px(int twips) const { return TwipsToPixels(twips, twipsPerPixel_); }

namespace {

// The installed Japanese gothic fonts that stand in for the screen font.
QStringList InstalledGothics() { return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")}; }

}  // namespace

QFont ScreenScale::screenFont(int designedPointSize, bool bold) const {
    // The installed fonts are named first: a family that is not installed
    // sends Qt asking fontconfig for fallbacks once for every script on the
    // screen, which costs the first screen milliseconds.
    QFont font;
    font.setFamilies(InstalledGothics() << QString::fromUtf8(kScreenFontName));
    font.setPointSize(NormalisedFontSize(designedPointSize, twipsPerPixel_));
    font.setBold(bold);
    // Unhinted: light hinting would run FreeType's auto-hinter over every
    // Japanese glyph, a tenth of the first screen's time, for a difference
    // the eye does not see at these sizes (and high-density displays draw
    // unhinted anyway).
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void InstallScreenFont() {
    QFont::insertSubstitutions(QString::fromUtf8(kScreenFontName), InstalledGothics());
}

}  // namespace tolvan
