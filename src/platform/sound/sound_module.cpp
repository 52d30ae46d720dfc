// orvane2-sound: named sounds through QSoundEffect, loaded by the host on first use.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

#include "platform/sound_player.h"

namespace orvane::platform {
namespace {

class EffectPlayer : public SoundPlayer {
 public:
  bool Play(const QString& file, std::function<void()> failed) override {
    // Without a device the effect "plays" in silence: an alarm must still be heard.
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    std::unique_ptr<QSoundEffect>& effect = effects_[file];
    if (!effect) {
      effect = std::make_unique<QSoundEffect>();
      // Loading runs in the background from the first play on: a file that turns out not
      // to decode reports it for that play.
      QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(),
                       [e = effect.get(), failed] {
                         if (e->status() == QSoundEffect::Error && failed) failed();
                       });
      effect->setSource(QUrl::fromLocalFile(file));
    }
    if (effect->status() == QSoundEffect::Error) return false;
    // Plays once loaded; never waited for (without an audio device it "plays" forever).
    effect->play();
    return true;
  }

 private:
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace
}  // namespace orvane::platform

extern "C" Q_DECL_EXPORT orvane::platform::SoundPlayer* OrvaneMakeSoundPlayer() {
  return new orvane::platform::EffectPlayer;
}
