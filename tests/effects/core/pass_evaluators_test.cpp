// The sweep's two-key gradient and curve give the very bits Gradient::Evaluate and
// AnimationCurve::Evaluate give, at every time: inside, at and beyond the keys, NaN and infinities.
#include "effects/core/pass_evaluators.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace effects {
namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Gradient;
using engine::Keyframe;

// Comparing the bit patterns is stricter than comparing floats: 0.0f and -0.0f count as different,
// and a NaN equals another NaN only when sign and payload match, whereas == on floats would never
// accept it.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The key times, their neighbours, the ends, the odd values, and a spread of random times.
std::vector<float> Times(const std::vector<float>& keyTimes) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<float> times = {
      0.0f,   -0.0f,    1.0f, 0.5f, -1.0f, 2.0f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN(),
      1e-30f, 0.999999f};
  for (float k : keyTimes) {
    times.push_back(k);
    // The adjacent floats on either side of a key are where the choice between clamping to the key
    // and blending flips, so a < written as <= can show here.
    times.push_back(std::nextafter(k, -kInf));
    times.push_back(std::nextafter(k, kInf));
  }
  // The fixed seed makes the generator yield the same sequence in each run, so a failing time
  // comes back.
  std::mt19937 random(3);
  // The keys below lie within 0 to 1, so this range also yields times before the first key and
  // after the last.
  std::uniform_real_distribution<float> spread(-0.2f, 1.2f);
  for (int k = 0; k < 2000; ++k) times.push_back(spread(random));
  return times;
}

struct GradientCase {
  std::string name;
  std::vector<engine::GradientColorKey> colors;
  std::vector<engine::GradientAlphaKey> alphas;
};

class TwoKeyGradientTest : public ::testing::TestWithParam<GradientCase> {};

// Evaluates each case both ways at each time from Times and compares the four channels bit for
// bit. Cases with fewer than two keys must also be accepted by TwoKeyGradient::Of.
TEST_P(TwoKeyGradientTest, GivesTheGradientsBits) {
  Gradient g;
  g.SetKeys(GetParam().colors, GetParam().alphas);
  const std::optional<TwoKeyGradient> fast = TwoKeyGradient::Of(g);
  ASSERT_TRUE(fast.has_value());
  std::vector<float> keyTimes;
  // The times are read back from the gradient, so they are the ones it holds after SetKeys.
  for (const auto& k : g.colorKeys()) keyTimes.push_back(k.time);
  for (const auto& k : g.alphaKeys()) keyTimes.push_back(k.time);
  for (float t : Times(keyTimes)) {
    const Color want = g.Evaluate(t);
    // At<true> is called only when unit() holds; other gradients go through the general At.
    const Color got = fast->unit() ? fast->At<true>(t) : fast->At(t);
    // std::to_string prints six decimals, so a key at 0.5 and its two neighbours from
    // std::nextafter all show as 0.500000 in a failure.
    SCOPED_TRACE("t = " + std::to_string(t));
    EXPECT_EQ(Bits(got.r), Bits(want.r));
    EXPECT_EQ(Bits(got.g), Bits(want.g));
    EXPECT_EQ(Bits(got.b), Bits(want.b));
    EXPECT_EQ(Bits(got.a), Bits(want.a));
    // A unit gradient has so far been checked only through At<true>, so the general form is held
    // to the same result here, on red and alpha.
    if (fast->unit()) {
      const Color general = fast->At(t);
      EXPECT_EQ(Bits(general.r), Bits(want.r));
      EXPECT_EQ(Bits(general.a), Bits(want.a));
    }
  }
}

