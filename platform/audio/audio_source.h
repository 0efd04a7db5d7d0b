#pragma once
// The audio source: plays clips headless, keeping the play position and the play log.
//
// - Play() starts `clip` from the beginning (a paused source resumes instead). It plays for the
//   clip's length divided by |pitch| of unscaled time (audio ignores the time scale), or until
//   Stop when `loop` is set. Changing `clip` while playing takes effect at the next Play.
// - PlayOneShot(clip, scale) plays another voice over anything playing; it changes neither
//   `clip` nor the main voice, and Stop, Pause and disabling stop or pause it too.
// - isPlaying() is true while any voice plays and the source is not paused. Muting changes
//   nothing about playing: a muted source plays silently (and the log says it was muted).
// - playOnAwake (default true, as in the engine): every OnEnable with a clip plays it, so
//   enabling a source (or activating its object) starts its sound; disabling it stops every
//   voice. A source that must stay quiet until a script plays it needs playOnAwake = false.
// - Play and PlayOneShot on a source that is disabled or on an inactive object, Play without a
//   clip and PlayOneShot with none give one warning line per source and kind of refusal, and
//   play and record nothing. Play, PlayOneShot and Stop calls that take effect go to AudioLog.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/object/component.h"

namespace engine {

class AudioSource final : public Behaviour {
 public:
  ENGINE_COMPONENT(AudioSource)

  Ref<AudioClip> clip;
  float pitch = 1;  // playback rate; its magnitude multiplies the time step
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  // Clamped to [0, 1] on set (NaN gives 0). Default 1.
  [[nodiscard]] float volume() const noexcept { return volume_; }
  void set_volume(float value) noexcept;

  void Play();
  void PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale = 1);
  void Stop();
  // Holds every voice where it is; Play or UnPause resumes.
  void Pause();
  void UnPause();

  [[nodiscard]] bool isPlaying() const noexcept;
  // Play position of the main voice, seconds into the clip (0 when stopped).
  [[nodiscard]] float time() const noexcept { return static_cast<float>(time_); }
  // Clamped to [0, the clip's length].
  void set_time(float seconds);

  // Engine side: the audio service advances every running source once per frame by the
  // frame's unscaled time.
  void Advance(float unscaledDeltaTime);
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    Ref<AudioClip> clip;
    double position = 0;
  };
  enum Refusal : unsigned { kDisabled = 1, kNoClip = 2, kNoOneShotClip = 4 };

  // False (with one warning per kind) when the source cannot play now.
  bool CanPlay(bool haveClip, Refusal missingClip);
  void Record(AudioLogKind kind, const AudioClip* what, float volume) const;
  void Silence();

  float volume_ = 1;
  Ref<AudioClip> playing_;  // the main voice's clip while it plays
  double time_ = 0;
  bool paused_ = false;
  std::vector<Voice> oneShots_;
  unsigned warned_ = 0;
};

}  // namespace engine
