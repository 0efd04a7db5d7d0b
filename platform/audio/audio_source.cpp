/*
 * Models playback as one main voice plus a list of one-shot voices whose positions move forward in
 * time. Play and PlayOneShot first ask CanPlay, then change the voices and record the call;
 * Advance moves the voices and drops the finished ones. A single pause flag holds them all.
 */
#include "platform/audio/audio_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/loop/time.h"
#include "platform/runtime/log.h"

namespace engine {

void AudioSource::set_volume(float value) noexcept {
  volume_ = value > 0 ? (value < 1 ? value : 1.0f) : 0.0f;
}

bool AudioSource::CanPlay(bool haveClip, Refusal missingClip) {
  Refusal refusal;
  std::string_view why;
  if (!isActiveAndEnabled()) {
    refusal = kDisabled;
    why = "cannot play a disabled audio source";
  } else if (!haveClip) {
    refusal = missingClip;
    why = missingClip == kNoClip ? "Play called without a clip" : "PlayOneShot called without a clip";
  } else {
    return true;
  }
  // Each kind of refusal has its own bit: after kDisabled (1) and kNoOneShotClip (4), warned_ is 5
  // and only kNoClip can still warn.
  if (!(warned_ & refusal)) {
    warned_ |= refusal;
    Debug::LogWarning(fmt::format("AudioSource on '{}': {}", name(), why));
  }
  return false;
}

void AudioSource::Record(AudioLogKind kind, const AudioClip* what, float volume) const {
  AudioLog::Record(
      AudioLogEntry{kind, name(), what ? what->name() : std::string(), volume, mute, Time::frameCount()});
}

void AudioSource::Play() {
  if (!CanPlay(static_cast<bool>(clip), kNoClip)) return;
  // Resumes only if the held main voice is still the assigned clip; after a change of clip, or
  // when only one-shots were paused, the clip starts from 0. Either way paused one-shots go on, as
  // they share the flag.
  if (paused_ && playing_ == clip) {
    paused_ = false;
  } else {
    paused_ = false;
    playing_ = clip;
    time_ = 0;
  }
  Record(AudioLogKind::Play, clip.Get(), volume_);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale) {
  if (!CanPlay(static_cast<bool>(oneShotClip), kNoOneShotClip)) return;
  oneShots_.push_back(Voice{oneShotClip, 0});
  Record(AudioLogKind::PlayOneShot, oneShotClip.Get(), volume_ * std::max(0.0f, volumeScale));
}

void AudioSource::Silence() {
  playing_ = nullptr;
  time_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::Stop() {
  Silence();
  Record(AudioLogKind::Stop, clip.Get(), volume_);
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const noexcept {
  return !paused_ && (static_cast<bool>(playing_) || !oneShots_.empty());
}

void AudioSource::set_time(float seconds) {
  // The main voice's own clip sets the limit, since `clip` may have been reassigned while it
  // plays.
  const AudioClip* c = playing_ ? playing_.Get() : clip.Get();
  const float length = c ? c->length() : 0.0f;
  time_ = seconds > 0 ? static_cast<double>(std::min(seconds, length)) : 0.0;  // NaN gives 0
}

void AudioSource::Advance(float unscaledDeltaTime) {
  if (paused_) return;
  const double step = static_cast<double>(unscaledDeltaTime) * static_cast<double>(std::fabs(pitch));
  if (playing_) {
    const double length = static_cast<double>(playing_->length());
    time_ += step;
    if (time_ >= length) {
      if (loop) {
        // Keeps the overshoot: in a looping 2 s clip, 1.9 plus a step of 0.3 wraps to 0.2. A zero
        // length is handled apart because fmod by zero gives NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0.0;
      } else {
        playing_ = nullptr;
        time_ = 0;
      }
    }
  } else {
    time_ = 0;  // the clip went away (destroyed) while playing
  }
  for (Voice& v : oneShots_) v.position += step;
  std::erase_if(oneShots_, [](const Voice& v) {
    return !v.clip || v.position >= static_cast<double>(v.clip->length());
  });
}

void AudioSource::OnEnable() {
  detail::RegisterAudioSource(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  detail::UnregisterAudioSource(*this);
  // Calls Silence rather than Stop, so that no Stop entry is logged.
  Silence();
}

}  // namespace engine
