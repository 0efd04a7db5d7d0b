#pragma once
// Two-, three- and four-component float vectors in the engine's conventions: +x right, +y up,
// +z forward (left-handed). Angles are in degrees except where a name says radians.
//
// - `==` is approximate: the squared length of the difference is below kVectorEqualitySqr.
// - `normalized()` of a vector not longer than kNormalizeEpsilon is the zero vector.
// - Every Lerp and Slerp clamps t to [0, 1] unless named Unclamped.
// - Vector2 <-> Vector3 convert implicitly (z = 0 / z dropped), as do Vector3 <-> Vector4
//   (w = 0 / w dropped). Mixed operands (a Vector2 plus a Vector3) are ambiguous on purpose:
//   convert one side.
// - Indexing outside the components throws IndexOutOfRangeError.

#include <iosfwd>
#include <limits>
#include <string>

namespace engine {

// Squared distance below which two vectors compare equal: (1e-5)^2 in float.
inline constexpr float kVectorEqualitySqr = 9.9999994e-11f;
// Length at or below which normalising gives the zero vector.
inline constexpr float kNormalizeEpsilon = 1e-5f;

struct Vector3;
struct Vector4;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}
  constexpr Vector2(const Vector3& v);  // implicit; drops z

  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;

  [[nodiscard]] float operator[](int index) const;
  [[nodiscard]] float& operator[](int index);

  [[nodiscard]] float magnitude() const;
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] Vector2 normalized() const;
  void Normalize() { *this = normalized(); }
  // Multiplies each component by the matching one of scale.
  void Scale(const Vector2& scale) { x *= scale.x, y *= scale.y; }
  // "(x, y)" with one decimal.
  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] static constexpr float Dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
  }
  [[nodiscard]] static float Distance(const Vector2& a, const Vector2& b);
  [[nodiscard]] static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  [[nodiscard]] static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  // Moves current toward target by at most maxDistanceDelta; never overshoots.
  [[nodiscard]] static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                                           float maxDistanceDelta);
  [[nodiscard]] static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  [[nodiscard]] static float Angle(const Vector2& from, const Vector2& to);
  // Angle in degrees, positive when `to` is counter-clockwise of `from`.
  [[nodiscard]] static float SignedAngle(const Vector2& from, const Vector2& to);
  // v - 2 * Dot(normal, v) * normal (normal not normalised).
  [[nodiscard]] static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
  // The vector rotated 90 degrees counter-clockwise.
  [[nodiscard]] static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  [[nodiscard]] static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  [[nodiscard]] static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  [[nodiscard]] static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // Critically damped spring, as Mathf::SmoothDamp, on the vector as a whole.
  [[nodiscard]] static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                                          Vector2& currentVelocity, float smoothTime, float maxSpeed,
                                          float deltaTime);

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
  // Component-wise product and quotient.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(const Vector2& v, float d) { return {v.x * d, v.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& v) { return {v.x * d, v.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& v, float d) { return {v.x / d, v.y / d}; }
  constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
  constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < kVectorEqualitySqr;
  }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  constexpr Vector3(float vx, float vy) : x(vx), y(vy) {}
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}  // implicit; z = 0
  constexpr Vector3(const Vector4& v);                     // implicit; drops w

  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;
  static const Vector3 positiveInfinity;
  static const Vector3 negativeInfinity;

  [[nodiscard]] float operator[](int index) const;
  [[nodiscard]] float& operator[](int index);

  [[nodiscard]] float magnitude() const;
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  [[nodiscard]] static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  void Scale(const Vector3& scale) { x *= scale.x, y *= scale.y, z *= scale.z; }
  // "(x, y, z)" with one decimal.
  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  [[nodiscard]] static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static float Distance(const Vector3& a, const Vector3& b);
  [[nodiscard]] static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  [[nodiscard]] static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Spherical interpolation of a and b as vectors from the origin: the direction turns by t times
  // the angle between them (in their common plane), the length goes linearly from |a| to |b|.
  // When either is (nearly) zero it is the linear Lerp; antiparallel vectors turn about an
  // arbitrary perpendicular axis.
  [[nodiscard]] static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  [[nodiscard]] static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Moves current toward target by at most maxDistanceDelta; never overshoots.
  [[nodiscard]] static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                                           float maxDistanceDelta);
  // Turns current toward target by at most maxRadiansDelta (radians) and changes its length by at
  // most maxMagnitudeDelta; never overshoots. A negative angle turns away, up to the opposite
  // direction.
  [[nodiscard]] static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                             float maxRadiansDelta, float maxMagnitudeDelta);
  [[nodiscard]] static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  [[nodiscard]] static float Angle(const Vector3& from, const Vector3& to);
  // Angle with the sign of Dot(axis, Cross(from, to)); Mathf::Sign, so a zero triple product is +.
  [[nodiscard]] static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // v - 2 * Dot(normal, v) * normal (normal not normalised).
  [[nodiscard]] static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  // v shortened to maxLength when longer.
  [[nodiscard]] static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // Projection onto the line of onNormal (any length); zero when onNormal is zero.
  [[nodiscard]] static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  [[nodiscard]] static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  [[nodiscard]] static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  [[nodiscard]] static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // Critically damped spring, as Mathf::SmoothDamp, on the vector as a whole.
  [[nodiscard]] static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                                          Vector3& currentVelocity, float smoothTime, float maxSpeed,
                                          float deltaTime);

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(const Vector3& v, float d) { return {v.x * d, v.y * d, v.z * d}; }
  friend constexpr Vector3 operator*(float d, const Vector3& v) { return {v.x * d, v.y * d, v.z * d}; }
  friend constexpr Vector3 operator/(const Vector3& v, float d) { return {v.x / d, v.y / d, v.z / d}; }
  constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
  constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < kVectorEqualitySqr;
  }
};

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}
  constexpr Vector4(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // implicit; w = 0

  static const Vector4 zero;
  static const Vector4 one;

  [[nodiscard]] float operator[](int index) const;
  [[nodiscard]] float& operator[](int index);

  [[nodiscard]] float magnitude() const;
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  [[nodiscard]] Vector4 normalized() const;
  void Normalize() { *this = normalized(); }
  void Scale(const Vector4& scale) { x *= scale.x, y *= scale.y, z *= scale.z, w *= scale.w; }
  // "(x, y, z, w)" with one decimal.
  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  [[nodiscard]] static float Distance(const Vector4& a, const Vector4& b);
  [[nodiscard]] static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  [[nodiscard]] static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
  [[nodiscard]] static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                                           float maxDistanceDelta);
  [[nodiscard]] static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  [[nodiscard]] static Vector4 Project(const Vector4& v, const Vector4& onNormal);
  [[nodiscard]] static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  [[nodiscard]] static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vector4 operator*(const Vector4& v, float d) {
    return {v.x * d, v.y * d, v.z * d, v.w * d};
  }
  friend constexpr Vector4 operator*(float d, const Vector4& v) {
    return {v.x * d, v.y * d, v.z * d, v.w * d};
  }
  friend constexpr Vector4 operator/(const Vector4& v, float d) {
    return {v.x / d, v.y / d, v.z / d, v.w / d};
  }
  constexpr Vector4& operator+=(const Vector4& v) { return *this = *this + v; }
  constexpr Vector4& operator-=(const Vector4& v) { return *this = *this - v; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < kVectorEqualitySqr;
  }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

namespace detail {
// A unit vector perpendicular to the unit vector v (the axis for half turns).
[[nodiscard]] Vector3 AnyPerpendicular(const Vector3& v);
}  // namespace detail

// Stream output as ToString (test failure messages).
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