// Colour and alpha keys are timed separately. In Inside, t = 0.3 lies between the colour keys at
// 0.2 and 0.7 but before the first alpha key at 0.35. SameTime leaves no time between its keys, so
// a blend dividing by that span would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Keys, TwoKeyGradientTest,
    ::testing::Values(
        GradientCase{"Default", {{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {1, 1}}},
        GradientCase{"WhiteToClear", {{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {0, 1}}},
        GradientCase{"BlueToWhite", {{Color(0.6f, 0.8f, 1.0f), 0}, {Color::white, 1}}, {{1, 0}, {0, 1}}},
        GradientCase{
            "Inside", {{Color::red, 0.2f}, {Color(0.1f, 0.3f, 0.7f), 0.7f}}, {{0.9f, 0.35f}, {0.1f, 0.6f}}},
        GradientCase{"Hdr", {{Color(4, -1, 0.5f), 0}, {Color(0, 3, 9), 1}}, {{2, 0}, {-1, 1}}},
        GradientCase{"SameTime", {{Color::red, 0.5f}, {Color::blue, 0.5f}}, {{0.2f, 0.4f}, {0.8f, 0.4f}}},
        GradientCase{"OneKeyEach", {{Color::green, 0.3f}}, {{0.25f, 0.8f}}}, GradientCase{"NoKeys", {}, {}},
        GradientCase{"ColoursOnly", {{Color::red, 0}, {Color::blue, 1}}, {}}),
    [](const auto& p) { return p.param.name; });

// Three keys in either list are enough for a refusal: first three colours with two alphas, then
// one colour with three alphas.
TEST(TwoKeyGradientTest, TakesNoGradientWithThreeKeys) {
  Gradient g;
  g.SetKeys({{Color::red, 0}, {Color::green, 0.5f}, {Color::blue, 1}}, {{1, 0}, {0, 1}});
  EXPECT_FALSE(TwoKeyGradient::Of(g).has_value());
  g.SetKeys({{Color::red, 0}}, {{1, 0}, {0.5f, 0.5f}, {0, 1}});
  EXPECT_FALSE(TwoKeyGradient::Of(g).has_value());
}

struct CurveCase {
  std::string name;
  std::vector<Keyframe> keys;
};

class TwoKeyCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The general At is compared for each curve, and At<true> in addition where unit() holds.
TEST_P(TwoKeyCurveTest, GivesTheCurvesBits) {
  const AnimationCurve curve(GetParam().keys);
  const std::optional<TwoKeyCurve> fast = TwoKeyCurve::Of(curve);
  ASSERT_TRUE(fast.has_value());
  std::vector<float> keyTimes;
  for (const Keyframe& k : curve.keys()) keyTimes.push_back(k.time);
  for (float t : Times(keyTimes)) {
    SCOPED_TRACE("t = " + std::to_string(t));
    EXPECT_EQ(Bits(fast->At(t)), Bits(curve.Evaluate(t)));
    if (fast->unit()) {
      EXPECT_EQ(Bits(fast->At<true>(t)), Bits(curve.Evaluate(t)));
    }
  }
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Step puts an infinity into its first key, where plain blending arithmetic could turn into NaN.
// EaseInOut runs from 0.1 to 0.9, so 0 and 1 fall outside its keys. OneKey and NoKeys have no
// segment to blend over.
INSTANTIATE_TEST_SUITE_P(Keys, TwoKeyCurveTest,
                         ::testing::Values(CurveCase{"Linear", AnimationCurve::Linear(0, 0, 1, 1).keys()},
                                           CurveCase{"Falling", AnimationCurve::Linear(0, 2, 1, 0.5f).keys()},
                                           CurveCase{"EaseInOut",
                                                     AnimationCurve::EaseInOut(0.1f, 1, 0.9f, 3).keys()},
                                           CurveCase{"Constant", AnimationCurve::Constant(0, 1, 1).keys()},
                                           CurveCase{"Tangents", {{0.2f, 1, 0, 5}, {0.8f, -2, -3, 0}}},
                                           CurveCase{"Step", {{0, 1, 0, kInfinity}, {1, 4, 0, 0}}},
                                           CurveCase{"OneKey", {{0.5f, 7}}}, CurveCase{"NoKeys", {}}),
                         [](const auto& p) { return p.param.name; });

TEST(TwoKeyCurveTest, TakesNoCurveWithThreeKeys) {
  const AnimationCurve curve({{0, 0}, {0.5f, 1}, {1, 0}});
  EXPECT_FALSE(TwoKeyCurve::Of(curve).has_value());
}

}  // namespace
}  // namespace effects
