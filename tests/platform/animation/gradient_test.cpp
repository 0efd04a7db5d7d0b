// Gradients: linear blends between colour keys and between alpha keys, clamped.
#include "platform/animation/gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Checks how a gradient turns its keys into one colour for a given t. Red, green and blue come
// from the colour keys and alpha from the alpha keys, each list blended on its own times. Colours
// are compared channel by channel within 1e-6, and t is printed on a mismatch to tell table rows
// apart.
void ExpectColor(const Color& actual, const Color& expected, float t) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f) << "t = " << t;
  EXPECT_NEAR(actual.g, expected.g, 1e-6f) << "t = " << t;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << "t = " << t;
  EXPECT_NEAR(actual.a, expected.a, 1e-6f) << "t = " << t;
}

TEST(Gradient, NewGradientIsOpaqueWhite) {
  const Gradient g;
  ExpectColor(g.Evaluate(0.3f), Color(1, 1, 1, 1), 0.3f);
  EXPECT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.alphaKeys().size(), 2u);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  g.SetKeys({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}},
            {{1.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 1.0f}});
  struct Row {
    float t;
    Color expected;
  };
  // At 0.25 red is a quarter of the way to blue, while alpha is halfway from 1.0 to 0.5, giving
  // 0.75. A t outside 0 to 1 holds the end key, and NaN gives the first key.
  const Row rows[] = {
      {0.0f, {1, 0, 0, 1}},          {0.25f, {0.75f, 0, 0.25f, 0.75f}},
      {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {0.75f, {0.25f, 0, 0.75f, 0.25f}},
      {1.0f, {0, 0, 1, 0}},          {-2.0f, {1, 0, 0, 1}},
      {7.0f, {0, 0, 1, 0}},          {std::nanf(""), {1, 0, 0, 1}},
  };
  for (const Row& row : rows) ExpectColor(g.Evaluate(row.t), row.expected, row.t);
}

TEST(Gradient, KeysInsideTheRangeHoldOutsideThemAndAreSortedAndClamped) {
  Gradient g;
  g.SetKeys({{Color(0, 1, 0, 1), 0.8f}, {Color(0, 0, 0, 1), 0.2f}, {Color(1, 1, 1, 1), 1.5f}}, {});
  ASSERT_EQ(g.colorKeys().size(), 3u);
  EXPECT_EQ(g.colorKeys()[0].time, 0.2f);
  EXPECT_EQ(g.colorKeys()[2].time, 1.0f);                  // clamped
  ExpectColor(g.Evaluate(0.1f), Color(0, 0, 0, 1), 0.1f);  // held before the first key
  ExpectColor(g.Evaluate(0.5f), Color(0, 0.5f, 0, 1), 0.5f);
  ExpectColor(g.Evaluate(0.9f), Color(0.5f, 1, 0.5f, 1), 0.9f);  // alpha 1 without alpha keys

  // Emptying the colour keys falls back to white, and a lone alpha key holds its 0.25 at every t.
  g.set_colorKeys({});
  g.set_alphaKeys({{0.25f, 0.4f}});
  ExpectColor(g.Evaluate(0.9f), Color(1, 1, 1, 0.25f), 0.9f);
}

}  // namespace
}  // namespace engine
