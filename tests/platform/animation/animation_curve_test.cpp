// Animation curves: Hermite evaluation between keys, held ends, key editing.
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float t;
  float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-6f) << "t = " << s.t;
}

TEST(AnimationCurve, LinearIsExactAtKeysBetweenThemAndHeldOutside) {
  ExpectSamples(AnimationCurve::Linear(0, 0, 1, 1),
                {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {-3, 0}, {1.5f, 1}, {1000, 1}});
  ExpectSamples(AnimationCurve::Linear(2, 10, 4, 0), {{1, 10}, {3, 5}, {3.5f, 2.5f}, {5, 0}});
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
  // h01(s) = -2 s^3 + 3 s^2 for a rise from 0 to 1.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  // A head-bob style curve with flat tangents: 0 -> 1 -> 0 -> -1 -> 0 every half second.
  const AnimationCurve bob{{0, 0}, {0.5f, 1}, {1, 0}, {1.5f, -1}, {2, 0}};
  ExpectSamples(bob, {{0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1.25f, -0.5f}, {2, 0}, {2.05f, 0}});
  ExpectSamples(AnimationCurve::Constant(0, 3, 0.7f), {{-1, 0.7f}, {1.5f, 0.7f}, {4, 0.7f}});
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // v = h10 d m0 + h01 v1 + h11 d m1 at s = 0.5: 0.125 m0 + 0.5 - 0.125 m1.
  ExpectSamples(AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}, {{0.5f, 0.75f}});
  ExpectSamples(AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}}, {{0.5f, 0.25f}});
  // The key span scales the tangents: a 2 s segment with slope-matching tangents stays linear.
  ExpectSamples(AnimationCurve{{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}}, {{0.5f, 0.25f}, {1, 0.5f}});
  // An infinite tangent makes a step.
  ExpectSamples(AnimationCurve{{0, 2, 0, kInf}, {1, 5, 0, 0}}, {{0.5f, 2}, {0.999f, 2}, {1, 5}});
}

TEST(AnimationCurve, EmptySingleAndNaN) {
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
  ExpectSamples(AnimationCurve{{1, 4}}, {{0, 4}, {1, 4}, {9, 4}});
  EXPECT_TRUE(std::isnan(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::nanf(""))));
}

TEST(AnimationCurve, KeysStaySortedAndEditsAreChecked) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(Keyframe{1, 10}), 0);
  EXPECT_EQ(c.AddKey(Keyframe{0, 0}), 0);
  EXPECT_EQ(c.AddKey(2, 30), 2);
  EXPECT_EQ(c.AddKey(Keyframe{1, 99}), -1);  // a key already sits at 1
  EXPECT_EQ(c.AddKey(Keyframe{std::nanf(""), 1}), -1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[1].value, 10.0f);
  EXPECT_FLOAT_EQ(c[2].inTangent, 20.0f);  // smooth: the slope to its neighbour

  EXPECT_EQ(c.AddKey(1.5f, 20), 2);  // between (1, 10) and (2, 30): tangent (30 - 10) / 1
  EXPECT_FLOAT_EQ(c[2].outTangent, 20.0f);

  EXPECT_EQ(c.MoveKey(0, Keyframe{3, 40}), 3);
  EXPECT_EQ(c.keys().back().value, 40.0f);
  EXPECT_EQ(c.MoveKey(0, Keyframe{2, 0}), -1);  // collides with the key at 2
  EXPECT_EQ(c.length(), 4);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 3);
  EXPECT_THROW(c.RemoveKey(3), IndexOutOfRangeError);
  EXPECT_THROW((void)c[-1], IndexOutOfRangeError);
  EXPECT_THROW(c.MoveKey(5, Keyframe{}), IndexOutOfRangeError);

  c.set_keys({{2, 1}, {0, 0}, {1, 5}});
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c[2].time, 2.0f);
}

}  // namespace
}  // namespace engine
