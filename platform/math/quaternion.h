#pragma once
// Rotations as unit quaternions, in the engine's left-handed convention (+x right, +y up,
// +z forward): a positive angle about an axis turns clockwise when looking along the axis, so
// Euler(0, 90, 0) * forward = right. Angles are in degrees.
//
// - Euler(x, y, z) turns about z, then x, then y (world axes): q = qY * qX * qZ. So
//   Euler(pitch, yaw, 0) is a yaw about world up applied after a pitch about the local x axis.
// - eulerAngles() gives each angle in [0, 360); x is read in [0, 90] or [270, 360).
// - `==` is approximate and sign-sensitive like the engine: Dot(a, b) > 1 - 1e-6 (so q and -q,
//   the same rotation, compare unequal).
// - The default value is all zero (not a rotation); use Quaternion::identity.

#include <iosfwd>
#include <string>

#include "platform/math/vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

  static const Quaternion identity;

  [[nodiscard]] float operator[](int index) const;
  [[nodiscard]] float& operator[](int index);

  // Euler angles in degrees, each in [0, 360); Euler(eulerAngles()) is the same rotation.
  [[nodiscard]] Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& angles);
  // Unit length; a (nearly) zero quaternion gives identity.
  [[nodiscard]] Quaternion normalized() const;
  void Normalize() { *this = normalized(); }
  [[nodiscard]] static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
  // Angle in degrees, [0, 360], and unit axis of the rotation; identity gives 0 about +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // "(x, y, z, w)" with one decimal.
  [[nodiscard]] std::string ToString() const;

  // Construction.
  [[nodiscard]] static Quaternion Euler(float x, float y, float z);
  [[nodiscard]] static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  // Rotation by angle degrees about axis (any length); identity for a zero axis.
  [[nodiscard]] static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation whose forward (+z) is along `forward` and whose up (+y) is as close to `up` as
  // possible. A zero forward gives identity; an up parallel to forward gives the shortest turn
  // from +z onto forward.
  [[nodiscard]] static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  // The shortest rotation turning the direction of `from` onto that of `to`; identity when either
  // is zero; 180 degrees about an arbitrary perpendicular axis for opposite directions.
  [[nodiscard]] static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The inverse rotation (the conjugate over the squared norm); zero stays zero.
  [[nodiscard]] static Quaternion Inverse(const Quaternion& q);

  // Comparison and interpolation. Slerp and Lerp clamp t to [0, 1] and take the shortest path.
  [[nodiscard]] static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, 0..180; 0 when they compare equal.
  [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b);
  [[nodiscard]] static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  [[nodiscard]] static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend (faster than Slerp, uneven speed).
  [[nodiscard]] static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  [[nodiscard]] static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegreesDelta; never overshoots.
  [[nodiscard]] static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                                float maxDegreesDelta);

  // a * b applies b first, then a.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // The point or direction v rotated by q.
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Dot(a, b) > 1.0f - 1e-6f;
  }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

Vector3 operator*(const Quaternion& q, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
