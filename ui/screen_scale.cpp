#include "ui/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/twips.h"

namespace tolvan {

ScreenScale::ScreenScale(int twipsPerPixel) : twipsPerPixel_(twipsPerPixel < 1 ? 1 : twipsPerPixel) {}

ScreenScale ScreenScale::ofPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return ScreenScale(TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0));
}

int ScreenScale::px(int twips) const { return TwipsToPixels(twips, twipsPerPixel_); }

QFont ScreenScale::screenFont(int designedPointSize, bool bold) const {
    QFont font(QString::fromUtf8(kScreenFontName));
    font.setPointSize(NormalisedFontSize(designedPointSize, twipsPerPixel_));
    font.setBold(bold);
    return font;
}

void InstallScreenFont() {
    QFont::insertSubstitutions(QString::fromUtf8(kScreenFontName),
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
}

}  // namespace tolvan
