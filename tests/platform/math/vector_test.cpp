/*
 * Checks the two-, three- and four-component vectors, with most of the weight on the
 * three-component one. Equality between vectors is approximate, so the tests switch to exact
 * component checks or explicit tolerances wherever the threshold itself could hide a mistake.
 * Interpolation and stepping cases look at both direction and length, and include parallel,
 * opposite, zero-length and zero-time input, where a plain formula would divide by zero. Plain
 * angles are in degrees, but the turn limit given to RotateTowards is in radians.
 */
#include "platform/math/vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

static_assert(Vector3::up.y == 1.0f && Vector3::forward.z == 1.0f && Vector2::left.x == -1.0f);
// Evaluated by the compiler, so the axis constants and Cross must stay constexpr. The sign fixes
// the frame that signed angles and rotations build on.
static_assert(Vector3::Cross(Vector3::right, Vector3::up).z == 1.0f, "right x up = forward");

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

TEST(VectorTest, EqualityIsApproximateAtTheEngineThreshold) {
  struct Case {
    float offset;
    bool equal;
  };
  // Squared difference against 9.9999994e-11: 9e-6 -> 8.1e-11, 1.1e-5 -> 1.21e-10.
  const Case cases[] = {{0.0f, true}, {9e-6f, true}, {1.1e-5f, false}, {1e-3f, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vector2(1, 2) == Vector2(1 + c.offset, 2), c.equal) << c.offset;
    EXPECT_EQ(Vector3(1, 2, 3) == Vector3(1, 2, 3 + c.offset), c.equal) << c.offset;
    // Floats near 4 are about 4.8e-7 apart, so 9e-6 is stored as roughly 9.06e-6, still under the
    // limit of about 1e-5.
    EXPECT_EQ(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + c.offset), c.equal) << c.offset;
    EXPECT_EQ(Vector3(1, 2, 3) != Vector3(1, 2, 3 + c.offset), !c.equal) << c.offset;
  }
  // The threshold is on the whole difference: 6e-6 on each of three axes is 1.08e-10.
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(6e-6f, 6e-6f, 6e-6f));
  EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(6e-6f, 0, 0));
}

TEST(VectorTest, NormalizedOfZeroAndTinyVectorsIsZero) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  // The cases bracket the cutoff: a length of about 7.1e-6 gives zero, while 2e-5 is scaled up to
  // a unit vector.
  const Case cases[] = {{Vector3::zero, Vector3::zero},     {{1e-6f, 0, 0}, Vector3::zero},
                        {{5e-6f, 5e-6f, 0}, Vector3::zero}, {{2e-5f, 0, 0}, {1, 0, 0}},
                        {{3, 4, 0}, {0.6f, 0.8f, 0}},       {{0, -7, 0}, {0, -1, 0}}};
  for (const Case& c : cases) {
    const Vector3 n = c.input.normalized();
    // The near check below would accept an input of 1e-6 returned unchanged, so zero results are
    // also tested exactly.
    if (c.expected.sqrMagnitude() == 0.0f) {
      EXPECT_EQ(n.sqrMagnitude(), 0.0f) << c.input;  // exactly zero
    }
    ExpectNear(n, c.expected);
    // The in-place version must agree with normalized(), including for lengths under the cutoff.
    Vector3 inPlace = c.input;
    inPlace.Normalize();
    ExpectNear(inPlace, c.expected);
  }
  EXPECT_EQ(Vector2(1e-6f, 0).normalized().x, 0.0f);
  EXPECT_FLOAT_EQ(Vector2(0, 3).normalized().y, 1.0f);
  EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized().w, 0.0f);
}

TEST(VectorTest, ArithmeticIndexingAndConversions) {
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
  EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
  EXPECT_EQ(-v, Vector3(-1, -2, -3));
  EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
  EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
  // Indexing yields a writable reference, so the sum below becomes 1 + 2 + 5 = 8.
  v[2] = 5;
  EXPECT_EQ(v[0] + v[1] + v[2], 8.0f);
  EXPECT_THROW((void)v[3], IndexOutOfRangeError);
  EXPECT_THROW((void)Vector2()[-1], IndexOutOfRangeError);
  EXPECT_THROW((void)Vector4()[4], IndexOutOfRangeError);
  EXPECT_EQ(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8));

  // These conversions are implicit. Widening fills the new component with 0, and narrowing from
  // four drops w without dividing by it.
  const Vector3 fromV2 = Vector2(1, 2);
  const Vector2 fromV3 = Vector3(1, 2, 3);
  const Vector4 fromV3w = Vector3(1, 2, 3);
  const Vector3 fromV4 = Vector4(1, 2, 3, 4);
  EXPECT_EQ(fromV2.z, 0.0f);
  EXPECT_EQ(fromV3, Vector2(1, 2));
  EXPECT_EQ(fromV3w, Vector4(1, 2, 3, 0));
  EXPECT_EQ(fromV4, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 3}), Vector3(2, 5, 3));
}

