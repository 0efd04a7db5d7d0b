/*
 * Plays named clips as plain timers: a clip here is a time, a speed and a playing flag, and no
 * pose is computed. Play, Stop and the queries look names up through Find, Play rewinds the other
 * clips before starting its own, and Advance moves the playing ones on. Enabling and disabling the
 * component registers and unregisters it for that per-frame call.
 */
#include "platform/animation/animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/animation_service.h"
#include "platform/runtime/log.h"

namespace engine {

void Animation::AddClip(std::string name, float lengthSeconds, bool loop) {
  for (const AnimationState& s : states_)
    if (s.name == name) {
      Debug::LogWarning(fmt::format("Animation on '{}': clip '{}' already exists", this->name(), name));
      return;
    }
  // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
  // and needs isfinite.
  if (!(lengthSeconds >= 0) || !std::isfinite(lengthSeconds)) {
    Debug::LogWarning(fmt::format("Animation on '{}': clip '{}' has length {}; using 0", this->name(), name,
                                  lengthSeconds));
    lengthSeconds = 0;
  }
  // Has to come before the move below, which leaves name with unspecified contents.
  if (clip.empty()) clip = name;
  AnimationState s;
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.loop = loop;
  states_.push_back(std::move(s));
}

const AnimationState* Animation::Find(std::string_view name) const {
  for (const AnimationState& s : states_)
    if (s.name == name) return &s;
  // insert reports true the first time a name is missed, so a script asking every frame logs one
  // line.
  if (warned_.insert(std::string(name)).second)
    Debug::LogWarning(fmt::format("Animation on '{}': clip '{}' does not exist", this->name(), name));
  return nullptr;
}

AnimationState* Animation::Find(std::string_view name) {
  return const_cast<AnimationState*>(std::as_const(*this).Find(name));
}

void Animation::Rewind(AnimationState& state) {
  state.playing = false;
  state.time = 0;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name);
  if (!target) return false;
  for (AnimationState& s : states_)
    if (&s != target) Rewind(s);
  if (!target->playing) {
    target->playing = true;
    target->time = 0;
  }
  return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/) { return Play(name); }

void Animation::Stop() {
  for (AnimationState& s : states_) Rewind(s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) Rewind(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->playing;
}

bool Animation::isPlaying() const noexcept {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

float Animation::GetClipLength(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s ? s->length : 0.0f;
}

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = Find(name)) return *s;
  // Cleared on each miss, so a speed written for one missing name does not show up under the next;
  // references from earlier misses refer to this same object.
  detached_ = AnimationState{};
  detached_.name = std::string(name);
  return detached_;
}

void Animation::Advance(float deltaTime) {
  for (AnimationState& s : states_) {
    if (!s.playing) continue;
    s.time += deltaTime * s.speed;
    // Reaching the length exactly already ends the clip. With speed -1, a clip started at 0 drops
    // below 0 on its first step and stops there.
    if (!s.loop && (s.time >= s.length || s.time < 0)) Rewind(s);
  }
}

void Animation::OnEnable() { detail::RegisterAnimation(*this); }
void Animation::OnDisable() { detail::UnregisterAnimation(*this); }

}  // namespace engine
