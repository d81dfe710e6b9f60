#pragma once
// What every screen shares: its size in twips, the conversion of twips to
// pixels of this display, and the font-size rule of the controls marked for
// the screen font.

namespace tolvan {

// Every screen is this size, whatever size it was laid out at.
inline constexpr int kScreenWidthTwips = 9720;
inline constexpr int kScreenHeightTwips = 7320;
inline constexpr int kTwipsPerInch = 1440;

// The font every marked control is set to; the app maps it to an installed
// Japanese gothic font.
inline constexpr const char* kScreenFontName = "ＭＳ ゴシック";

// Twips per pixel as a whole number: 15 at 96 dots per inch, 12 at 120.
// Never below 1, so very dense displays still get a usable scale.
int TwipsPerPixel(double dotsPerInch);

// A length in twips in whole pixels, rounded to nearest.
int TwipsToPixels(int twips, int twipsPerPixel);

// The size of a marked control's font: Int(designed × t / 15), so 12 points
// stay 12 at 96 dots per inch and become 9 at 120. Never below 1.
int NormalisedFontSize(int designedSize, int twipsPerPixel);

}  // namespace tolvan