TEST(VectorTest, ToStringUsesOneDecimalAndAPoint) {
  EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.0, 2.0, 3.0)");
  // Digits are rounded, not cut off: -2.06 prints as -2.1.
  EXPECT_EQ(Vector3(1.04f, -2.06f, 0).ToString(), "(1.0, -2.1, 0.0)");
  EXPECT_EQ(Vector2(0.5f, 10).ToString(), "(0.5, 10.0)");
  EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
}

TEST(VectorTest, LerpClampsT) {
  const Vector3 a(0, 0, 0), b(10, 20, 0);
  struct Case {
    float t;
    Vector3 clamped;
    Vector3 unclamped;
  };
  const Case cases[] = {
      {0.5f, {5, 10, 0}, {5, 10, 0}}, {1.5f, {10, 20, 0}, {15, 30, 0}}, {-1, {0, 0, 0}, {-10, -20, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vector3::Lerp(a, b, c.t), c.clamped) << c.t;
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, c.t), c.unclamped) << c.t;
    // The arguments are three-component vectors converted on the way in, dropping z here and
    // adding w = 0 for Vector4.
    EXPECT_EQ(Vector2::Lerp(a, b, c.t), Vector2(c.clamped)) << c.t;
    EXPECT_EQ(Vector4::Lerp(a, b, c.t), Vector4(c.clamped)) << c.t;
  }
}

TEST(VectorTest, SlerpInterpolatesPositionsOnTheSphere) {
  const Vector3 a(1, 0, 0), b(0, 0, 2);
  const Vector3 half = Vector3::Slerp(a, b, 0.5f);
  // Length and direction are blended separately: the lengths 1 and 2 give 1.5, and the 90 degrees
  // between them give 45, so each component is 1.5 * cos(45) = 1.0607.
  EXPECT_NEAR(half.magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(half, a), 45.0f, 1e-3f);
  ExpectNear(half, {1.0606602f, 0, 1.0606602f});
  EXPECT_EQ(Vector3::Slerp(a, b, 1.5f), b);  // t clamped
  EXPECT_EQ(Vector3::Slerp(a, b, -0.5f), a);
  EXPECT_EQ(Vector3::Slerp(a, b, 1.0f), b);
  // Not a linear lerp: the linear midpoint is (0.5, 0, 1), length 1.118.
  EXPECT_FALSE(half == Vector3::Lerp(a, b, 0.5f));
  // Unclamped keeps turning: a quarter turn past b, length 2.5.
  const Vector3 beyond = Vector3::SlerpUnclamped(a, b, 1.5f);
  // At t = 1.5 the length is 1 + 1.5 * (2 - 1) = 2.5 and the angle 1.5 * 90 = 135.
  EXPECT_NEAR(beyond.magnitude(), 2.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(beyond, a), 135.0f, 1e-3f);
}

TEST(VectorTest, SlerpHandlesParallelOppositeAndZeroVectors) {
  ExpectNear(Vector3::Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), {2, 0, 0});
  // A zero vector has no direction to turn from, so the result follows the straight line: 0.25 * 2
  // = 0.5.
  ExpectNear(Vector3::Slerp({0, 0, 0}, {0, 0, 2}, 0.25f), {0, 0, 0.5f});
  ExpectNear(Vector3::Slerp({0, 4, 0}, {0, 0, 0}, 0.25f), {0, 3, 0});
  const Vector3 opposite = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
  // Opposite vectors share no single plane of rotation, so the exact midpoint is left open. What
  // must hold is the length, (1 + 3) / 2 = 2, and a right angle to the start.
  EXPECT_NEAR(opposite.magnitude(), 2.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(opposite, {1, 0, 0}), 90.0f, 1e-3f);
  ExpectNear(Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 1.0f), {-3, 0, 0});
  // The angle here is about 1e-6 radians, too small for a float dot product to tell from 1, so its
  // sine cannot be used as a divisor.
  const Vector3 nearlyParallel = Vector3::Slerp({1, 0, 0}, {1, 1e-6f, 0}, 0.5f);
  EXPECT_FALSE(std::isnan(nearlyParallel.x));
  ExpectNear(nearlyParallel, {1, 0, 0});
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5), Vector3(1, 0, 0));
  // The distance is 5, so a step of 1 covers a fifth of it: (0, 3/5, 4/5).
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 1), Vector3(0, 0.6f, 0.8f));
  // Distance and step are both zero, so scaling by their ratio would be 0 / 0.
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 2}, 0.5f), Vector2(0, 0.5f));
}

