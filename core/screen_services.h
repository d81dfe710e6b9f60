#pragma once
// The outside world as a screen model sees it. The app builds one set for
// the run; tests build one of fakes.

#include "core/calculator.h"
#include "core/interfaces.h"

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
