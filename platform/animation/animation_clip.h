#pragma once
// An animation clip of an animator state: a length, looping or not, and keys that set what the
// player sees and can press at given times into the clip.
//
//   auto out = AssetRef<AnimationClip>::Make("ButtonOut", 0.25f);
//   out->SetInteractable(0.0f, false).SetAlpha(0.25f, 0.0f).SetAnchoredPosition(0.25f, {0, -200});
//
// - A key acts on the animator's own object, or on the object at a child path under it (names
//   joined by '/', as Transform::Find reads them).
// - Keys are steps, not curves: a key takes effect when the clip's time reaches its time; a key at
//   time 0 takes effect as the state is entered. Keys at equal times act in the order added.
// - A looping clip's keys act again in every cycle; a clip that is not looping holds after its end.
// - Alpha and interactable need a CanvasGroup on the target, an anchored position a
//   RectTransform; a missing target or component is one warning per (animator, key) and no effect.

#include <string>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/asset.h"

namespace engine {

class GameObject;

enum class ClipProperty { Active, AnchoredPosition, Alpha, Interactable };

struct ClipKey {
  float time = 0;    // seconds into the clip
  std::string path;  // empty: the animator's object
  ClipProperty property = ClipProperty::Active;
  Vector2 value;  // x holds a flag (non-zero is true) or the alpha
};

class AnimationClip final : public Asset {
 public:
  ENGINE_ASSET(AnimationClip)

  // A non-positive or non-finite length is a warning and becomes 1 s.
  explicit AnimationClip(std::string clipName, float lengthSeconds = 1, bool looping = false);

  [[nodiscard]] float length() const noexcept { return length_; }
  [[nodiscard]] bool loop() const noexcept { return loop_; }
  [[nodiscard]] const std::vector<ClipKey>& keys() const noexcept { return keys_; }

  AnimationClip& SetActive(float time, bool active, std::string path = {});
  AnimationClip& SetAnchoredPosition(float time, const Vector2& position, std::string path = {});
  AnimationClip& SetAlpha(float time, float alpha, std::string path = {});
  AnimationClip& SetInteractable(float time, bool interactable, std::string path = {});

  // The keys whose times lie in (from, to] seconds of play (looping clips wrap), in play order;
  // `from` < 0 includes the keys at time 0.
  [[nodiscard]] std::vector<const ClipKey*> KeysBetween(double from, double to) const;
  // True when play onward from `from` seconds acts on no key: the clip has none, or it does not
  // loop and `from` is at or past its last one (KeysBetween gives none for any later time).
  [[nodiscard]] bool ActsOnNoKeyFrom(double from) const noexcept {
    return keys_.empty() || (!loop_ && from >= static_cast<double>(keys_.back().time));
  }

 private:
  AnimationClip& Add(ClipKey key);

  float length_;
  bool loop_;
  std::vector<ClipKey> keys_;  // sorted by time, stable
};

// Applies one key to the objects under `root`; gives the reason when it could not (a missing
// target or component), else an empty text.
[[nodiscard]] std::string ApplyClipKey(GameObject& root, const ClipKey& key);

}  // namespace engine