TEST(VectorTest, AnglesAreInDegreesWithAClampedAcos) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // For parallel vectors rounding can push the cosine slightly above 1, where acos returns NaN.
  // The loose tolerance is needed because acos is steep there: a cosine of 1 - 6e-8 already reads
  // as about 0.02 degrees. A zero vector counts as an angle of 0.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {-1, 0, 0}, 180},
                        {{1, 1, 1}, {2, 2, 2}, 0},  {{0.1f, 0.7f, 0.3f}, {0.1f, 0.7f, 0.3f}, 0},
                        {{0, 0, 0}, {1, 0, 0}, 0},  {{1, 0, 0}, {1, 1, 0}, 45}};
  for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 2e-2f) << c.from << c.to;
  // Signed about up in the left-handed frame: forward to right is +90.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-3f);
  EXPECT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::forward, Vector3::up), 0.0f);
  // In two dimensions a counterclockwise turn is positive, and there is no axis argument.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(VectorTest, ReflectClampAndProjection) {
  EXPECT_EQ(Vector3::Reflect({0, -4, 0}, {0, 1, 0}), Vector3(0, 4, 0));
  // With v - 2 * dot(v, n) * n the dot is -8, so y becomes -4 + 2 * 8 * 2 = 28. Callers must pass
  // a unit normal to get a true mirror image.
  EXPECT_EQ(Vector3::Reflect({0, -4, 0}, {0, 2, 0}), Vector3(0, 28, 0));  // normal used as given
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), Vector3(1, 1, 0));
  // The length 5 is cut to 2.5, which halves each component and keeps the direction.
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 6), Vector3(3, 4, 0));
  EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 2, 0}), Vector3(0, 2, 0));
  // Projecting onto a zero vector would divide by its squared length, so zero is returned.
  EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero), Vector3::zero);
  // The normal need not be of unit length: the part along (0, 5, 0) is removed, leaving y at 0.
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), Vector3(1, 0, 3));
}

TEST(VectorTest, RotateTowardsTurnsByAtMostTheGivenAngle) {
  const Vector3 turned = Vector3::RotateTowards({1, 0, 0}, {0, 0, 3}, Mathf::PI / 4, 1);
  EXPECT_NEAR(Vector3::Angle(turned, {1, 0, 0}), 45.0f, 1e-3f);
  // The last argument limits the change in length separately from the turn: from 1 towards 3 by at
  // most 1 gives 2.
  EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-5f);
  EXPECT_EQ(Vector3::RotateTowards({1, 0, 0}, {0, 0, 3}, 10, 10), Vector3(0, 0, 3));
  const Vector3 away = Vector3::RotateTowards({1, 0, 0}, {0, 0, 1}, -10, 0);
  ExpectNear(away, {0, 0, -1});  // turning away stops at the opposite direction
}

TEST(VectorTest, SmoothDampApproachesAlongThePathWithoutOvershoot) {
  const Vector3 target(3, -4, 12);
  Vector3 position;
  Vector3 velocity;
  float previous = Vector3::Distance(position, target);
  for (int frame = 0; frame < 300; ++frame) {
    // The velocity is passed by reference and carries over from frame to frame, so the caller must
    // keep one per smoothed value. 300 frames of 0.02 s make 6 s, or 24 smoothing times, enough to
    // settle on the target.
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
    const float distance = Vector3::Distance(position, target);
    ASSERT_LE(distance, previous) << frame;
    // The dot product turns negative once the position passes the target along the path, which
    // makes this the overshoot check.
    ASSERT_GE(Vector3::Dot(target - position, target), 0.0f) << frame;
    previous = distance;
  }
  EXPECT_EQ(position, target);
  Vector2 velocity2;
  // With a time step of 0, deriving the velocity from distance over time would be 0 / 0, and the
  // stored NaN would spoil later calls.
  EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {1, 1}, velocity2, 0.1f, Mathf::Infinity, 0.0f), Vector2(1, 1));
  EXPECT_FALSE(std::isnan(velocity2.x));
}

}  // namespace
}  // namespace engine
