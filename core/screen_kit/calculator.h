#pragma once
// The system calculator that the drills may offer: finding one, and the rule
// of the calculator button. The app supplies the launcher.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/state/interfaces.h"

namespace tolvan {

inline constexpr const char* kNoCalculatorMessage = "このＰＣには電卓が導入されていません。";

// Calculator programs looked for, in order of preference.
inline constexpr std::initializer_list<const char*> kCalculatorPrograms = {
    "galculator", "gnome-calculator", "kcalc", "mate-calc", "qalculate-gtk", "xcalc"};

// The file name (no folder) of the first calculator program found in the
// folders of `searchPath` (a PATH-style list), or empty text.
std::string FindCalculatorIn(std::string_view searchPath, std::initializer_list<const char*> programs);

// The calculator of this system, looked for along $PATH.
std::string FindCalculator();

// Starts, tracks and ends the one calculator the program opens.
class CalculatorLauncher {
public:
    virtual ~CalculatorLauncher() = default;
    // Whether the calculator started by the program is still running.
    virtual bool isOpen() = 0;
    // The calculator program of this system, or empty text (FindCalculator).
    virtual std::string find() = 0;
    // Brings its window to the front.
    virtual void bringForward() = 0;
    // Starts a program by its file name, without a shell; false on failure.
    virtual bool start(const std::string& program) = 0;
    // Ends the calculator if the program started one (the exit sequence).
    virtual void close() = 0;
};

// The calculator button: the open calculator comes forward; otherwise the
// system's calculator is started, or the pupil is told there is none.
void PressCalculatorButton(CalculatorLauncher& launcher, Dialogs& dialogs);

}  // namespace tolvan
