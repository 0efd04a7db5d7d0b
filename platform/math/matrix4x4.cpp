/*
 * Implements the matrix operations over one column-major array of 16 floats. Public element, row
 * and column access checks its indices and throws before touching the array, while the bulk
 * arithmetic indexes it directly. Builders start from the zero matrix, identity or another builder
 * and fill in only what differs: LookAt goes through TRS, which goes through Rotate. Addition and
 * weighting share AddScaled, whereas the matrix product and the inverse build a separate result.
 */
#include "platform/math/matrix4x4.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <ostream>

#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Each check returns the checked value as the storage offset it names.
std::size_t CheckRowCol(int row, int col) {
  // Row and column are tested separately because a bad pair can still give a valid offset: (4, 0)
  // would land on 4, which is element (0, 1).
  if (row < 0 || row > 3 || col < 0 || col > 3) {
    throw IndexOutOfRangeError(fmt::format("Invalid Matrix4x4 element ({}, {})", row, col));
  }
  return static_cast<std::size_t>(col * 4 + row);
}

std::size_t CheckIndex(int index, const char* what) {
  if (index < 0 || index > 15)
    throw IndexOutOfRangeError(fmt::format("Invalid Matrix4x4 {} {}", what, index));
  return static_cast<std::size_t>(index);
}

// Returns the plain line number 0..3. A column must still be multiplied by 4 to reach its first
// element; a row number already is the offset of its first element.
std::size_t CheckLine(int index, const char* what) {
  if (index < 0 || index > 3) throw IndexOutOfRangeError(fmt::format("Invalid Matrix4x4 {} {}", what, index));
  return static_cast<std::size_t>(index);
}

}  // namespace

float Matrix4x4::m(int row, int col) const { return e_[CheckRowCol(row, col)]; }

// The reference points into this matrix's own storage, so it must not outlive the matrix.
float& Matrix4x4::m(int row, int col) { return e_[CheckRowCol(row, col)]; }

float Matrix4x4::operator[](int index) const { return e_[CheckIndex(index, "index")]; }

float& Matrix4x4::operator[](int index) { return e_[CheckIndex(index, "index")]; }

Vector4 Matrix4x4::GetColumn(int index) const {
  // Columns are contiguous: column 2 is offsets 8 to 11.
  const float* c = &e_[CheckLine(index, "column") * 4];
  return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  const std::size_t i = CheckLine(index, "row");
  // Rows are strided by 4: row 1 is offsets 1, 5, 9 and 13.
  return {e_[i], e_[4 + i], e_[8 + i], e_[12 + i]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  float* c = &e_[CheckLine(index, "column") * 4];
  c[0] = column.x, c[1] = column.y, c[2] = column.z, c[3] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  const std::size_t i = CheckLine(index, "row");
  e_[i] = row.x, e_[4 + i] = row.y, e_[8 + i] = row.z, e_[12 + i] = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  // The bottom row applied to (p, 1) gives w. An affine matrix has 0, 0, 0, 1 there, so w is 1 and
  // the result equals MultiplyPoint3x4; a Perspective matrix gives w = -z, so a point at z = -4 is
  // scaled by 0.25.
  const float w = 1.0f / (e_[3] * p.x + e_[7] * p.y + e_[11] * p.z + e_[15]);
  return affine * w;
}

// Treats p as having w = 1, which is why column 3 is added in full. The bottom row isn't read, so
// a projection loses its divide here.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {e_[0] * p.x + e_[4] * p.y + e_[8] * p.z + e_[12], e_[1] * p.x + e_[5] * p.y + e_[9] * p.z + e_[13],
          e_[2] * p.x + e_[6] * p.y + e_[10] * p.z + e_[14]};
}

// Equivalent to w = 0: column 3 drops out, but scale still applies, so a unit direction may not
// stay unit length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {e_[0] * v.x + e_[4] * v.y + e_[8] * v.z, e_[1] * v.x + e_[5] * v.y + e_[9] * v.z,
          e_[2] * v.x + e_[6] * v.y + e_[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t col = 0; col < 4; ++col) result.e_[col * 4 + row] = e_[row * 4 + col];
  }
  return result;
}

// Cofactor expansion: inv = adj / det. Layout-agnostic (the inverse of the transpose is the
// transpose of the inverse), so it reads e_ directly.
Matrix4x4 Matrix4x4::inverse() const {
  const auto& a = e_;
  // Holds the adjugate, meaning the cofactors already transposed into place; nothing is divided
  // until the determinant is known.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four finished cofactors, those that pair with column 0. For Scale(2, 4, 5), inv[0] is 4
  // * 5 * 1 = 20, det is 2 * 20 = 40, and 20 / 40 gives the expected 0.5.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 result;
  // The default result is the zero matrix. It is also returned when the determinant overflows or
  // is NaN, so callers can't take a zero result as proof of exact singularity. The test against 0
  // has no tolerance.
  if (det == 0.0f || !std::isfinite(det)) return result;
  const float scale = 1.0f / det;
  for (std::size_t i = 0; i < 16; ++i) result.e_[i] = inv[i] * scale;
  return result;
}

