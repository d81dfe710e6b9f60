/*
 * Plays named wave files from folder_ by exact or case-blind name, through a WaveOutput made by a
 * sound module loaded on the first play. output() searches for the module at most once, guarded by
 * tried_, so a missing module costs one search and every later play is silent.
 */
#include "app/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/sound/wave_output.h"

namespace tolvan {

SoundPlayer::SoundPlayer(QString folder, QString moduleFolder)
    : folder_(std::move(folder)), moduleFolder_(std::move(moduleFolder)) {}

// The effects go before the module that made them.
SoundPlayer::~SoundPlayer() { output_.reset(); }

QString SoundPlayer::fileFor(const std::string& fileName) const {
    const QString name = QString::fromStdString(fileName);
    const QString exact = folder_ + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact)) return exact;
    // The folder is listed only when the exact path is missing; asked for "ok.wav", a file
    // "OK.WAV" is found here, and the first case-blind match in listing order wins.
    const QStringList loose = QDir(folder_).entryList(QDir::Files);
    for (const QString& entry : loose)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder_ + QLatin1Char('/') + entry;
    return {};
}

WaveOutput* SoundPlayer::output() {
    if (tried_) return output_.get();
    tried_ = true;
    // Beside the program in a build tree, in the module folder of the
    // install prefix, or with the sounds.
    const QString program = QCoreApplication::applicationDirPath();
    const QString beside = moduleFolder_.isEmpty() ? program : moduleFolder_;
    // Three candidate folders in turn; the first library that loads and exports the maker symbol
    // wins, and one that loads without it is unloaded before the next try.
    for (const QString& dir : {beside, program + QStringLiteral("/" TOLVAN_MODULE_FROM_PROGRAM), folder_}) {
        module_.setFileName(dir + QLatin1Char('/') + QLatin1String(kSoundModuleName));
        if (!module_.load()) continue;
        if (auto make = reinterpret_cast<MakeWaveOutput>(module_.resolve(kMakeWaveOutputSymbol))) {
            output_.reset(make());
            break;
        }
        module_.unload();
    }
    return output_.get();
}

bool SoundPlayer::loading() const { return output_ && output_->loading(); }

void SoundPlayer::play(const std::string& fileName) {
    const QString file = fileFor(fileName);
    if (file.isEmpty()) return;
    if (WaveOutput* out = output()) out->play(file);
}

}  // namespace tolvan
