/*
 * Pins the colour arithmetic: named values, equality, conversion between float and byte channels,
 * interpolation, text and HSV. Whole float colours are compared with the approximate ==, so small
 * rounding errors pass there, while the named colours are compared channel by channel and exactly.
 * Conversion to bytes cuts fractions off, which several expected values depend on.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(ColorTest, NamedColours) {
  struct Case {
    Color color;
    float r, g, b, a;
  };
  // Yellow is not pure red plus green: its lower channels are 235/255 and 4/255, which is why it
  // turns into the bytes 255, 235, 4 further down.
  const Case cases[] = {{Color::white, 1, 1, 1, 1},         {Color::black, 0, 0, 0, 1},
                        {Color::red, 1, 0, 0, 1},           {Color::green, 0, 1, 0, 1},
                        {Color::blue, 0, 0, 1, 1},          {Color::yellow, 1, 0.92156863f, 0.015686275f, 1},
                        {Color::cyan, 0, 1, 1, 1},          {Color::magenta, 1, 0, 1, 1},
                        {Color::gray, 0.5f, 0.5f, 0.5f, 1}, {Color::grey, 0.5f, 0.5f, 0.5f, 1},
                        {Color::clear, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.color.r, c.r);
    EXPECT_EQ(c.color.g, c.g);
    EXPECT_EQ(c.color.b, c.b);
    EXPECT_EQ(c.color.a, c.a);
  }
  EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);
}

TEST(ColorTest, EqualityIsApproximateOverAllFourChannels) {
  const Color base(0.5f, 0.5f, 0.5f, 1);
  // The squared difference is what counts: 9e-6 gives 8.1e-11 and passes, 1.1e-5 gives 1.21e-10
  // and fails, even on alpha alone.
  EXPECT_TRUE(base == Color(0.5f + 9e-6f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(base == Color(0.5f, 0.5f, 0.5f, 1 - 1.1e-5f));
  // 6e-6 alone is equal; on all four channels the squared sum is 1.44e-10.
  EXPECT_TRUE(base == Color(0.5f + 6e-6f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(base == Color(0.5f + 6e-6f, 0.5f + 6e-6f, 0.5f + 6e-6f, 1 - 6e-6f));
}

TEST(ColorTest, FloatToByteClampsAndTruncates) {
  struct Case {
    float channel;
    int byte;
  };
  // 0.5 * 255 is 127.5 and 0.999 * 255 is 254.745; both lose the fraction. Values outside 0 to 1
  // end at the nearest limit, and NaN becomes 0.
  const Case cases[] = {{0, 0},        {1, 255},    {0.5f, 127},
                        {0.999f, 254}, {0.2f, 51},  {1.5f, 255},
                        {-0.2f, 0},    {0.003f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
    EXPECT_EQ(converted.r, c.byte) << c.channel;
    EXPECT_EQ(converted.a, c.byte) << c.channel;
  }
  EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
}

TEST(ColorTest, ByteToFloatDividesBy255) {
  const Color c = Color32(255, 51, 0, 128);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.2f);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
}

TEST(ColorTest, LerpsClamp) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color(1, 1, 1, 0), Color::black, 1.5f), Color::black);
  EXPECT_EQ(Color::Lerp(Color(1, 1, 1, 0), Color::black, -1), Color(1, 1, 1, 0));
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2), Color(1, 1, 1, 1));
  const Color32 from(0, 200, 10, 255);
  const Color32 to(255, 100, 10, 0);
  // Halfway from 0 to 255 is 127.5, cut to 127; 200 to 100 gives 150. A NaN t, below, ends up at
  // the start colour, as t = 0 does.
  EXPECT_EQ(Color32::Lerp(from, to, 0.5f), Color32(127, 150, 10, 127));
  EXPECT_EQ(Color32::Lerp(from, to, 2), to);
  EXPECT_EQ(Color32::Lerp(from, to, -1), from);
  EXPECT_EQ(Color32::Lerp(from, to, std::numeric_limits<float>::quiet_NaN()), from);
}

TEST(ColorTest, ArithmeticAndText) {
  EXPECT_EQ(Color(0.5f, 1, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Alpha takes part and nothing clamps: 1 + 1 gives 2.
  EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(Color32(255, 0, 7, 255).ToString(), "RGBA(255, 0, 7, 255)");
}

TEST(ColorTest, HsvConversions) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue is in turns, so 1/3 is 120 degrees. In the last row the smallest channel is v * (1 - s) =
  // 0.5.
  const Case cases[] = {{0, 1, 1, Color::red},
                        {1.0f / 3, 1, 1, Color::green},
                        {2.0f / 3, 1, 1, Color::blue},
                        {1, 1, 1, Color::red},
                        {1.0f / 6, 1, 1, Color(1, 1, 0)},
                        {0, 0, 0.5f, Color::gray},
                        {0.5f, 0.5f, 1, Color(0.5f, 1, 1)}};
  for (const Case& c : cases) {
    EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h;
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    // Hue 1 and hue 0 are both red, and the way back gives 0, so 1 cannot make the round trip.
    EXPECT_NEAR(h, c.h == 1 ? 0 : c.h, 1e-6f);
    EXPECT_NEAR(s, c.s, 1e-6f);
    EXPECT_NEAR(v, c.v, 1e-6f);
  }
  // The last argument lets the value exceed 1; with false, v = 2 is clamped to 1.
  EXPECT_EQ(Color::HSVToRGB(0, 1, 2, true), Color(2, 0, 0));
  EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color(1, 0, 0));
}

}  // namespace
}  // namespace engine
