#pragma once
// Animation curves: keyframes of time and value with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys and held at the end values outside the key range.
//
// - Keys are kept sorted by time. A curve without keys evaluates to 0, one key to its value.
// - Between keys k0 and k1 with s = (t - t0) / (t1 - t0) and d = t1 - t0:
//     v = h00(s) v0 + h10(s) d k0.outTangent + h01(s) v1 + h11(s) d k1.inTangent
//   with the Hermite basis h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2,
//   h11 = s^3 - s^2. An infinite tangent on either side makes the segment a step holding v0.
// - A NaN time evaluates to NaN.
// A value type: copying a curve copies its keys.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key (value per second)
  float outTangent = 0;  // slope leaving the key

  constexpr Keyframe() = default;
  constexpr Keyframe(float atTime, float atValue) : time(atTime), value(atValue) {}
  constexpr Keyframe(float atTime, float atValue, float tangentIn, float tangentOut)
      : time(atTime), value(atValue), inTangent(tangentIn), outTangent(tangentOut) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Inline, as particle passes call it for every particle.
  [[nodiscard]] float Evaluate(float time) const;

  // Inserts a key in time order and returns its index; -1 (and no change) when a key already
  // sits at that time or the time is not finite. The (time, value) form gives the key smooth tangents: the
  // slope between its neighbours (one-sided at the ends, flat when it is alone).
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  // Replaces key `index` (keeping the order) and returns its new index; -1 (and no change) when
  // another key sits at the new time or it is not finite. Throws IndexOutOfRangeError for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Throws IndexOutOfRangeError for a bad index.
  void RemoveKey(int index);

  [[nodiscard]] const std::vector<Keyframe>& keys() const noexcept { return keys_; }
  // Replaces every key; they are sorted by time (keys with equal times keep their order). Keys
  // without a finite time are dropped with a warning.
  void set_keys(std::vector<Keyframe> keys);
  [[nodiscard]] int length() const noexcept { return static_cast<int>(keys_.size()); }
  // Throws IndexOutOfRangeError for a bad index.
  [[nodiscard]] const Keyframe& operator[](int index) const;

  // A straight line from (t0, v0) to (t1, v1): both tangents are its slope (0 when t0 == t1).
  [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                             float valueEnd);
  // From (t0, v0) to (t1, v1) with flat tangents: a smooth start and stop.
  [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                float valueEnd);
  // The value from t0 to t1, flat.
  [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The cubic Hermite segment at s (0 to 1 over a segment of length d) from v0, leaving with
  // tangent out0, to v1, arriving with tangent in1; every evaluation of a segment uses it, so
  // the float operations and their order are one.
  [[nodiscard, gnu::always_inline]] static float HermiteAt(float s, float d, float v0, float out0, float v1,
                                                           float in1) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * v0 + h10 * d * out0 + h01 * v1 + h11 * d * in1;
  }

 private:
  [[nodiscard]] static float Hermite(const Keyframe& k0, const Keyframe& k1, float t);
  void CheckIndex(int index) const;
  std::vector<Keyframe> keys_;
};

inline float AnimationCurve::Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  const float d = k1.time - k0.time;
  if (!(d > 0)) return k0.value;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  return HermiteAt((t - k0.time) / d, d, k0.value, k0.outTangent, k1.value, k1.inTangent);
}

// Curves hold a few keys, so a forward scan finds the segment faster than a binary search.
inline float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
  const Keyframe* const first = keys_.data();
  const Keyframe* const last = first + keys_.size() - 1;
  if (time <= first->time) return first->value;
  if (time >= last->time) return last->value;
  const Keyframe* next = first + 1;
  while (next->time <= time) ++next;  // the first key after `time`; stops at `last` at the latest
  return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
