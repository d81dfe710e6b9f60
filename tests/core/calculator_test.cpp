// Finding the system calculator and the rule of the calculator button.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "core/screen_kit/calculator.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

// The test expects kcalc from the second folder over xcalc from the first, so the order of
// kCalculatorPrograms decides before the order of the folders does.
TEST(Calculator, FoundAlongTheSearchPathInOrderOfPreference) {
    testing::TempFolder a, b;
    auto program = [](const std::string& folder, const char* name, bool executable) {
        const std::string path = folder + "/" + name;
        // Each fake program is a one-line shell script, and only its mode bits decide whether it
        // counts as a program.
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), executable ? 0755 : 0644);
    };
    program(a.path(), "xcalc", true);
    program(b.path(), "kcalc", true);
    program(a.path(), "galculator", false);   // not executable: not a program
    // The doubled colon leaves an empty entry between the two folders, and the search still
    // reaches the second folder.
    const std::string path = a.path() + "::" + b.path();
    EXPECT_EQ(FindCalculatorIn(path, kCalculatorPrograms), "kcalc");
    EXPECT_EQ(FindCalculatorIn(a.path(), kCalculatorPrograms), "xcalc");
    EXPECT_EQ(FindCalculatorIn("", kCalculatorPrograms), "");
}

// The fake counts starts and bring-forwards: the first press starts the program, the second finds
// it running, and neither shows a dialog.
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
        // Clearing the program name gives the not-found case, and startWorks false makes the start
        // fail; both cases must show the same single message.
        if (!found) calculator.program.clear();
        calculator.startWorks = false;
        PressCalculatorButton(calculator, dialogs);
        EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"このＰＣには電卓が導入されていません。"}));
    }
}

}  // namespace
}  // namespace tolvan
