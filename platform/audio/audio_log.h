#pragma once
// The play log: every AudioSource Play, PlayOneShot and Stop call that took effect, in call
// order, for tests. It keeps the latest kCapacity entries. A play refused (no clip, disabled
// source) records nothing; the implicit stop of a source being disabled is not a call either.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioLogKind { Play, PlayOneShot, Stop };

[[nodiscard]] std::string_view AudioLogKindName(AudioLogKind kind) noexcept;

struct AudioLogEntry {
  AudioLogKind kind = AudioLogKind::Play;
  std::string objectName;  // the source's game object
  std::string clipName;    // "" when the source has no clip (a Stop)
  float volume = 1;        // the source's volume (times the volume scale of a one-shot)
  bool muted = false;      // the source's mute flag at the call: muted sources still play
  int frame = 0;           // Time::frameCount() of the call
};

struct AudioLog {
  static constexpr std::size_t kCapacity = 4096;

  [[nodiscard]] static std::vector<AudioLogEntry> Entries();
  static void Clear();
  // Engine side.
  static void Record(AudioLogEntry entry);
};

}  // namespace engine
