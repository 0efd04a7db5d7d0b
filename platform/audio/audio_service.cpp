/*
 * Runs a per-frame tick that advances the enabled audio sources, using a process-wide registry
 * that sources join in OnEnable and leave in OnDisable. The tick walks a copy of the registry, so
 * the registry may change meanwhile.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/runtime/snapshot_buffers.h"

namespace engine {
namespace {

// Handles, not pointers: an entry whose source is gone reads as none and is skipped.
std::vector<Ref<AudioSource>>& Sources() {
  static std::vector<Ref<AudioSource>> list;
  return list;
}

void Tick() {
  // Returning here leaves the positions where they are; nothing is caught up later, as the next
  // tick adds just its own frame's time.
  if (AudioListener::pause()) return;
  const float dt = Time::unscaledDeltaTime();
  static SnapshotBuffers<Ref<AudioSource>> buffers;  // a source may start or stop sources
  const auto snapshot = buffers.Take();
  snapshot->assign(Sources().begin(), Sources().end());
  for (const Ref<AudioSource>& r : *snapshot)
    if (AudioSource* s = r.Get(); s && s->isActiveAndEnabled()) s->Advance(dt);
}

}  // namespace

void InstallAudio(Engine& engine) { engine.AddService(ServicePhase::FrameStart, "audio", Tick); }

void ResetAudioForTests() {
  Sources().clear();
  AudioLog::Clear();
  detail::ResetAudioListener();
  detail::ClearAudioClips();
}

namespace detail {

void RegisterAudioSource(AudioSource& source) {
  auto& list = Sources();
  const auto h = source.handle();
  // Registering twice keeps one entry; a second would advance the source twice per frame.
  if (std::none_of(list.begin(), list.end(), [h](const Ref<AudioSource>& r) { return r.handle() == h; }))
    list.emplace_back(source);
}

void UnregisterAudioSource(AudioSource& source) {
  const auto h = source.handle();
  // Also sweeps out entries whose source is gone.
  std::erase_if(Sources(), [h](const Ref<AudioSource>& r) { return r.handle() == h || !r; });
}

}  // namespace detail

}  // namespace engine
