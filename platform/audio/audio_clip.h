#pragma once
// Audio clips: named sound assets with a length, headless (no samples).
//
// Clips belong to no scene. The process-wide clip library owns them: AudioClip::Create makes a
// clip the first time a name is asked for and returns that same clip for the name afterwards,
// so a scene built again reuses its clips. Scenes and scripts hold clips as Ref<AudioClip>
// (script fields, AudioSource::clip, PlayOneShot arguments). Clips live until
// ResetAudioForTests; destroying one turns every Ref to it into none.

#include <string>
#include <string_view>

#include "platform/object/object.h"

namespace engine {

class AudioClip final : public Object {
  struct Key {};

 public:
  // The library's clip named `name`, made with `lengthSeconds` (>= 0; otherwise a warning and 0)
  // when it is new. Asking again with another length is a warning and keeps the first.
  static Ref<AudioClip> Create(std::string name, float lengthSeconds);

  AudioClip(Key, std::string name, float lengthSeconds);

  [[nodiscard]] std::string_view TypeName() const noexcept override { return "AudioClip"; }
  [[nodiscard]] std::string ToString() const override;

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  // Seconds at pitch 1.
  [[nodiscard]] float length() const noexcept { return length_; }

 private:
  std::string name_;
  float length_;
};

namespace detail {
// Frees every clip of the library (ResetAudioForTests).
void ClearAudioClips();
}  // namespace detail

}  // namespace engine
