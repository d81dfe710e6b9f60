#include "app/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tolvan {

SoundPlayer::SoundPlayer(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

QString SoundPlayer::fileFor(const std::string& fileName) const {
    const QString name = QString::fromStdString(fileName);
    const QString exact = folder_ + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact)) return exact;
    const QStringList loose = QDir(folder_).entryList(QDir::Files);
    for (const QString& entry : loose)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder_ + QLatin1Char('/') + entry;
    return {};
}

bool SoundPlayer::loading() const {
    for (const auto& [file, effect] : effects_)
        if (effect->status() == QSoundEffect::Loading) return true;
    return false;
}

void SoundPlayer::play(const std::string& fileName) {
    const QString file = fileFor(fileName);
    if (file.isEmpty()) return;
    QSoundEffect*& effect = effects_[file];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file));
    }
    if (playing_) playing_->stop();
    // play() on an effect still loading starts it once it is loaded.
    effect->play();
    playing_ = effect;
}

}  // namespace tolvan
