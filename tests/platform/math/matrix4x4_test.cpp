/*
 * Builds transforms and projections through the matrix factories and compares their effect on
 * points with results worked out by hand or through quaternion arithmetic. Storage order and index
 * checks come first, and the element-wise comparison used later relies on the same flat index.
 * Composition, inversion, projection, aiming and weighted blending follow. Two ExpectNear
 * overloads absorb float rounding, one by vector component and one by matrix element.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Fails the build if a type gains a copy operation, destructor or member that rules out copying it
// byte by byte, as with std::memcpy.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Quaternion> &&
              std::is_trivially_copyable_v<Color> && std::is_trivially_copyable_v<Color32> &&
              std::is_trivially_copyable_v<Rect> && std::is_trivially_copyable_v<Bounds> &&
              std::is_trivially_copyable_v<Ray> && std::is_trivially_copyable_v<Plane> &&
              std::is_trivially_copyable_v<Matrix4x4>);

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  // The flat index runs down the columns, so a failure at element i lies in row i % 4, column i /
  // 4: element 12 is row 0, column 3.
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i << "\n" << actual;
}

TEST(Matrix4x4Test, DefaultIsZeroAndElementsAreColumnMajor) {
  const Matrix4x4 m;
  EXPECT_EQ(m, Matrix4x4::zero);
  EXPECT_EQ(m.MultiplyPoint3x4({1, 2, 3}), Vector3::zero);  // zero matrices collapse every point
  const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
  EXPECT_EQ(t.m(0, 3), 1.0f);
  EXPECT_EQ(t[12], 1.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
  EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
  Matrix4x4 edited = Matrix4x4::identity;
  edited.SetRow(1, {5, 6, 7, 8});
  // The order matters here: SetRow first puts 5 at (1, 0), then SetColumn overwrites it with 10,
  // while the 8 at (1, 3) survives.
  edited.SetColumn(0, {9, 10, 11, 12});
  EXPECT_EQ(edited.m(1, 0), 10.0f);
  EXPECT_EQ(edited.m(1, 3), 8.0f);
  EXPECT_EQ(edited.transpose().m(3, 1), 8.0f);
  EXPECT_THROW((void)t.m(4, 0), IndexOutOfRangeError);
  EXPECT_THROW((void)t[16], IndexOutOfRangeError);
  EXPECT_THROW((void)t.GetColumn(-1), IndexOutOfRangeError);
}

TEST(Matrix4x4Test, TrsMatchesTheQuaternionPath) {
  struct Case {
    Vector3 translation;
    Vector3 euler;
    Vector3 scale;
  };
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
                        {{-4, 0.5f, 9}, {30, -45, 170}, {2, 0.5f, 3}},
                        {{0, 0, 0}, {-80, 10, 0}, {1, -1, 1}}};
  const Vector3 points[] = {{1, 0, 0}, {0.3f, -2, 5}, {-1, -1, -1}};
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.translation, q, c.scale);
    for (const Vector3& p : points) {
      // Scale acts first, then rotation, then translation. With a non-uniform scale, swapping the
      // first two would give different points.
      const Vector3 expected = c.translation + q * Vector3::Scale(c.scale, p);
      ExpectNear(m.MultiplyPoint3x4(p), expected);
      ExpectNear(m.MultiplyPoint(p), expected);
      // Directions take the rotation and scale but not the translation.
      ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p));
      ExpectNear(m * Vector4(p.x, p.y, p.z, 1), expected);
    }
    ExpectNear(m, Matrix4x4::Translate(c.translation) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale));
    Matrix4x4 set;
    set.SetTRS(c.translation, q, c.scale);
    // The target starts as a zero matrix, so SetTRS has to fill in the constant bottom row as
    // well.
    EXPECT_EQ(set, m);
  }
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
  const Matrix4x4 m = Matrix4x4::TRS({3, -1, 2}, Quaternion::Euler(20, 130, -60), {2, 0.5f, 4});
  ExpectNear(m.inverse() * m, Matrix4x4::identity);
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3});
  // Rotation and translation leave the determinant alone, so it is the product of the scales: 2 *
  // 0.5 * 4 = 4.
  EXPECT_NEAR(m.determinant(), 4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);  // singular
  EXPECT_EQ(Matrix4x4::identity.inverse(), Matrix4x4::identity);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToMinusOneToOne) {
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
  ExpectNear(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1});
  // The view looks down negative z, with near at -1 and far at -100. Reaching 1 here depends on
  // MultiplyPoint dividing by the resulting w.
  ExpectNear(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1});
  ExpectNear(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1});  // 90 degrees, aspect 2
  const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
  ExpectNear(ortho.MultiplyPoint({4, 2, -10}), {1, 1, 1});
  ExpectNear(ortho.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1});
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
  const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
  // The target lies along +z from (1, 2, 3), so one local unit forward lands at z = 4. This is an
  // object-to-world matrix, not a view matrix.
  ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {1, 2, 4});
  const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up);
  ExpectNear(side.MultiplyVector(Vector3::forward), Vector3::right);
  ExpectNear(side.MultiplyVector(Vector3::up), Vector3::up);
}

TEST(Matrix4x4Test, LinearBlendOfAllSixteenElements) {
  const Matrix4x4 a = Matrix4x4::Translate({4, 0, 0});
  const Matrix4x4 b = Matrix4x4::Translate({0, 8, 0});
  const Matrix4x4 blend = 0.25f * a + b * 0.75f;
  // The weights sum to 1, so the diagonal stays 1 and the translations add up to 0.25 * 4 = 1 in x
  // and 0.75 * 8 = 6 in y.
  ExpectNear(blend.MultiplyPoint3x4({1, 1, 1}), {2, 7, 1});
  Matrix4x4 skinned;  // starts at zero, as a skinning accumulator
  skinned.AddScaled(a, 0.25f);
  skinned.AddScaled(b, 0.75f);
  skinned.AddScaled(Matrix4x4::identity, 0.0f);
  EXPECT_EQ(skinned, blend);
}

}  // namespace
}  // namespace engine
