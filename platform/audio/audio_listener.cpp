/*
 * Keeps the master volume and the pause switch in one process-wide state; the audio service reads
 * the switch each frame before it advances sources.
 */
#include "platform/audio/audio_listener.h"

namespace engine {
namespace {

struct ListenerState {
  float volume = 1;
  bool pause = false;
};

ListenerState& State() {
  static ListenerState state;
  return state;
}

}  // namespace

float AudioListener::volume() noexcept { return State().volume; }

void AudioListener::set_volume(float value) noexcept {
  State().volume = value > 0 ? (value < 1 ? value : 1.0f) : 0.0f;  // NaN gives 0
}

bool AudioListener::pause() noexcept { return State().pause; }

void AudioListener::set_pause(bool value) noexcept { State().pause = value; }

namespace detail {
// Assigning a fresh value restores both defaults in place.
void ResetAudioListener() noexcept { State() = ListenerState{}; }
}  // namespace detail

}  // namespace engine
