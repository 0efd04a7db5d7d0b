#pragma once
// The legacy Animation component: named clips with lengths, played one at a time, headless.
//
// - The scene adds the clips (AddClip); the first one added is the default `clip` unless the
//   scene names another. Nothing plays until a script calls Play.
// - Play(name) stops every other clip. A clip that is already playing keeps its time (a Play
//   repeated every frame does not hold it at its start); otherwise it starts at time 0.
//   CrossFade does the same at once (the fade length is not modelled).
// - A playing clip advances once per frame, after Update, by Time::deltaTime() * its speed while
//   the component is enabled on an active object. A non-looping clip stops and rewinds when its
//   time leaves [0, length]; a looping one keeps playing (its time keeps growing) until Stop.
// - A clip name the component lacks gives one warning line per (component, name): Play and
//   CrossFade return false, IsPlaying false, GetClipLength 0, and operator[] a detached state
//   whose changes go nowhere.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/object/component.h"

namespace engine {

// One clip of an Animation and its playback state.
struct AnimationState {
  std::string name;
  float length = 0;  // seconds
  float speed = 1;   // multiplies the time step
  float time = 0;    // seconds since the clip started
  bool loop = false;
  bool playing = false;

  [[nodiscard]] float normalizedTime() const noexcept { return length > 0 ? time / length : 0.0f; }
};

class Animation final : public Behaviour {
 public:
  ENGINE_COMPONENT(Animation)

  // Scene set-up. A second clip of the same name is a warning and keeps the first; a negative or
  // non-finite length is a warning and becomes 0.
  void AddClip(std::string name, float lengthSeconds, bool loop = false);

  // The default clip's name (what Play() plays).
  std::string clip;

  // Returns whether the clip exists (and now plays).
  bool Play();
  bool Play(std::string_view name);
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Stops and rewinds every clip, or one.
  void Stop();
  void Stop(std::string_view name);

  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  [[nodiscard]] bool isPlaying() const noexcept;
  [[nodiscard]] float GetClipLength(std::string_view name) const;
  [[nodiscard]] int GetClipCount() const noexcept { return static_cast<int>(states_.size()); }
  // The clip's state (speed, time, length), as scripts change a clip's speed.
  [[nodiscard]] AnimationState& operator[](std::string_view name);

  // Engine side: the animation service advances every running component once per frame.
  void Advance(float deltaTime);
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The clip's state; warns once and gives nullptr when it is missing.
  [[nodiscard]] const AnimationState* Find(std::string_view name) const;
  [[nodiscard]] AnimationState* Find(std::string_view name);
  static void Rewind(AnimationState& state);

  std::deque<AnimationState> states_;  // a deque keeps references from operator[] stable
  AnimationState detached_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
