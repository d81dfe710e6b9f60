#pragma once
// The program's one sound switch: every screen plays through it, and it
// passes a sound on only while the sound is on (ProgramState::SoundOn).

#include <string>

#include "core/state/interfaces.h"
#include "core/state/program_state.h"

namespace tolvan {

class SoundSwitch : public Sounds {
public:
    SoundSwitch(Sounds& output, const ProgramState& state) : output_(output), state_(state) {}

    void play(const std::string& fileName) override {
        if (state_.SoundOn) output_.play(fileName);
    }

private:
    Sounds& output_;
    const ProgramState& state_;
};

}  // namespace tolvan
