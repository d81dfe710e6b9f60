// The sound module: wave files played through Qt Multimedia's sound effects.

#include "app/sound/wave_output.h"

#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

namespace tolvan {
namespace {

class SoundEffectOutput : public WaveOutput {
public:
    void play(const QString& file) override {
        std::unique_ptr<QSoundEffect>& effect = effects_[file];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(file));
        }
        if (playing_) playing_->stop();
        // play() on an effect still loading starts it once it is loaded.
        effect->play();
        playing_ = effect.get();
    }

    bool loading() const override {
        for (const auto& [file, effect] : effects_)
            if (effect->status() == QSoundEffect::Loading) return true;
        return false;
    }

private:
    // Made on first use: a machine without an audio device still loads them.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* playing_ = nullptr;
};

}  // namespace
}  // namespace tolvan

extern "C" __attribute__((visibility("default"))) tolvan::WaveOutput* tolvan_make_wave_output() {
    return new tolvan::SoundEffectOutput;
}
