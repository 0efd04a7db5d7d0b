#pragma once
// 4x4 float matrices in the column-vector convention: M * p transforms p, and A * B applies B
// first. Element m(row, col); storage is column-major (index = col * 4 + row). The default value
// is the zero matrix, on purpose (callers rely on zero-initialised matrices); use identity.

#include <array>
#include <iosfwd>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {

struct Matrix4x4 {
  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                      const Vector4& column3)
      : e_{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
           column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  static const Matrix4x4 zero;
  static const Matrix4x4 identity;

  // Elements. Out-of-range rows, columns or indices throw IndexOutOfRangeError.
  [[nodiscard]] float m(int row, int col) const;
  [[nodiscard]] float& m(int row, int col);
  // Column-major index 0..15.
  [[nodiscard]] float operator[](int index) const;
  [[nodiscard]] float& operator[](int index);
  [[nodiscard]] Vector4 GetColumn(int index) const;
  [[nodiscard]] Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);
  // The translation (column 3).
  [[nodiscard]] Vector3 GetPosition() const { return GetColumn(3); }

  // Transforms. MultiplyPoint divides by the resulting w (a projection; w = 0 gives infinities);
  // MultiplyPoint3x4 is the affine transform of a point; MultiplyVector ignores the translation.
  [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;
  [[nodiscard]] Vector3 MultiplyPoint3x4(const Vector3& point) const;
  [[nodiscard]] Vector3 MultiplyVector(const Vector3& vector) const;

  [[nodiscard]] Matrix4x4 transpose() const;
  // The inverse; the zero matrix when singular (determinant 0).
  [[nodiscard]] Matrix4x4 inverse() const;
  [[nodiscard]] float determinant() const;
  // "m00\tm01\tm02\tm03\n..." row by row, five decimals.
  [[nodiscard]] std::string ToString() const;

  // Builders. TRS scales, then rotates, then translates: TRS(t, r, s) * p = t + r * (s * p).
  [[nodiscard]] static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation,
                                     const Vector3& scale);
  void SetTRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    *this = TRS(translation, rotation, scale);
  }
  [[nodiscard]] static Matrix4x4 Scale(const Vector3& scale);
  [[nodiscard]] static Matrix4x4 Translate(const Vector3& translation);
  // The rotation matrix of a unit quaternion.
  [[nodiscard]] static Matrix4x4 Rotate(const Quaternion& rotation);
  // Perspective projection (GL style: view looks down -z, depth maps to -1..1); fov is the
  // vertical field of view in degrees, aspect = width / height.
  [[nodiscard]] static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  // Orthographic projection (GL style, depth to -1..1).
  [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                       float zFar);
  // The transform of an object at `from` looking at `to` (forward +z toward it, up toward `up`):
  // TRS(from, LookRotation(to - from, up), one). Not a view matrix.
  [[nodiscard]] static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  // Linear blends of the 16 elements (for skinning: sum of weight * bone matrix).
  // this += matrix * weight, element by element.
  void AddScaled(const Matrix4x4& matrix, float weight);
  friend Matrix4x4 operator+(const Matrix4x4& a, const Matrix4x4& b);
  friend Matrix4x4 operator*(const Matrix4x4& a, float weight);
  friend Matrix4x4 operator*(float weight, const Matrix4x4& a) { return a * weight; }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  // Exact element-wise comparison.
  friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

 private:
  std::array<float, 16> e_{};
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{
    Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f),
    Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

Matrix4x4 operator+(const Matrix4x4& a, const Matrix4x4& b);
Matrix4x4 operator*(const Matrix4x4& a, float weight);
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
