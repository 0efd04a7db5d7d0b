/*
 * Builds and edits the sorted key list that the header's inline evaluation scans. The constructors
 * that take keys and the static factories end in set_keys, which drops non-finite times and sorts,
 * while single edits go through AddKey, which inserts in place. Both routes keep keys_ ordered by
 * finite times, and Evaluate relies on that order to pick a segment.
 */
#include "platform/animation/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  return dt != 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  // The index is taken before the insert, which invalidates the iterator. With keys at 0, 1 and 2,
  // a key at 1.5 gets index 2.
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
  const int i = AddKey(Keyframe{time, value});
  if (i < 0) return i;
  const std::size_t u = static_cast<std::size_t>(i);
  float tangent = 0;
  if (keys_.size() > 1) {
    // At an end the key stands in for its missing neighbour, which makes the slope one-sided.
    // Between (0, 0) and (2, 4) a new key gets tangent 2, whatever its own value.
    const Keyframe& before = u > 0 ? keys_[u - 1] : keys_[u];
    const Keyframe& after = u + 1 < keys_.size() ? keys_[u + 1] : keys_[u];
    tangent = Slope(before, after);
  }
  keys_[u].inTangent = keys_[u].outTangent = tangent;
  return i;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  CheckIndex(index);
  if (!std::isfinite(key.time)) return -1;
  // Whatever could make AddKey refuse is checked before the erase, so a failed move loses no key.
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (static_cast<int>(i) != index && keys_[i].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  CheckIndex(index);
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  // NaN compares false with everything, so it must go before the sort, whose ordering it would
  // break.
  const auto dropped = std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
  if (dropped > 0)
    Debug::LogWarning(fmt::format("AnimationCurve: dropped {} keys without a finite time", dropped));
  std::stable_sort(keys.begin(), keys.end(), EarlierThan);
  keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
  CheckIndex(index);
  return keys_[static_cast<std::size_t>(index)];
}

void AnimationCurve::CheckIndex(int index) const {
  if (index < 0 || index >= length())
    throw IndexOutOfRangeError(fmt::format("curve key {} is outside the {} keys", index, length()));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const Keyframe a{timeStart, valueStart};
  const Keyframe b{timeEnd, valueEnd};
  const float slope = Slope(a, b);
  return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope},
                        Keyframe{timeEnd, valueEnd, slope, slope}};
}

// The tangents stay at their default of 0. From 0 to 10, a quarter of the way gives 1.5625 instead
// of 2.5.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

}  // namespace engine
