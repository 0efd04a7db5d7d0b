/*
 * Tests two generators that differ in how they are owned: Random, a static one whose state is
 * shared by the whole process, and SystemRandom, an object with its own seed and sequence. The
 * lowest layer, the raw 32-bit steps and their mapping to numbers, is checked first with fixed
 * inputs, then the public draws for range, spread and repeatability. The two also treat reversed
 * integer bounds differently: Random returns the minimum, while SystemRandom throws.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  // Random is shared static state, so each test starts from a fixed seed. Results then repeat
  // between runs and do not depend on which tests ran before.
  void SetUp() override { Random::InitState(20240601); }
};

TEST(Pcg32Test, MatchesTheReferenceSequence) {
  // pcg32_srandom_r(&rng, 42u, 54u) followed by pcg32_random_r, from the reference demo.
  detail::Pcg32 generator(42U, 54U);
  for (std::uint32_t expected :
       {0xa15c02b7U, 0x7b47f409U, 0xba1d3330U, 0x83d2f293U, 0xbfa4784bU, 0xcbed606eU})
    EXPECT_EQ(generator.Next(), expected);
}

TEST(Pcg32Test, NextBelowStaysBelowTheBound) {
  detail::Pcg32 generator(1U, 2U);
  // A bound of 1 leaves 0 as the sole result. 0x80000001 fits only once into the 32-bit range, so
  // an unbiased reduction has to discard nearly half of the raw values.
  for (std::uint32_t bound : {1U, 2U, 3U, 7U, 1000U, 0x80000001U, 0xFFFFFFFFU})
    for (int i = 0; i < 2000; ++i) EXPECT_LT(generator.NextBelow(bound), bound);
}

TEST(RandomMappingTest, TheUnitRangeIncludesBothEnds) {
  EXPECT_EQ(detail::UnitInclusive(0U), 0.0f);
  EXPECT_EQ(detail::UnitInclusive(0xFFFFFFFFU), 1.0f);
  EXPECT_EQ(detail::UnitInclusive(0xFFU), 0.0f);  // the low bits do not matter
  // Clearing bit 8 of an all-ones draw must already show, while the eight bits below it do not
  // count.
  EXPECT_LT(detail::UnitInclusive(0xFFFFFEFFU), 1.0f);
}

TEST(RandomMappingTest, FloatRangeReachesBothBoundsExactly) {
  struct Case {
    float min, max;
  };
  // The spread from 1e-3 to 1e7 is where min + (max - min) can round away from max, and the last
  // pair is reversed, hence the sorted lo and hi below.
  for (const Case& c :
       {Case{0.25f, 1.0f}, Case{0.1f, 0.3f}, Case{-5.0f, 5.0f}, Case{1e-3f, 1e7f}, Case{2.0f, -2.0f}}) {
    EXPECT_EQ(detail::RangeFromUnit(c.min, c.max, 0.0f), c.min);
    EXPECT_EQ(detail::RangeFromUnit(c.min, c.max, 1.0f), c.max);
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // 0.99999994f is the largest float below 1, the likeliest place for rounding to step past a
    // bound.
    for (float t : {1e-7f, 0.5f, 0.99999994f}) {
      const float value = detail::RangeFromUnit(c.min, c.max, t);
      EXPECT_GE(value, lo);
      EXPECT_LE(value, hi);
    }
  }
  EXPECT_EQ(detail::RangeFromUnit(3.0f, 3.0f, 0.7f), 3.0f);
}

TEST(RandomMappingTest, TheDoubleUnitRangeExcludesOne) {
  EXPECT_EQ(detail::UnitExclusive(0U, 0U), 0.0);
  // 1 - 2^-53 is the largest double below 1, so even all-ones input stays inside the half-open
  // range.
  EXPECT_EQ(detail::UnitExclusive(0xFFFFFFFFU, 0xFFFFFFFFU), 1.0 - 0x1.0p-53);
}

TEST_F(RandomTest, IntegerRangeNeverReturnsTheUpperBound) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int face = Random::Range(1, 7);
    ASSERT_GE(face, 1);
    ASSERT_LT(face, 7);
    seen.insert(face);
  }
  EXPECT_EQ(seen.size(), 6U);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(Random::Range(4, 5), 4);
  // The span is 2^32 - 1, which overflows int, so the width has to be computed in an unsigned or
  // wider type.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(RandomTest, AnEmptyOrReversedIntegerRangeGivesTheMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-1, -3), -1);
}

TEST_F(RandomTest, FloatDrawsStayWithinTheClosedRange) {
  // Both start outside [0, 1] on the far side, so the first draw replaces them.
  float lowest = 2.0f, highest = -1.0f;
  for (int i = 0; i < 5000; ++i) {
    const float food = Random::Range(0.25f, 1.0f);
    ASSERT_GE(food, 0.25f);
    ASSERT_LE(food, 1.0f);
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);  // the draws spread over the whole range
  EXPECT_GT(highest, 0.99f);
}

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
  // Mixes the kinds of draw, so the sequences match only if each kind advances the shared state by
  // a repeatable amount.
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(Random::Range(0, 1000));
      values.push_back(static_cast<double>(Random::Range(-1.0f, 1.0f)));
      values.push_back(static_cast<double>(Random::value()));
      values.push_back(static_cast<double>(Random::rotation().w));
    }
    return values;
  };
  Random::InitState(7);
  const std::vector<double> first = draw();
  Random::InitState(7);
  EXPECT_EQ(draw(), first);
  Random::InitState(8);
  EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, SavedStateReplaysTheSequence) {
  (void)Random::value();
  // Saved after one draw, so restoring must return to the middle of a sequence and not merely to a
  // seed.
  const Random::State saved = Random::state();
  const int a = Random::Range(0, 1'000'000);
  const float b = Random::value();
  Random::set_state(saved);
  EXPECT_EQ(Random::Range(0, 1'000'000), a);
  EXPECT_EQ(Random::value(), b);
}

TEST_F(RandomTest, GeometricDraws) {
  double sumX = 0.0;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    const Vector3 onSphere = Random::onUnitSphere();
    ASSERT_NEAR(onSphere.sqrMagnitude(), 1.0f, 1e-5f);
    sumX += static_cast<double>(onSphere.x);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
  }
  // On an evenly covered sphere x averages 0. For 2000 points the standard error is about 0.013,
  // which leaves 0.05 as a comfortable margin.
  EXPECT_NEAR(sumX / 2000.0, 0.0, 0.05);
}

TEST_F(RandomTest, ConcurrentDrawsLoseNoStep) {
  // Being constexpr, kDraws can be read inside the lambda without a capture.
  constexpr int kThreads = 4, kDraws = 2000;
  Random::InitState(99);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < kDraws; ++i) (void)Random::value();
    });
  for (auto& thread : threads) thread.join();
  // Read after the joins, when no thread is still drawing. Threads may interleave in any order,
  // but 4 * 2000 steps from one seed end in one state; two threads taking the same step would
  // leave it behind.
  const Random::State afterThreads = Random::state();
  Random::InitState(99);
  for (int i = 0; i < kThreads * kDraws; ++i) (void)Random::value();
  EXPECT_EQ(Random::state(), afterThreads);
}

TEST(SystemRandomTest, TheSameSeedGivesTheSameSequence) {
  SystemRandom a(12345), b(12345), c(54321);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double x = a.NextDouble();
    EXPECT_EQ(x, b.NextDouble());
    differs = differs || x != c.NextDouble();
  }
  EXPECT_TRUE(differs);
}

TEST(SystemRandomTest, BoundsAreHalfOpen) {
  SystemRandom random(3);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const double d = random.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const int j = random.Next(0, 4);  // a shuffle's j in [0, i) with i = 4
    ASSERT_GE(j, 0);
    ASSERT_LT(j, 4);
    seen.insert(j);
    ASSERT_LT(random.Next(10), 10);
    ASSERT_GE(random.Next(), 0);
    // The upper bound is excluded for negative ranges too, leaving -3 and -2.
    ASSERT_LT(random.Next(-3, -1), -1);
  }
  EXPECT_EQ(seen.size(), 4U);
  EXPECT_EQ(random.Next(5, 5), 5);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_LT(random.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
            std::numeric_limits<int>::max());
}

TEST(SystemRandomTest, ReversedOrNegativeBoundsThrow) {
  SystemRandom random(1);
  EXPECT_THROW((void)random.Next(3, 2), ArgumentError);
  EXPECT_THROW((void)random.Next(-1), ArgumentError);
}

TEST(SystemRandomTest, DefaultSeedsCanBeMadeReproducible) {
  SystemRandom::ReseedDefaults(5);
  SystemRandom first, second;
  SystemRandom::ReseedDefaults(5);
  // Default seeds are handed out in construction order, so after the same reseed the first object
  // matches first and the second matches second, while the two within a pair differ.
  SystemRandom firstAgain, secondAgain;
  const int a = first.Next(), b = second.Next();
  EXPECT_EQ(firstAgain.Next(), a);
  EXPECT_EQ(secondAgain.Next(), b);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace engine