float Matrix4x4::determinant() const {
  const auto& a = e_;
  // Laplace expansion along the first row, with 2x2 minors of the lower rows.
  const float s0 = a[0] * a[5] - a[4] * a[1];
  const float s1 = a[0] * a[9] - a[8] * a[1];
  const float s2 = a[0] * a[13] - a[12] * a[1];
  const float s3 = a[4] * a[9] - a[8] * a[5];
  const float s4 = a[4] * a[13] - a[12] * a[5];
  const float s5 = a[8] * a[13] - a[12] * a[9];
  // The c values are the same minors for rows 2 and 3, numbered in the same column order.
  const float c5 = a[10] * a[15] - a[14] * a[11];
  const float c4 = a[6] * a[15] - a[14] * a[7];
  const float c3 = a[6] * a[11] - a[10] * a[7];
  const float c2 = a[2] * a[15] - a[14] * a[3];
  const float c1 = a[2] * a[11] - a[10] * a[3];
  const float c0 = a[2] * a[7] - a[6] * a[3];
  // Each s is multiplied by the c of the two columns it leaves out, so the indices add up to 5.
  // The signs follow the column permutation, and changing the numbering above would break both.
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

std::string Matrix4x4::ToString() const {
  std::string text;
  for (std::size_t row = 0; row < 4; ++row) {
    // The offsets step by 4 to print a row from column-major storage. The last row ends in a
    // newline too.
    text += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", e_[row], e_[4 + row], e_[8 + row], e_[12 + row]);
  }
  return text;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 result = Rotate(rotation);
  // Multiplying the rotation's columns by the scale factors equals Rotate * Scale without a full
  // product. The loop stops at 3 so the bottom row stays 0, 0, 0, 1. With no rotation, scale (2,
  // 1, 1) and translation (5, 0, 0), the point (1, 0, 0) goes to 7 on x.
  for (std::size_t i = 0; i < 3; ++i) {
    result.e_[i] *= scale.x;
    result.e_[4 + i] *= scale.y;
    result.e_[8 + i] *= scale.z;
  }
  result.e_[12] = translation.x;
  result.e_[13] = translation.y;
  result.e_[14] = translation.z;
  return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  Matrix4x4 result;
  result.e_[0] = scale.x;
  result.e_[5] = scale.y;
  result.e_[10] = scale.z;
  // Needed because the default matrix is all zero; without it w would be 0 and translations would
  // vanish from products.
  result.e_[15] = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& translation) {
  Matrix4x4 result = identity;
  result.e_[12] = translation.x;
  result.e_[13] = translation.y;
  result.e_[14] = translation.z;
  return result;
}

// Uses the doubled-product form, which relies on a unit quaternion; q isn't normalised here, and
// another length gives a matrix that is not a pure rotation. For a quarter turn about z (z = w =
// sqrt(0.5)), zz and wz are both 1, so column 0 is (0, 1, 0) and +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  // Each Vector4 is a column, so the listing reads as the transpose of the usual row layout.
  return {Vector4(1.0f - (yy + zz), xy + wz, xz - wy, 0.0f),
          Vector4(xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f),
          Vector4(xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // The half angle sets the scale: a 90 degree view gives 1 / tan(45) = 1.
  const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  // Negative when zFar exceeds zNear. With 1 and 3 it is -2, so the depth terms are -2 and -3: z =
  // -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1. Equal planes would divide by zero.
  const float depth = zNear - zFar;
  Matrix4x4 result;
  result.m(0, 0) = cotangent / aspect;
  result.m(1, 1) = cotangent;
  result.m(2, 2) = (zFar + zNear) / depth;
  result.m(2, 3) = 2.0f * zNear * zFar / depth;
  // Copies -z into w for the later perspective divide. Element (3, 3) must stay 0 for w to be
  // exactly that.
  result.m(3, 2) = -1.0f;
  return result;
}

// Scales and shifts each axis range to -1..1: left 0 and right 10 give 0.2 and -1, so x = 10 maps
// to 1. The z scale is negated because the view looks down -z. Opposite bounds must differ, as
// their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 result;
  result.m(0, 0) = 2.0f / (right - left);
  result.m(1, 1) = 2.0f / (top - bottom);
  result.m(2, 2) = -2.0f / (zFar - zNear);
  result.m(0, 3) = -(right + left) / (right - left);
  result.m(1, 3) = -(top + bottom) / (top - bottom);
  result.m(2, 3) = -(zFar + zNear) / (zFar - zNear);
  result.m(3, 3) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// Blends the bottom row as well, so affine matrices stay affine only if the weights add up to 1:
// 0.25 and 0.75 leave the corner element at 1.
void Matrix4x4::AddScaled(const Matrix4x4& matrix, float weight) {
  for (std::size_t i = 0; i < 16; ++i) e_[i] += matrix.e_[i] * weight;
}

Matrix4x4 operator+(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result = a;
  result.AddScaled(b, 1.0f);
  return result;
}

Matrix4x4 operator*(const Matrix4x4& a, float weight) {
  // Relies on the default matrix being zero, so adding a * weight yields just the weighted copy.
  Matrix4x4 result;
  result.AddScaled(a, weight);
  return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (std::size_t col = 0; col < 4; ++col) {
    for (std::size_t row = 0; row < 4; ++row) {
      float sum = 0.0f;
      // Walks row `row` of a against column `col` of b, so order matters: Translate by 5 times
      // Scale by 2 keeps an x translation of 5, the reverse order makes it 10.
      for (std::size_t k = 0; k < 4; ++k) sum += a.e_[k * 4 + row] * b.e_[col * 4 + k];
      result.e_[col * 4 + row] = sum;
    }
  }
  return result;
}

// Uses v.w as given and does no divide: w = 1 applies the translation, w = 0 drops it, and a
// projection's w is left for the caller to divide by.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  const auto& e = a.e_;
  return {e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w,
          e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
          e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w,
          e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w};
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
