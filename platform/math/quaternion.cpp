/*
 * Builds rotations from Euler angles, an axis and angle, or directions, reads them back, applies
 * them to vectors and blends between them. The components are plain floats that can drift from
 * unit length, so the angle readers and the blends pass through normalized(), which also turns a
 * zero quaternion into identity. Rotating a vector, Angle and the Slerp weights take unit length
 * for granted. Nothing here holds state. LookRotation goes through an orthonormal basis and
 * FromBasis, while RotateTowards combines Angle with SlerpUnclamped.
 */
#include "platform/math/quaternion.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Below this cosine of the x angle, eulerAngles treats the rotation as gimbal-locked (x at +-90
// degrees) and folds z into y. Chosen where the error of either reading is about equal.
constexpr float kGimbalCos = 5e-4f;

// Quaternions blended as 4-vectors (interpolation internals; not rotations in between).
Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Degrees wrapped into [0, 360) (never 360 through rounding, never -0).
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added, which would break the
  // half-open range.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped + 0.0f;
}

// The quaternion of an orthonormal rotation matrix given by its columns (Shepperd's method).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  // The trace equals 4w^2 - 1 for a rotation, so a positive trace means |w| is over one half.
  // Otherwise the largest diagonal entry picks the largest of x, y and z. In each branch s is four
  // times the chosen component, which keeps the divisor well away from zero. A half turn about +y
  // has diagonal (-1, 1, -1): the trace is -1, the y branch gives s = 4 and the result is (0, 1,
  // 0, 0).
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

float Quaternion::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeError(fmt::format("Invalid Quaternion index {}", index));
  }
}

// Writing through the reference changes one component and does not restore unit length; call
// Normalize() after such edits.
float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeError(fmt::format("Invalid Quaternion index {}", index));
  }
}

// Multiplies v by the rotation matrix written out from q, which is cheaper than two quaternion
// products. q must have unit length, because the 1 - (...) diagonal holds only then. For a 90
// degree yaw, yy and wy are both 1, so (0, 0, 1) becomes (1, 0, 0).
Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Vector3 Quaternion::eulerAngles() const {
  // With R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y),
  // (m10, m11) = cos x (sin z, cos z).
  const Quaternion q = normalized();
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float cosX = std::sqrt(m02 * m02 + m22 * m22);
  // atan2 stays accurate near +-90 degrees and accepts an m12 that rounding has pushed slightly
  // past 1, where asin would give NaN.
  float pitch = std::atan2(-m12, cosX);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (cosX > kGimbalCos) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // x = +-90: only y -+ z is defined; read it all as y.
    pitch = std::copysign(Mathf::PI * 0.5f, -m12);
    // With cos x at zero, m02, m22, m10 and m11 all vanish, so the heading comes from the first
    // column instead and roll stays 0. Euler(90, 30, 10) reads back as (90, 20, 0), the same
    // rotation.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    yaw = std::atan2(-m20, m00);
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
          WrapDegrees(roll * Mathf::Rad2Deg)};
}

// The angles read back may differ from those set, since x is folded into its range: setting (100,
// 0, 0) reads as about (80, 180, 180).
void Quaternion::set_eulerAngles(const Vector3& angles) { *this = Euler(angles); }

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < Mathf::Epsilon) return identity;
  return {x / length, y / length, z / length, w / length};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = normalized();
  // Rounding can leave |w| just above 1, which would make both acos and the square root below NaN.
  const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - cosHalf * cosHalf);
  // s is the sine of the half angle. Near 0 or 360 degrees it vanishes and the axis is undefined,
  // so +x stands in.
  axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

std::string Quaternion::ToString() const {
  return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", x, y, z, w);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f;
  const float hy = y * Mathf::Deg2Rad * 0.5f;
  const float hz = z * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first, so reordering this product changes the rotation whenever more
  // than one angle is non-zero.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 unit = axis.normalized();
  // normalized() returns exact zero for a vector too short to have a direction, so comparing with
  // 0 is enough.
  if (unit.sqrMagnitude() == 0.0f) return identity;
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  // up x forward gives right in this left-handed frame: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). The
  // length is divided out below because `up` need be neither unit nor perpendicular to f. A zero
  // `up` also takes the fallback.
  Vector3 right = Vector3::Cross(up, f);
  const float rightLength = right.magnitude();
  if (rightLength <= 1e-6f) return FromToRotation(Vector3::forward, f);
  right /= rightLength;
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both approach zero, leaving nothing to
  // normalise. A half turn has w = cos 90 = 0, so the unit axis itself fills x, y and z.
  if (d < -0.999999f) {
    const Vector3 axis = detail::AnyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (a x b, 1 + a.b) normalised turns by the angle between a and b.
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float norm = Dot(q, q);
  if (norm == 0.0f) return q;
  // Dividing by the squared norm makes q * Inverse(q) identity for other lengths too: (0, 0, 0, 2)
  // gives w = 2 / 4 = 0.5.
  return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as the same rotation, and the cap keeps rounding from
  // taking acos out of its domain.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // The dot product is the cosine of half the turn, hence the factor 2. The cut-off makes turns
  // under about 0.16 degrees exactly 0, which RotateTowards tests for.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float d = Dot(a, b);
  Quaternion target = b;
  // A negative dot means b lies on the far side of the 4D sphere; its negation is the same
  // rotation reached by the shorter arc.
  if (d < 0.0f) {
    d = -d;
    target = Scaled(b, -1.0f);
  }
  // Nearly the same rotation: sin(angle) is too small to divide by, and a blend is exact enough.
  if (d > 0.9995f) return Sum(a, Scaled(Sum(target, Scaled(a, -1.0f)), t)).normalized();
  const float angle = std::acos(d);
  const float s = std::sin(angle);
  // Past the check above, s is at least about 0.03, so the division is well-behaved. The weights
  // are 1 and 0 at t = 0, and 0 and 1 at t = 1.
  const float weightA = std::sin((1.0f - t) * angle) / s;
  const float weightB = std::sin(t * angle) / s;
  return Sum(Scaled(a, weightA), Scaled(target, weightB)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // b and -b are the same rotation; blending toward the nearer one keeps the path short and
  // avoids a zero sum.
  const Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Sum(Scaled(a, 1.0f - t), Scaled(target, t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Returning here also prevents a division by zero below.
  if (angle == 0.0f) return to;
  // A 90 degree gap with a limit of 30 gives t = 1/3. The cap at 1 stops at `to`, while a negative
  // limit gives a negative t and turns away from it.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace engine
