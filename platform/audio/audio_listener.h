#pragma once
// The audio listener: the ears of the scene (usually on the main camera) and the global audio
// switches. Headless it hears nothing; its statics are what scripts set and tests read.

#include "platform/object/component.h"

namespace engine {

class AudioListener final : public Behaviour {
 public:
  ENGINE_COMPONENT(AudioListener)

  // Master volume, clamped to [0, 1] on set (NaN gives 0). Default 1.
  [[nodiscard]] static float volume() noexcept;
  static void set_volume(float value) noexcept;
  // While paused no source advances its play position (isPlaying holds). Default false.
  [[nodiscard]] static bool pause() noexcept;
  static void set_pause(bool value) noexcept;
};

namespace detail {
void ResetAudioListener() noexcept;
}  // namespace detail

}  // namespace engine
