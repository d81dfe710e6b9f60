#pragma once
// The audio side of the sound player, in a module of its own that the
// program loads when the first sound plays: Qt Multimedia and the audio
// libraries beneath it then cost neither start-up time nor memory on a
// screen that never sounds.

#include <QString>

namespace tolvan {

class WaveOutput {
public:
    virtual ~WaveOutput() = default;
    // Plays a wave file without waiting; a new sound cuts the one playing.
    virtual void play(const QString& file) = 0;
    // Whether a wave file is still being read in the background.
    virtual bool loading() const = 0;
};

// The module's one entry point.
using MakeWaveOutput = WaveOutput* (*)();
inline constexpr const char* kMakeWaveOutputSymbol = "tolvan_make_wave_output";
inline constexpr const char* kSoundModuleName = "tolvan5-sound";

}  // namespace tolvan
