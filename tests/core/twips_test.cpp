#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "core/calculator.h"
#include "core/twips.h"
#include "support/fake_services.h"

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

TEST(Twips, ScreenIsCentredAtItsOneSize) {
    // A 1024 x 768 display at 15 twips a pixel.
    EXPECT_EQ(CentredScreenOrigin(1024 * 15, 768 * 15), (TwipPoint{(15360 - 9720) / 2, (11520 - 7320) / 2}));
}

TEST(Calculator, FoundAlongTheSearchPathInOrderOfPreference) {
    testing::TempFolder a, b;
    auto program = [](const std::string& folder, const char* name, bool executable) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), executable ? 0755 : 0644);
    };
    program(a.path(), "xcalc", true);
    program(b.path(), "kcalc", true);
    program(a.path(), "galculator", false);   // not executable: not a program
    const std::string path = a.path() + "::" + b.path();
    EXPECT_EQ(FindCalculatorIn(path, kCalculatorPrograms), "kcalc");
    EXPECT_EQ(FindCalculatorIn(a.path(), kCalculatorPrograms), "xcalc");
    EXPECT_EQ(FindCalculatorIn("", kCalculatorPrograms), "");
}

TEST(Calculator, ButtonStartsOnceThenBringsForward) {
    testing::FakeCalculator calculator;
    testing::ScriptedDialogs dialogs;
    PressCalculatorButton(calculator, dialogs);
    PressCalculatorButton(calculator, dialogs);
    EXPECT_EQ(calculator.started, 1);
    EXPECT_EQ(calculator.broughtForward, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(Calculator, NoneFoundOrNoneStartedTellsThePupil) {
    for (bool found : {false, true}) {
        testing::FakeCalculator calculator;
        testing::ScriptedDialogs dialogs;
        if (!found) calculator.program.clear();
        calculator.startWorks = false;
        PressCalculatorButton(calculator, dialogs);
        EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"このＰＣには電卓が導入されていません。"}));
    }
}

}  // namespace
}  // namespace tolvan
