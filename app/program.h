#pragma once
// The running program's pieces: the Qt services behind the logic's
// interfaces, the navigator with every screen that exists, and the one
// window the screens are shown in.

#include "app/calculator_launcher.h"
#include "app/qt_services.h"
#include "app/screen_navigator.h"
#include "app/sound_player.h"
#include "core/screen_kit/sound_switch.h"
#include "drills/generators/random_sources.h"
#include "ui/help_viewer.h"

namespace tolvan {

// Makers of every screen of the program.
void RegisterScreens(ScreenNavigator& navigator);

// The Qt services of one run, wired to the program state.
class ProgramServices {
public:
    explicit ProgramServices(ProgramState& state, ScreenScale scale = ScreenScale::ofPrimaryScreen());

    ScreenNavigator navigator;
    SystemClock clock;
    MessageDialogs dialogs;
    SoundPlayer sounds;
    SoundSwitch soundSwitch;   // what the screens play through: silent while the sound is off
    ProcessCalculator calculator;
    SystemZoneClock zones;
    ClockSeededQuestions questions;
    HelpViewer help;
    ScreenServices services;
    ScreenContext context;
};

}  // namespace tolvan
