/*
 * Finds a calculator program along a PATH-style list and drives the calculator button through an
 * injected launcher. FindCalculatorIn tries each program name across every folder before moving to
 * the next name, so preference order outranks folder order.
 */
#include "core/screen_kit/calculator.h"

#include <unistd.h>

#include <cstdlib>

namespace tolvan {

std::string FindCalculatorIn(std::string_view searchPath, std::initializer_list<const char*> programs) {
    for (const char* program : programs) {
        std::size_t from = 0;
        // Using <= lets a trailing ':' yield one last empty entry. After the final entry, from
        // becomes size + 1 and the loop ends.
        while (from <= searchPath.size()) {
            std::size_t to = searchPath.find(':', from);
            if (to == std::string_view::npos) to = searchPath.size();
            std::string folder(searchPath.substr(from, to - from));
            // An empty entry is not taken as the current folder: a calculator
            // is never started from wherever the program happens to run.
            if (!folder.empty()) {
                const std::string candidate = folder + "/" + program;
                // Only the bare program name is returned, never its folder.
                if (::access(candidate.c_str(), X_OK) == 0) return program;
            }
            from = to + 1;
        }
    }
    return {};
}

std::string FindCalculator() {
    const char* path = std::getenv("PATH");
    return FindCalculatorIn(path ? path : "", kCalculatorPrograms);
}

void PressCalculatorButton(CalculatorLauncher& launcher, Dialogs& dialogs) {
    if (launcher.isOpen()) {
        launcher.bringForward();
        return;
    }
    const std::string program = launcher.find();
    // A missing calculator and a failed start both end in the same message.
    if (program.empty() || !launcher.start(program)) {
        dialogs.inform(kNoCalculatorMessage);
    }
}

}  // namespace tolvan
