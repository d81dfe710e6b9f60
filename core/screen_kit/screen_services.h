#pragma once
// The outside world as a screen model sees it. The app builds one set for
// the run; tests build one of fakes.

#include "core/screen_kit/calculator.h"
#include "core/state/interfaces.h"

namespace tolvan {

struct ScreenServices {
    Clock& clock;
    Sounds& sounds;
    Dialogs& dialogs;
    Navigator& navigator;
    CalculatorLauncher& calculator;
    ZoneClock& zones;
};

}  // namespace tolvan
