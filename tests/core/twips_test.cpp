/*
 * Checks the screen-unit conversions: 96, 120 and 144 dpi give 15, 12 and 10 twips per pixel, with
 * at least 1 and 15 for 0 dpi; font sizes shrink toward 1 (12 at 12 gives 9), and twips divide
 * down to pixels.
 */
#include <gtest/gtest.h>

#include "core/screen_kit/twips.h"

namespace tolvan {
namespace {

TEST(Twips, TwipsPerPixelAndFontSizes) {
    EXPECT_EQ(TwipsPerPixel(96), 15);
    EXPECT_EQ(TwipsPerPixel(120), 12);
    EXPECT_EQ(TwipsPerPixel(144), 10);
    EXPECT_EQ(TwipsPerPixel(3000), 1);
    EXPECT_EQ(TwipsPerPixel(0), 15);
    EXPECT_EQ(NormalisedFontSize(12, 15), 12);
    EXPECT_EQ(NormalisedFontSize(12, 12), 9);
    EXPECT_EQ(NormalisedFontSize(15, 12), 12);
    EXPECT_EQ(NormalisedFontSize(1, 10), 1);
    EXPECT_EQ(TwipsToPixels(9720, 15), 648);
    EXPECT_EQ(TwipsToPixels(7320, 15), 488);
    EXPECT_EQ(TwipsToPixels(735, 15), 49);
    EXPECT_EQ(TwipsToPixels(9720, 12), 810);
}

}  // namespace
}  // namespace tolvan
