#pragma once
// The outside world as a screen model sees it. The app builds one set for
// the run; tests build one of fakes.

#include <memory>

#include "core/screen_kit/calculator.h"
#include "core/screen_kit/navigation.h"
#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

// Fills question set.QuestionIndex for a stage (GenerateQuestion).
using QuestionGenerator = void (*)(QuestionSet& set, int stage, Random& random);

// Where a drill draws its questions from: each drill screen takes a fresh
// random source (the program's is seeded from the clock) and, unless a test
// stands in a generator of its own, the drill's own generator.
class QuestionSources {
public:
    virtual ~QuestionSources() = default;
    virtual std::unique_ptr<Random> freshRandom() = 0;
    // The generator in place of the drill's own; nullptr keeps the drill's.
    virtual QuestionGenerator generator() const { return nullptr; }
};

struct ScreenServices {
    Clock& clock;
    Sounds& sounds;
    Dialogs& dialogs;
    Navigator& navigator;
    CalculatorLauncher& calculator;
    ZoneClock& zones;
    QuestionSources& questions;
};

}  // namespace tolvan
