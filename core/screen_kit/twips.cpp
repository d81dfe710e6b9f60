/*
 * Converts twips to pixels and scales fonts for the display's density. A density that is zero,
 * negative or NaN falls back to 15 twips per pixel.
 */
#include "core/screen_kit/twips.h"

#include <cmath>

namespace tolvan {

int TwipsPerPixel(double dotsPerInch) {
    if (!(dotsPerInch > 0)) return 15;
    const int t = static_cast<int>(std::floor(kTwipsPerInch / dotsPerInch));
    return t < 1 ? 1 : t;
}

int TwipsToPixels(int twips, int twipsPerPixel) {
    if (twipsPerPixel < 1) twipsPerPixel = 1;
    const int half = twipsPerPixel / 2;
    // Rounds half away from zero: at 15 twips per pixel, 22 twips gives (22+7)/15 = 1, and -22
    // gives -1.
    return twips >= 0 ? (twips + half) / twipsPerPixel : -((-twips + half) / twipsPerPixel);
}

int NormalisedFontSize(int designedSize, int twipsPerPixel) {
    const int size = designedSize * twipsPerPixel / 15;
    return size < 1 ? 1 : size;
}

}  // namespace tolvan
