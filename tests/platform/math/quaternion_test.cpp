/*
 * Pins down the rotation conventions that the quaternion type keeps: handedness, Euler order, the
 * range of angles read back, and what degenerate input yields. Most checks rotate a known vector
 * or measure the angle between two rotations instead of comparing components, because q and -q
 * describe the same rotation. Interpolation cases cover clamping, the shorter way round and inputs
 * whose plain blend would cancel out. Zero vectors and zero quaternions are expected to fall back
 * to identity instead of producing NaN.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// Same rotation (q and -q included), within `degrees`.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 1e-2f) {
  EXPECT_LE(Quaternion::Angle(actual, expected), degrees) << actual << " vs " << expected;
}

TEST(QuaternionTest, DefaultIsZeroAndIdentityRotatesNothing) {
  const Quaternion q;
  // A default-constructed quaternion is not the identity: its w is 0, so it must be assigned
  // before it can serve as a rotation.
  EXPECT_EQ(q.w, 0.0f);
  EXPECT_EQ(Quaternion::identity * Vector3(1, 2, 3), Vector3(1, 2, 3));
  EXPECT_EQ(Quaternion::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
}

TEST(QuaternionTest, AxesFollowTheLeftHandedConvention) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
      {{90, 0, 0}, Vector3::forward, Vector3::down},   // positive pitch looks down
      {{0, 0, 90}, Vector3::right, Vector3::up},       // roll
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      // Order z, then x, then y: pitch down 30 first, then yaw 90 about world up.
      {{30, 90, 0}, Vector3::forward, {0.8660254f, -0.5f, 0}},
      // Roll first: right goes to up, then pitch 90 takes up to forward.
      {{90, 0, 90}, Vector3::right, Vector3::forward},
  };
  // Traced for (30, 90, 0): the pitch takes forward (0, 0, 1) to (0, -0.5, 0.866), then the yaw
  // carries z over to x, giving (0.866, -0.5, 0).
  for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerComposesYThenXThenZ) {
  // In a product the rightmost factor acts first, so this rolls about z, pitches about x and
  // finally yaws about y.
  const Quaternion composed =
      Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
  ExpectSameRotation(Quaternion::Euler(30, 40, 50), composed, 1e-3f);
  const Quaternion otherOrder =
      Quaternion::Euler(0, 0, 50) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 40, 0);
  // The reversed product has to be clearly different, otherwise the check above could pass
  // whatever order Euler used.
  EXPECT_GT(Quaternion::Angle(Quaternion::Euler(30, 40, 50), otherOrder), 1.0f);
  ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::up), Quaternion::Euler(0, 90, 0), 1e-3f);
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  // Angles wrap by whole turns: 450 reads back as 90 and -90 as 270. A pitch past vertical comes
  // back as another triple for the same rotation, so (100, 0, 0) becomes (80, 180, 180). At a
  // pitch of 90 or 270 yaw and roll turn about the same axis and their split is not unique; the
  // (-90, 45, 0) case expects the whole turn to be reported as yaw.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{-90, 0, 0}, {270, 0, 0}},      {{450, 0, 0}, {90, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},       {{0, 0, -30}, {0, 0, 330}},
      {{-8, 0, 0}, {352, 0, 0}},    {{0, 0, 50}, {0, 0, 50}},        {{0, 40, 0}, {0, 40, 0}},
      {{10, 20, 30}, {10, 20, 30}}, {{30, 450, -90}, {30, 90, 270}}, {{0, 360, 0}, {0, 0, 0}},
      {{0, 720, -360}, {0, 0, 0}},  {{100, 0, 0}, {80, 180, 180}},   {{-30, 200, 10}, {330, 200, 10}},
      {{0, 180, 0}, {0, 180, 0}},   {{-90, 45, 0}, {270, 45, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(angles[axis], 0.0f) << c.input;
      EXPECT_LT(angles[axis], 360.0f) << c.input;
      // The difference is taken around the circle, so a reading of 359.9999 still matches an
      // expected 0.
      EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.expected[axis]), 0.0f, 2e-3f)
          << c.input << " -> " << angles;
    }
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripEveryRotation) {
  // The grid covers 25 * 17 * 10 = 4250 rotations and lands exactly on pitches of -90 and 90,
  // where yaw and roll become ambiguous. The steps are whole numbers, which float adds without
  // error, so the end values are reached.
  for (float x = -180; x <= 180; x += 15) {
    for (float y = -360; y <= 360; y += 45) {
      for (float z = -90; z <= 450; z += 60) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 angles = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
          // ASSERT ends the test at the first bad rotation, which keeps one fault from printing
          // thousands of failures.
          ASSERT_GE(angles[axis], 0.0f);
          ASSERT_LT(angles[axis], 360.0f);
        }
        // Compares the rotations, not the angles, because the triple read back may differ from x,
        // y and z and still describe the same turn.
        ASSERT_LE(Quaternion::Angle(Quaternion::Euler(angles), q), 0.05f) << x << " " << y << " " << z;
      }
    }
  }
  Quaternion q = Quaternion::identity;
  q.set_eulerAngles({10, 20, 30});
  ExpectSameRotation(q, Quaternion::Euler(10, 20, 30));
}

TEST(QuaternionTest, AngleAxisAndBack) {
  float angle = 0;
  Vector3 axis;
  // The axis is not of unit length, so AngleAxis has to normalise it; otherwise neither the angle
  // nor the axis would come back as expected.
  Quaternion::AngleAxis(120, {2, 2, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.0f, 1e-3f);
  ExpectNear(axis, Vector3(1, 1, 0).normalized());
  // Both outputs still hold the previous result, so this also shows that they are overwritten. No
  // turn has no axis of its own, and right is the agreed answer.
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right);
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsWorldUp) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
  ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
  // Includes a direction within a degree of straight down and one almost directly backwards, where
  // the horizontal part or the half-turn leaves little margin for error.
  const Vector3 directions[] = {{1, 0, 1}, {0, 1, 1}, {-3, -2, 0.5f}, {0, -1, -0.01f}, {0.2f, 0, -5}};
  for (const Vector3& d : directions) {
    const Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward, d.normalized());
    EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f) << d;  // no roll: right stays horizontal
    EXPECT_GT((q * Vector3::up).y, 0.0f) << d;
  }
  // A custom up: looking forward with up = right rolls the frame.
  ExpectNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
  // Degenerate input: zero forward gives identity; up parallel to forward still faces forward.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(QuaternionTest, FromToRotationIncludingOppositeDirections) {
  struct Case {
    Vector3 from, to;
  };
  // The second and third pairs point in opposite directions. Their cross product is zero, so the
  // half-turn needs a perpendicular axis chosen some other way, and having one pair on x and one
  // on y catches a fallback axis that is parallel to the input.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {-2, 0, 0}},
                        {{0, 3, 0}, {0, -1, 0}},
                        {{1, 2, 3}, {-3, 1, 0.5f}},
                        {{1, 1, 1}, {1, 1, 1}}};
  for (const Case& c : cases)
    ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(QuaternionTest, ProductInverseAndAngle) {
  const Quaternion a = Quaternion::Euler(10, 70, -20);
  const Quaternion b = Quaternion::Euler(-45, 5, 80);
  const Vector3 v(1, -2, 3);
  ExpectNear((a * b) * v, a * (b * v));  // b first, then a
  ExpectNear(Quaternion::Inverse(a) * (a * v), v);
  ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // Expects exactly 0 although rounding may leave the dot product just under 1. An arccosine alone
  // would turn a dot of 1 - 6e-8 into about 0.04 degrees.
  EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
  const Quaternion negated{-a.x, -a.y, -a.z, -a.w};
  EXPECT_EQ(Quaternion::Angle(a, negated), 0.0f);
  EXPECT_FALSE(a == negated);  // equality is sign-sensitive, as in the engine
}

TEST(QuaternionTest, EqualityUsesTheDotThreshold) {
  // Dot = cos(angle / 2) > 1 - 1e-6 holds up to about 0.16 degrees.
  EXPECT_TRUE(Quaternion::AngleAxis(0.1f, Vector3::up) == Quaternion::identity);
  // At 0.3 degrees the dot is about 1 - 3.4e-6, below the threshold; at 0.1 degrees it is about 1
  // - 3.8e-7, above it.
  EXPECT_FALSE(Quaternion::AngleAxis(0.3f, Vector3::up) == Quaternion::identity);
  EXPECT_TRUE(Quaternion::AngleAxis(0.3f, Vector3::up) != Quaternion::identity);
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShortestPath) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 1.5f), b);
  ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
  // Without the clamp, t = 2 carries the 90 degree turn on to 180.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  // 270 degrees one way is 90 the other: halfway is -45.
  ExpectSameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0));
  const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
  // The negated end gives a negative dot product. Unless one sign is flipped, the blend would go
  // the long way and sit at -135 degrees halfway.
  ExpectSameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0));
  // Equal ends have no angle between them, so a division by its sine would give NaN.
  ExpectSameRotation(Quaternion::Slerp(b, b, 0.5f), b);
}

TEST(QuaternionTest, LerpIsANormalisedClampedBlend) {
  const Quaternion a = Quaternion::AngleAxis(40, Vector3::forward);
  const Quaternion b = Quaternion::AngleAxis(-40, Vector3::forward);
  const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
  // The unnormalised midpoint of these two has length cos(20 degrees), about 0.94, so this fails
  // if Lerp skips the normalisation.
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
  ExpectSameRotation(mid, Quaternion::identity);
  ExpectSameRotation(Quaternion::Lerp(a, b, 3.0f), b);
  ExpectSameRotation(Quaternion::Lerp(a, b, -3.0f), a);
  const Quaternion negatedA{-a.x, -a.y, -a.z, -a.w};
  ExpectSameRotation(Quaternion::Lerp(a, negatedA, 0.5f), a);  // same rotation, no zero sum
}

TEST(QuaternionTest, RotateTowardsNeverOvershoots) {
  const Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity, target, 30), Quaternion::identity),
      30.0f, 1e-2f);
  // The step of 120 exceeds the 90 degrees that remain, so the result is the target itself.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, target, 120), target);
}

TEST(QuaternionTest, NormalizeMakesUnitLengthAndZeroGivesIdentity) {
  const Quaternion q = Quaternion(0, 2, 0, 2).normalized();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  // Dividing by the zero length would give NaN; identity is returned instead.
  EXPECT_EQ(Quaternion().normalized(), Quaternion::identity);
}

}  // namespace
}  // namespace engine
