#pragma once
// The player of named sounds, in a module of its own (orvane2-sound) that the host loads
// at the first sound: Qt Multimedia costs the start of every run, and most runs play
// nothing.
#include <QString>
#include <functional>

namespace orvane::platform {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the file once it is loaded, without waiting. False when it is known not to play
  // (it did not decode before); `failed` runs if decoding fails later.
  virtual bool Play(const QString& file, std::function<void()> failed) = 0;
};

// The module's one entry point, by this name.
using MakeSoundPlayerFunction = SoundPlayer* (*)();
inline constexpr char kMakeSoundPlayer[] = "OrvaneMakeSoundPlayer";

}  // namespace orvane::platform
