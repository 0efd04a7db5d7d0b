/*
 * Implements the length, interpolation, angle, projection and damping operations of the 2, 3 and 4
 * component vectors. Logic that does not depend on the number of components sits in templates, and
 * the members forward to them. Vector3 adds spherical motion, where Slerp and RotateTowards split
 * a vector into direction and length, turn the direction with TurnToward and change the length
 * separately. Vectors too short to have a direction normalise to zero, and callers test for that.
 * The one value carried between calls is the velocity that SmoothDamp updates through its
 * reference.
 */
#include "platform/math/vector.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Being noreturn lets the operator[] switches end in this call without a return value after it.
[[noreturn]] void ThrowBadIndex(const char* type, int index) {
  throw IndexOutOfRangeError(fmt::format("Invalid {} index {}", type, index));
}

// The unit vector `from` turned by `radians` toward the unit vector `to`, in their common plane
// (cosAngle = Dot(from, to)). Antiparallel vectors turn about an arbitrary perpendicular axis.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float cosAngle, float radians) {
  // Removing the part of `to` along `from` leaves a vector at right angles to `from`, whose length
  // is the sine of the angle between them.
  const Vector3 across = to - from * cosAngle;
  const float acrossLength = across.magnitude();
  Vector3 perpendicular;
  if (acrossLength > 1e-6f) {
    perpendicular = across / acrossLength;
  } else if (cosAngle > 0.0f) {
    // The directions coincide, so there is no plane to turn in and no turn to make.
    return from;
  } else {
    perpendicular = detail::AnyPerpendicular(from);
  }
  // `from` and `perpendicular` are orthogonal units, so the result is a unit too. Turning (1, 0,
  // 0) toward (0, 1, 0) by a quarter of pi gives about (0.707, 0.707, 0).
  return from * std::cos(radians) + perpendicular * std::sin(radians);
}

// 1 / (1 + x + 0.48 x^2 + 0.235 x^3): the Taylor approximation of e^-x used by SmoothDamp.
float DampingDecay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

// SmoothDamp for any vector type: as Mathf::SmoothDamp with the change clamped by length and the
// overshoot test done along the path.
template <typename V>
V SmoothDampVector(const V& current, V target, V& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = DampingDecay(omega * deltaTime);
  // `target` is moved below when the change is clamped, so the overshoot test needs the real one
  // kept here.
  const V originalTarget = target;
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float changeSqr = change.sqrMagnitude();
  // Limiting the distance limits the speed: the spring is made to see a target at most maxSpeed *
  // smoothTime away. An infinite maxSpeed makes the comparison false and leaves the change alone.
  if (changeSqr > maxChange * maxChange) change = change / std::sqrt(changeSqr) * maxChange;
  target = current - change;
  // This and the next two statements are the closed-form step of a critically damped spring, with
  // decay in place of e^(-omega * deltaTime). temp must be computed before velocity is
  // overwritten.
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // The dot product is positive when the output lies beyond the target as seen from `current`.
  // Going from 0 to 10 and landing on 10.2 gives 10 * 0.2 > 0, so the result snaps to 10, and the
  // velocity is cleared so that the next call does not carry on past it.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

// Steps along the straight line to the target without passing it. From (0, 0) to (3, 4) with a
// step of 2, the distance is 5 and the result is (1.2, 1.6). A negative step moves away from the
// target.
template <typename V>
V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float distanceSqr = toTarget.sqrMagnitude();
  // The zero test comes first because the direction below divides by the distance. The sign test
  // is needed because squaring would make a step of -10 look like one that reaches the target.
  if (distanceSqr == 0.0f ||
      (maxDistanceDelta >= 0.0f && distanceSqr <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(distanceSqr) * maxDistanceDelta;
}

// The zero result is exact, so callers can detect a missing direction by comparing the squared
// length with 0.
template <typename V>
V NormalizedVector(const V& v) {
  const float length = v.magnitude();
  return length > kNormalizeEpsilon ? v / length : V{};
}

}  // namespace

// ---- Vector2 ----

float Vector2::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: ThrowBadIndex("Vector2", index);
  }
}

