#pragma once
// Wave files of the program folder played without waiting, through one
// player: a new sound cuts the one still playing. A missing file is silent,
// and so is a machine without an audio device.

#include <QObject>
#include <QString>

#include <map>
#include <string>

#include "core/interfaces.h"

class QSoundEffect;

namespace tolvan {

class SoundPlayer : public QObject, public Sounds {
public:
    explicit SoundPlayer(QString folder, QObject* parent = nullptr);

    void play(const std::string& fileName) override;

    // The file a name plays: the exact name, else one that differs only in
    // case (wave files named on a system that ignores case), else empty.
    QString fileFor(const std::string& fileName) const;

    // Whether a wave file is still being read in the background.
    bool loading() const;

private:
    QString folder_;
    // Loaded effects by file, made on first use: creating the first one
    // costs a few milliseconds, which the first screen should not wait for.
    std::map<QString, QSoundEffect*> effects_;
    QSoundEffect* playing_ = nullptr;
};

}  // namespace tolvan
