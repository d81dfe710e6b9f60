#pragma once
// Starts the system calculator without a shell, keeps its process id so a
// second press brings it forward instead of starting another, and ends it
// in the exit sequence.

#include <sys/types.h>

#include "core/screen_kit/calculator.h"

namespace tolvan {

class ProcessCalculator : public CalculatorLauncher {
public:
    bool isOpen() override;
    std::string find() override { return FindCalculator(); }
    void bringForward() override;
    bool start(const std::string& program) override;
    void close() override;

private:
    pid_t pid_ = 0;
};

}  // namespace tolvan
