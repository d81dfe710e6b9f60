#pragma once
// Wave files of the program folder played without waiting, through one
// player: a new sound cuts the one still playing. A missing file is silent,
// and so is a machine without an audio device or without the sound module.

#include <QLibrary>
#include <QString>

#include <memory>
#include <string>

#include "core/state/interfaces.h"

namespace tolvan {

class WaveOutput;

class SoundPlayer : public Sounds {
public:
    // `folder` holds the wave files; the sound module is looked for in
    // `moduleFolder` (by default beside the program) and then in `folder`.
    explicit SoundPlayer(QString folder, QString moduleFolder = {});
    ~SoundPlayer() override;

    void play(const std::string& fileName) override;

    // The file a name plays: the exact name, else one that differs only in
    // case (wave files named on a system that ignores case), else empty.
    QString fileFor(const std::string& fileName) const;

    // Whether a wave file is still being read in the background.
    bool loading() const;
    // Whether the sound module has been loaded (on the first sound).
    bool outputLoaded() const { return output_ != nullptr; }

private:
    WaveOutput* output();

    QString folder_;
    QString moduleFolder_;
    QLibrary module_;
    bool tried_ = false;
    std::unique_ptr<WaveOutput> output_;
};

}  // namespace tolvan
