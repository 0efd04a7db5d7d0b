/*
 * Keeps a clip's timed property changes in order and applies them to scene objects. The setters
 * pack a flag, an alpha or a position into a key's Vector2 and pass it to Add, which keeps the
 * list sorted. KeysBetween relies on that order to pick the keys due in a span of play, and
 * ApplyClipKey carries out one key. The pointers KeysBetween returns lead into the clip's own
 * vector, so adding a key can invalidate them.
 */
#include "platform/animation/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

std::string_view PropertyName(ClipProperty property) noexcept {
  switch (property) {
    case ClipProperty::Active: return "active flag";
    case ClipProperty::AnchoredPosition: return "anchored position";
    case ClipProperty::Alpha: return "alpha";
    case ClipProperty::Interactable: return "interactable flag";
  }
  return "property";
}

// On a missing component this fills problem and returns null, so the caller skips its write and
// the text becomes ApplyClipKey's result.
template <class T>
T* Needed(GameObject& target, const ClipKey& key, std::string_view typeName, std::string& problem) {
  T* component = target.GetComponent<T>().Get();
  if (!component)
    problem = fmt::format("clip key for the {} of '{}' needs a {}", PropertyName(key.property), target.name,
                          typeName);
  return component;
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : Asset(std::move(clipName)), length_(lengthSeconds), loop_(looping) {
  // The length has to be positive, because KeysBetween divides by it and Add clamps key times to
  // it.
  if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
    Debug::LogWarning(fmt::format("Animation clip '{}' has length {}; using 1 s", name, lengthSeconds));
    length_ = 1;
  }
}

AnimationClip& AnimationClip::Add(ClipKey key) {
  // Clamped before the search so that the list is sorted by the stored time: in a 0.25 s clip, a
  // key given at 0.4 lands at 0.25.
  key.time = std::clamp(key.time, 0.0f, length_);
  // upper_bound gives the place after keys of equal time, which keeps them in the order added;
  // lower_bound would reverse them.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const ClipKey& k) { return t < k.time; });
  keys_.insert(at, std::move(key));
  return *this;
}

AnimationClip& AnimationClip::SetActive(float time, bool active, std::string path) {
  return Add(ClipKey{time, std::move(path), ClipProperty::Active, Vector2{active ? 1.0f : 0.0f, 0}});
}
AnimationClip& AnimationClip::SetAnchoredPosition(float time, const Vector2& position, std::string path) {
  return Add(ClipKey{time, std::move(path), ClipProperty::AnchoredPosition, position});
}
AnimationClip& AnimationClip::SetAlpha(float time, float alpha, std::string path) {
  return Add(ClipKey{time, std::move(path), ClipProperty::Alpha, Vector2{alpha, 0}});
}
AnimationClip& AnimationClip::SetInteractable(float time, bool interactable, std::string path) {
  return Add(
      ClipKey{time, std::move(path), ClipProperty::Interactable, Vector2{interactable ? 1.0f : 0.0f, 0}});
}

std::vector<const ClipKey*> AnimationClip::KeysBetween(double from, double to) const {
  std::vector<const ClipKey*> due;
  // A clip that does not loop holds after its last key (keys are sorted): all of them passed.
  if (!(to > from) || ActsOnNoKeyFrom(from)) return due;
  const double length = static_cast<double>(length_);
  // Cycle by cycle (one cycle for a clip that does not loop); a step longer than a cycle acts on
  // each key once per cycle it covers.
  const double lastCycle = loop_ ? std::floor(to / length) : 0;
  // Starts at the cycle that holds from, so a clip that has looped for long does not walk its
  // earlier cycles again. A negative from starts at cycle 0.
  for (double cycle = loop_ ? std::max(0.0, std::floor(from / length)) : 0; cycle <= lastCycle; ++cycle) {
    const double base = cycle * length;
    for (const ClipKey& key : keys_) {
      const double at = base + static_cast<double>(key.time);
      const bool reached = at <= to;
      // Drops keys an earlier span already covered. For a looping 1 s clip with keys at 0 and 0.5,
      // the span from 0.8 to 1.6 skips both in cycle 0 and returns both in cycle 1, at 1.0 and
      // 1.5.
      const bool passedBefore = from >= 0 && at <= from;
      if (reached && !passedBefore) due.push_back(&key);
    }
  }
  return due;
}

// The path is resolved on each call and nothing is cached, so a path that finds no object returns
// its reason before anything is changed.
std::string ApplyClipKey(GameObject& root, const ClipKey& key) {
  GameObject* target = &root;
  if (!key.path.empty()) {
    const Ref<Transform> found = root.transform().Find(key.path);
    if (!found)
      return fmt::format("clip key for the {} finds no object at '{}'", PropertyName(key.property), key.path);
    target = &found->gameObject();
  }
  std::string problem;
  switch (key.property) {
    case ClipProperty::Active: target->SetActive(key.value.x != 0); break;
    case ClipProperty::AnchoredPosition:
      if (auto* rect = Needed<RectTransform>(*target, key, "RectTransform", problem))
        rect->set_anchoredPosition(key.value);
      break;
    case ClipProperty::Alpha:
      if (auto* group = Needed<CanvasGroup>(*target, key, "CanvasGroup", problem))
        group->set_alpha(key.value.x);
      break;
    case ClipProperty::Interactable:
      if (auto* group = Needed<CanvasGroup>(*target, key, "CanvasGroup", problem))
        group->interactable = key.value.x != 0;
      break;
  }
  return problem;
}

}  // namespace engine