// Returns a reference to the component, so v[1] = 2 writes y directly.
float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: ThrowBadIndex("Vector2", index);
  }
}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const { return NormalizedVector(*this); }
std::string Vector2::ToString() const { return fmt::format("({:.1f}, {:.1f})", x, y); }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
// t outside [0, 1] extrapolates along the line. At t = 1 the result can differ from b by rounding,
// because it is rebuilt as a + (b - a).
Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // One square root of the product replaces two separate lengths.
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The sign comes from the 2D cross product, so counter-clockwise is positive with x right and y
// up: (1, 0) to (0, 1) gives +90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// `normal` must have unit length, or the part removed is scaled wrongly. (1, -1) off the normal
// (0, 1) has dot product -1 and becomes (1, 1).
Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  // Comparing squares avoids a square root for vectors already within the limit. (3, 4) limited to
  // 2 becomes (1.2, 1.6).
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Vector3 ----

float Vector3::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: ThrowBadIndex("Vector3", index);
  }
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: ThrowBadIndex("Vector3", index);
  }
}

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const { return NormalizedVector(*this); }
std::string Vector3::ToString() const { return fmt::format("({:.1f}, {:.1f}, {:.1f})", x, y, z); }

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  // Without a direction on one side there is no arc to follow, so the blend is a straight line.
  if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 directionA = a / lengthA;
  const Vector3 directionB = b / lengthB;
  const float cosAngle = Mathf::Clamp(Dot(directionA, directionB), -1.0f, 1.0f);
  const Vector3 direction = TurnToward(directionA, directionB, cosAngle, std::acos(cosAngle) * t);
  // Length is blended apart from direction. Halfway from (1, 0, 0) to (0, 3, 0) the direction is
  // at 45 degrees and the length is 2, giving about (1.41, 1.41, 0).
  return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lengthCurrent = current.magnitude();
  const float lengthTarget = target.magnitude();
  // A near-zero vector cannot be turned, so only the length limit applies, used as a distance.
  if (lengthCurrent <= kNormalizeEpsilon || lengthTarget <= kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / lengthCurrent;
  const Vector3 to = target / lengthTarget;
  const float cosAngle = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // The upper bound stops the turn at the target. A negative delta turns away, and the lower bound
  // stops it where the result points exactly opposite the target.
  const float turn = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
  // A completed turn uses `to` itself, so the final direction carries no sine or cosine rounding.
  const Vector3 direction = turn == angle ? to : TurnToward(from, to, cosAngle, turn);
  return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The cross product is perpendicular to both vectors, and the sign tells whether it points to the
// same side as `axis`. From +z to +x about +y it is (0, 1, 0), so the angle is +90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

// Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0, 0) is
// (2, 0, 0) * 6 / 4 = (3, 0, 0). One too short to define a direction gives zero.
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float normalSqr = Dot(onNormal, onNormal);
  if (normalSqr < Mathf::Epsilon) return zero;
  return onNormal * Dot(v, onNormal) / normalSqr;
}

// Subtracts the part along the normal, so (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). With a
// normal too short for Project, v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Vector4 ----

float Vector4::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: ThrowBadIndex("Vector4", index);
  }
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: ThrowBadIndex("Vector4", index);
  }
}

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector4 Vector4::normalized() const { return NormalizedVector(*this); }
std::string Vector4::ToString() const { return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", x, y, z, w); }

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}

// Follows the Vector3 version, with w taking part in both dot products.
Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
  const float normalSqr = Dot(onNormal, onNormal);
  if (normalSqr < Mathf::Epsilon) return zero;
  return onNormal * Dot(v, onNormal) / normalSqr;
}

Vector3 detail::AnyPerpendicular(const Vector3& v) {
  // The helper axis must not be nearly parallel to v, or the cross product would vanish. For a
  // unit v, switching at 0.9 keeps its length above about 0.43. The +z direction gives (0, 1, 0).
  // TurnToward and Quaternion::FromToRotation both pass unit vectors.
  const Vector3 axis = Mathf::Abs(v.x) < 0.9f ? Vector3::right : Vector3::up;
  return Vector3::Cross(v, axis).normalized();
}

// Streams the ToString() text, so values are rounded to one decimal and cannot be read back
// exactly.
std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }
std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }
std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

}  // namespace engine
