/*
 * Pins the scalar math helpers with tables and hand-worked values, above all at ties, NaN,
 * infinities, out-of-range integers, empty lists and angle wraps. SmoothDamp is run over many
 * frames with position and velocity fed back into the next call. Noise is checked mainly by its
 * properties: range, repeatability and period.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathfTest, KeepsIeeeBehaviour) {
  volatile float zero = 0.0f;  // not folded by the compiler
  // Compiler modes that relax floating-point rules, such as fast-math, can break these checks, and
  // the NaN and infinity cases further down rely on the same rules.
  EXPECT_EQ(1.0f / zero, Mathf::Infinity);
  EXPECT_EQ(-1.0f / zero, Mathf::NegativeInfinity);
  const float nan = zero / zero;
  EXPECT_FALSE(nan < 1.0f);
  EXPECT_FALSE(nan >= 1.0f);
  EXPECT_FALSE(nan == nan);
  volatile float smallest = Mathf::Epsilon;
  EXPECT_GT(smallest * 1.0f, 0.0f);  // denormals are not flushed to zero
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
}

TEST(MathfTest, RoundTakesHalvesToEven) {
  struct Case {
    float value;
    float rounded;
  };
  // -0.5 rounds to zero, whose sign does not matter to ==. 22.5 goes down and 23.5 up, each to its
  // even neighbour.
  const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {-0.5f, 0.0f},
                        {-1.5f, -2.0f}, {22.5f, 22.0f}, {23.5f, 24.0f}, {-2.5f, -2.0f},
                        {2.4f, 2.0f},   {2.6f, 3.0f},   {-2.6f, -3.0f}, {7.0f, 7.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
  }
}

TEST(MathfTest, ToIntConversionsFloorCeilAndSaturate) {
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(1.5f), 1);
  EXPECT_EQ(Mathf::CeilToInt(1.5f), 2);
  // A plain cast of a float outside the int range, or of NaN, is undefined in C++; these calls
  // must give the nearest limit, or 0 for NaN.
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, MinMaxOfListsAndEmptyLists) {
  EXPECT_EQ(Mathf::Min({3.0f, 1.0f, 2.0f}), 1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
  // The magnitude of INT_MIN is one more than INT_MAX and has no int value, so the input comes
  // back unchanged.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);  // no overflow
}

TEST(MathfTest, InterpolationClamps) {
  struct Case {
    float a, b, t, lerp, unclamped;
  };
  const Case cases[] = {
      {0, 10, 0.5f, 5, 5}, {0, 10, 1.5f, 10, 15}, {0, 10, -0.5f, 0, -5}, {10, 0, 2, 0, -10}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp) << c.t;
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.t;
  }
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.0001f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
  // t * t * (3 - 2 * t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
}

TEST(MathfTest, InverseLerpClampsAndEqualEndsGiveZero) {
  struct Case {
    float a, b, value, expected;
  };
  // Reversed ends work: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would divide by zero, so they
  // give 0 whatever the value.
  const Case cases[] = {{0, 10, 5, 0.5f}, {0, 10, 15, 1}, {0, 10, -5, 0}, {10, 0, 2.5f, 0.75f},
                        {5, 5, 5, 0},     {5, 5, 7, 0},   {5, 5, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected) << c.a << " " << c.b << " " << c.value;
  }
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
  // The short way from 350 to 10 is +20, through 360. A step of 5 gives 355; a step of 50 covers
  // the gap and returns the target as passed, 10 and not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, WrappingAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
  // The period is 4 here: 3 is on the way back, 4 - 3 = 1, and 5 wraps to 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // Differences fall in (-180, 180], so a half turn comes out as +180 even when asked for as -180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -180), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
  // The result is not wrapped: 350 + 20 * 0.5 is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 3), 370);  // t clamped
}

TEST(MathfTest, SmoothDampFirstStepsArePinned) {
  // Game Programming Gems 4 with smoothTime 1, dt 0.1 (omega 2, decay 1 / 1.22108).
  float velocity = 0.0f;
  // Worked through: temp = (0 + 2 * -10) * 0.1 = -2, so x = 10 + (-10 - 2) / 1.22108 = 0.17263 and
  // velocity = (0 - 2 * -2) / 1.22108 = 3.27579.
  float x = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(x, 0.172634f, 1e-5f);
  EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
  x = Mathf::SmoothDamp(x, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(x, 0.610558f, 1e-5f);
  EXPECT_NEAR(velocity, 5.365396f, 1e-5f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  for (float target : {10.0f, -3.0f}) {
    float x = 0.0f;
    float velocity = 0.0f;
    float previousDistance = Mathf::Abs(target);
    for (int frame = 0; frame < 300; ++frame) {
      x = Mathf::SmoothDamp(x, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
      const float distance = Mathf::Abs(target - x);
      ASSERT_LE(distance, previousDistance) << frame;
      // The product turns negative once x passes the target, whichever side of zero the target
      // lies on.
      ASSERT_GE((target - x) * target, 0.0f) << "passed the target at frame " << frame;
      previousDistance = distance;
    }
    EXPECT_NEAR(x, target, 1e-3f);
  }
}

TEST(MathfTest, SmoothDampHonoursMaxSpeedAndPausedFrames) {
  float x = 0.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 10; ++frame) x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.5f, 2.0f, 0.1f);
  EXPECT_LE(x, 2.0f + 1e-4f);  // at most 2 units per second over one second
  EXPECT_GT(x, 1.0f);

  // A paused frame (dt 0) moves nothing; sitting on the target leaves a zero velocity, not NaN.
  velocity = 1.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.5f, Mathf::Infinity, 0.0f), 3.0f);
  velocity = 0.0f;
  // On the target with dt 0, a velocity computed as distance over dt would be 0 / 0.
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.5f, Mathf::Infinity, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, Approximately) {
  // The tolerance grows with the values: 0.0005 passes at 1000 while 0.00001 fails at 1. At zero
  // it is tiny, letting Epsilon through but not 1e-40.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0005f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(MathfTest, PerlinNoiseIsDeterministicAndInRange) {
  float lowest = 1.0f;
  float highest = 0.0f;
  // Steps of 0.37 and 0.41 spread the samples between the integer lattice points, where the noise
  // sits at its middle value.
  for (float x = -40.0f; x < 40.0f; x += 0.37f) {
    for (float y = -40.0f; y < 40.0f; y += 0.41f) {
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f) << x << " " << y;
      ASSERT_LE(n, 1.0f) << x << " " << y;
      ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
      lowest = Mathf::Min(lowest, n);
      highest = Mathf::Max(highest, n);
    }
  }
  EXPECT_LT(lowest, 0.2f);  // uses the range, not a constant
  EXPECT_GT(highest, 0.8f);
  EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);  // lattice points
  // 1.25 and 2.75 are exact in binary and stay exact after the shifts by 256 and 512, so the
  // results can be compared exactly.
  EXPECT_EQ(Mathf::PerlinNoise(1.25f, 2.75f),
            Mathf::PerlinNoise(1.25f + 256.0f, 2.75f - 512.0f));  // period 256
  EXPECT_NE(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(2.7f, 1.3f));
  EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(kNaN, 0.0f)));
  EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(0.0f, Mathf::Infinity)));
}

TEST(MathfTest, IeeeRemainderTakesHalvesToEven) {
  struct Case {
    double x, y, expected;
  };
  // The quotient goes to the nearest integer, ties to even: 3.5 becomes 4, leaving -0.5, and 5 / 2
  // = 2.5 becomes 2, leaving 1.
  const Case cases[] = {{2.5, 1, 0.5}, {3.5, 1, -0.5}, {-2.5, 1, -0.5}, {1.7, 1, -0.3},
                        {5, 2, 1},     {7, 2, -1},     {0.25, 1, 0.25}, {-0.75, 1, 0.25}};
  for (const Case& c : cases) EXPECT_NEAR(Mathf::IEEERemainder(c.x, c.y), c.expected, 1e-12) << c.x;
  EXPECT_TRUE(std::isnan(Mathf::IEEERemainder(1.0, 0.0)));
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int value, closest, next;
  };
  // A tie goes up: 3 and 6 lie midway and give 4 and 8, while 5 is nearer to 4. For INT_MAX the
  // next power, 2^31, does not fit an int, so the largest that does is expected.
  const Case cases[] = {
      {0, 1, 1}, {1, 1, 1}, {2, 2, 2},       {3, 4, 4},          {5, 4, 8},
      {6, 8, 8}, {7, 8, 8}, {100, 128, 128}, {1000, 1024, 1024}, {INT_MAX, 1 << 30, 1 << 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
  }
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  // Zero would pass a bare v & (v - 1) test, so it is a case of its own.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
}

}  // namespace
}  // namespace engine
