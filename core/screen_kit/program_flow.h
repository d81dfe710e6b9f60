#pragma once
// The program's own comings and goings that no screen owns: the practice
// shortcut of the command line and the exit sequence.

#include <optional>
#include <string>
#include <vector>

#include "core/screen_kit/navigation.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_services.h"

namespace tolvan {

// "--practice STAGE --player N": the drill of a stage for a registered
// player, in practice mode, as the practice chooser opens it.
struct PracticeOption {
    int stage = 0;
    int player = 0;
};

// Reads the options after the program name; nothing and an empty error for
// no options, nothing and an error text when they are not understood.
std::optional<PracticeOption> ParsePracticeOption(const std::vector<std::string>& args, std::string& error);

// "--fullscreen": the game starts full screen. Takes the option out of the
// options wherever it stands (it goes with any other) and tells whether it
// was there.
bool TakeFullScreenOption(std::vector<std::string>& args);

// The request of the drill that practises a stage: the practice chooser and
// the command line open a practice through this one door. The stage travels
// in the request; the program state is left as it is. Nothing for a number
// outside the catalogue (an order file that names no stage there).
std::optional<DrillRequest> PracticeDrill(int stage);

// Makes the option's player the current one and returns the drill to open;
// nothing and an error text when the player is not registered.
std::optional<DrillRequest> StartPractice(ProgramState& state, const PracticeOption& option, std::string& error);

// "終わり" and the menu's close control: closes a calculator the program
// started and writes the player table, showing the numbered message when it
// cannot. Returns the program's exit status (0, or 1 after a file error).
int RunExitSequence(ProgramState& state, ScreenServices& services);

// The end after a file error has been shown: closes a calculator the program
// started and saves nothing. Returns the exit status, 1.
int RunAbortSequence(ScreenServices& services);

}  // namespace tolvan
