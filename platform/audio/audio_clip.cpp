#include "platform/audio/audio_clip.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/runtime/log.h"

namespace engine {
namespace {

// Never destroyed: clips unregister from the object table when freed, and at exit that table
// may already be gone.
std::vector<std::unique_ptr<AudioClip>>& Library() {
  static auto* clips = new std::vector<std::unique_ptr<AudioClip>>();
  return *clips;
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds) {}

Ref<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  if (!(lengthSeconds >= 0) || !std::isfinite(lengthSeconds)) {
    Debug::LogWarning(
        fmt::format("AudioClip '{}': length {} is not a duration; using 0", name, lengthSeconds));
    lengthSeconds = 0;
  }
  auto& clips = Library();
  for (const auto& c : clips) {
    // A destroyed clip no longer answers; a new one takes its name.
    if (c->name_ != name || detail::LookupObject(c->handle()) != c.get()) continue;
    if (c->length_ != lengthSeconds)
      Debug::LogWarning(fmt::format("AudioClip '{}' already exists with length {}; keeping it (asked for {})",
                                    name, c->length_, lengthSeconds));
    return Ref<AudioClip>(*c);
  }
  clips.push_back(std::make_unique<AudioClip>(Key{}, std::move(name), lengthSeconds));
  return Ref<AudioClip>(*clips.back());
}

std::string AudioClip::ToString() const { return fmt::format("{} (AudioClip)", name_); }

namespace detail {
void ClearAudioClips() { Library().clear(); }
}  // namespace detail

}  // namespace engine
