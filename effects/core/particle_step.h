#pragma once
// The particle step's stages, written once: the float work of each numbered step of the
// calculation pass (colour, target, size, motion, rotation, lifetime), for the pass's loop, the
// steady sweep's particle-by-particle path and its four-at-a-time path alike, so that the three
// cannot drift apart by a rounding. Value functions, always inlined: each loop keeps its own
// hoisted settings in registers and picks its own branches and stores around them (the sweep's
// as selects, and only where a value changed). The motion stages take a Vector3 or four lanes of
// floats alike.

#include <cstddef>

#include "effects/core/pass_evaluators.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace effects::step {

// Mathf::Clamp. `kSelects`: written as selects, for a loop that is to vectorise (the branches are
// the fewer instructions one particle at a time).
template <bool kSelects>
[[nodiscard, gnu::always_inline]] inline float Clamp(float value, float min, float max) {
  if constexpr (kSelects)
    return Select(value < min, min, Select(value > max, max, value));
  else
    return value < min ? min : (value > max ? max : value);
}

// 2. Colour: the share of its life a particle has lived, 0..1, for a positive lifetime.
template <bool kSelects>
[[nodiscard, gnu::always_inline]] inline float Age(float life, float lifetime) {
  return Clamp<kSelects>(life / lifetime, 0.0f, 1.0f);
}

// 2. Colour: the colour shown, after the fade.
[[nodiscard, gnu::always_inline]] inline engine::Color Faded(const engine::Color& base, float fade) {
  return base * fade;
}

// 3. Target: the source's rotation as a matrix, its entries worked out as the quaternion-vector
// product does, so that turning a vector by it gives that product's bits.
struct Turn {
  explicit Turn(engine::Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const float entries[9] = {1.0f - (yy + zz), xy - wz, xz + wy, xy + wz,         1.0f - (xx + zz),
                              yz - wx,          xz - wy, yz + wx, 1.0f - (xx + yy)};
    for (int k = 0; k < 9; ++k) m[k] = entries[k];
  }
  Turn() = default;

  // A local birth velocity turned into the source's frame.
  [[nodiscard, gnu::always_inline]] engine::Vector3 operator()(engine::Vector3 l) const {
    return {m[0] * l.x + m[1] * l.y + m[2] * l.z, m[3] * l.x + m[4] * l.y + m[5] * l.z,
            m[6] * l.x + m[7] * l.y + m[8] * l.z};
  }

  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// 3. Target: a Transform source's point for a particle, at its origin plus the scatter.
template <class V>
[[nodiscard, gnu::always_inline]] inline V OriginTarget(V origin, V scatter) {
  return origin + scatter;
}

// 3. Target: how far the target moved since the last pass.
template <class V>
[[nodiscard, gnu::always_inline]] inline V TargetMotion(V target, V previous) {
  return target - previous;
}

// 7. Size: the particle's size at its age (`curve` 1 without a size curve).
[[nodiscard, gnu::always_inline]] inline float Sized(float size, float curve, float multiplier) {
  return size * curve * multiplier;
}

// 10. Motion: a newborn's velocity with its share of the source's motion.
[[nodiscard, gnu::always_inline]] inline engine::Vector3 Inherited(engine::Vector3 v, engine::Vector3 target,
                                                                   engine::Vector3 previousTarget,
                                                                   float factor) {
  return v + (target - previousTarget) * factor;
}

// 10. Motion: the velocity after gravity's pull over the step (`fall`: gravity times the step).
template <class V>
[[nodiscard, gnu::always_inline]] inline V Fallen(V v, V fall) {
  return v - fall;
}

// 10. Motion: a velocity the integration and the speed limit see (one not exactly zero).
[[nodiscard, gnu::always_inline]] inline bool Moves(engine::Vector3 v) {
  return v.x != 0 || v.y != 0 || v.z != 0;
}

// 10. Motion: the integration over the step, then the share of the target's motion followed.
template <class V, class S>
[[nodiscard, gnu::always_inline]] inline V Moved(V position, V v, S step) {
  return position + v * step;
}
template <class V, class S>
[[nodiscard, gnu::always_inline]] inline V Followed(V position, V targetVelocity, S share) {
  return position + targetVelocity * share;
}

// 11. Rotation: turned on at its speed over the step.
[[nodiscard, gnu::always_inline]] inline float Turned(float rotation, float speed, float step) {
  return rotation + speed * step;
}

// 13. Lifetime: the time lived in the current life, for a positive lifetime, and what the record
// shows as remaining.
[[nodiscard, gnu::always_inline]] inline float Lived(float time, float birth, float lifetime) {
  return (time - birth) / lifetime * lifetime;
}
template <bool kSelects>
[[nodiscard, gnu::always_inline]] inline float Remaining(float lived, float lifetime) {
  return Clamp<kSelects>(lifetime - lived, 0.1f, lifetime);
}

}  // namespace effects::step
