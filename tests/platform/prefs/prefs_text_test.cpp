/*
 * Checks the text forms of preference values in both directions: floats must come back with the
 * same bits, and strings must survive escaping and unescaping. Malformed text must give an empty
 * result instead of a value.
 */
#include "platform/prefs/prefs_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace engine::detail {
namespace {

// Comparing bits tells -0 from 0 and lets a NaN match itself, which == on floats does not.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(PrefsTextTest, FloatSpellings) {
  struct Case {
    std::uint32_t bits;
    const char* text;
  };
  // NaN payloads are the low 23 bits: 0xffa00000 has the sign set and payload 0x200000, giving
  // "-nan(0x200000)", while 0x7fc00000 prints as plain "nan".
  const Case cases[] = {
      {Bits(1.15f), "1.15"},
      {Bits(0.9f + 0.25f), "1.15"},
      {Bits(0.0f), "0"},
      {0x8000'0000u, "-0"},
      {0x0000'0001u, "1e-45"},
      {0x7f80'0000u, "inf"},
      {0xff80'0000u, "-inf"},
      {0x7fc0'0000u, "nan"},
      {0xffc0'0000u, "-nan"},
      {0x7f80'0001u, "nan(0x1)"},
      {0xffa0'0000u, "-nan(0x200000)"},
  };
  for (const Case& c : cases) {
    const float value = std::bit_cast<float>(c.bits);
    EXPECT_EQ(FormatPrefsFloat(value), c.text);
    const auto back = ParsePrefsFloat(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(Bits(*back), c.bits) << c.text;
  }
}

// Every 65521st bit pattern (all exponents, signs and NaN payloads are visited) reads back exact.
TEST(PrefsTextTest, FloatTextReadsBackBitIdentical) {
  // The counter is 64 bits wide so that it can pass 0xffffffff and end the loop; a 32-bit one
  // would wrap.
  for (std::uint64_t bits = 0; bits <= 0xffff'ffffu; bits += 65521) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const std::string text = FormatPrefsFloat(value);
    const auto back = ParsePrefsFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(Bits(*back), bits) << text;
  }
}

TEST(PrefsTextTest, NonFloatTextsAreRejected) {
  // 1e39 is beyond the float range, payload 0 would spell infinity, and 0x800000 needs a 24th bit.
  for (const char* text : {"", " 1", "1 ", "+1", "1.5x", "1.5.2", "0x1p3", "1e39", "-1e39", "INF", "infinity",
                           "NaN", "nan(0x0)", "nan(0x800000)", "nan(0x)", "nan(1)", "--1"}) {
    EXPECT_FALSE(ParsePrefsFloat(text).has_value()) << "'" << text << "'";
  }
  EXPECT_EQ(ParsePrefsFloat("2.50"), 2.5f);
  EXPECT_EQ(ParsePrefsFloat("1e-3"), 0.001f);
}

TEST(PrefsTextTest, EscapesKeepEveryTextOnOneLine) {
  EXPECT_EQ(EscapePrefsText("a\\b\tc\nd\re"), "a\\\\b\\tc\\nd\\re");
  EXPECT_EQ(EscapePrefsText("\xC3\xA9t\xC3\xA9 \"q\""), "\xC3\xA9t\xC3\xA9 \"q\"");
  const std::string texts[] = {"", "\\", "\\t", "\t\n\r\\", "end\\", std::string("n\0l", 3)};
  for (const std::string& text : texts) {
    const std::string escaped = EscapePrefsText(text);
    EXPECT_EQ(escaped.find_first_of("\t\n\r"), std::string::npos);
    EXPECT_EQ(UnescapePrefsText(escaped), text);
  }
  for (const char* bad : {"\\", "a\\", "\\q", "\\x41", "\\ "}) EXPECT_FALSE(UnescapePrefsText(bad)) << bad;
}

}  // namespace
}  // namespace engine::detail
