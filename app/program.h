#pragma once
// The running program's pieces: the Qt services behind the logic's
// interfaces, the navigator with every screen that exists, and the options
// that open a screen directly.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calculator_launcher.h"
#include "app/help_viewer.h"
#include "app/qt_services.h"
#include "app/screen_navigator.h"
#include "app/sound_player.h"

namespace tolvan {

// Makers of every screen built so far; anything else shows the stand-in
// menu until its screen exists.
void RegisterScreens(ScreenNavigator& navigator);

// The Qt services of one run, wired to the program state.
class ProgramServices {
public:
    explicit ProgramServices(ProgramState& state);

    ScreenNavigator navigator;
    SystemClock clock;
    MessageDialogs dialogs;
    SoundPlayer sounds;
    ProcessCalculator calculator;
    HelpViewer help;
    ScreenServices services;
    ScreenContext context;
};

// "--practice STAGE --player N": opens the drill of a stage for a player
// in practice mode, as the practice chooser does.
struct PracticeOption {
    int stage = 0;
    int player = 0;
};

// Reads the options after the program name; an error text when they are
// not understood (empty for no options).
std::optional<PracticeOption> ParsePracticeOption(const std::vector<std::string>& args, std::string& error);

// Sets the program state for the practice of a stage; an error text when
// the player is not registered.
bool StartPractice(ProgramState& state, const PracticeOption& option, std::string& error);

}  // namespace tolvan
