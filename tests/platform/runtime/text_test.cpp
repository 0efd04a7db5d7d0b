/*
 * Tests turning values into text. ToText gives a value's plain form, Format puts its arguments
 * into numbered placeholders with an optional width and spec, FormatValue applies a spec to a
 * single value, and ReplaceAll substitutes parts of a text. Two small structs show how a type
 * takes part through ToString, with or without a spec. The format tables are filled completely
 * before their loops compare anything, so an unexpected FormatError ends such a test before its
 * first comparison.
 */
#include "platform/runtime/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/math/vector.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Declares the enum so that ToText can print the names; a value without a name, such as 9, prints
// as its number.
ENGINE_ENUM(SwipeDirection, Up, Down, Left, Right);

// Has no ToString that takes a spec, so a spec in the placeholder has no effect: {1:F2} still
// gives "(3, 4)".
struct Point {
  int x, y;
  [[nodiscard]] std::string ToString() const { return Format("({0}, {1})", x, y); }
};

// A type that honours the spec, as the vector types do.
struct Meters {
  double value;
  [[nodiscard]] std::string ToString() const { return ToText(value) + " m"; }
  // Passes the spec on to the number and adds the unit afterwards: 2.25 with F1 becomes "2.3 m".
  [[nodiscard]] std::string ToString(std::string_view spec) const { return FormatValue(value, spec) + " m"; }
};

TEST(ToTextTest, IntegersArePlainDigits) {
  EXPECT_EQ(ToText(0), "0");
  EXPECT_EQ(ToText(-5), "-5");
  EXPECT_EQ(ToText(1234567), "1234567");
  EXPECT_EQ(ToText(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(ToText(std::int64_t{9223372036854775807}), "9223372036854775807");
  EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(ToTextTest, FloatsAreTheShortestRoundTripText) {
  struct Case {
    float value;
    const char* text;
  };
  // Digits stop as soon as the text reads back to the same float, so 0.333333343f needs only
  // "0.33333334". Negative zero prints without its sign.
  for (const Case& c : {Case{0.1f, "0.1"}, Case{1.0f, "1"}, Case{100.0f, "100"}, Case{-2.5f, "-2.5"},
                        Case{0.333333343f, "0.33333334"}, Case{1e20f, "1e+20"}, Case{-0.0f, "0"},
                        Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                        Case{std::numeric_limits<float>::infinity(), "Infinity"},
                        Case{-std::numeric_limits<float>::infinity(), "-Infinity"}})
    EXPECT_EQ(ToText(c.value), c.text) << c.text;
  EXPECT_EQ(ToText(0.1), "0.1");
  EXPECT_EQ(ToText(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(ToText(250.0), "250");
}

TEST(ToTextTest, OtherValues) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText('x'), "x");
  // A null C string counts as empty text.
  EXPECT_EQ(ToText(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(ToText(SwipeDirection::Left), "Left");
  EXPECT_EQ(ToText(static_cast<SwipeDirection>(9)), "9");
  EXPECT_EQ(ToText(Point{1, -2}), "(1, -2)");
}

TEST(FormatTest, PositionalPlaceholdersAndEscapes) {
  EXPECT_EQ(Format("{0}:{1}:{2}", 1, 2, 3), "1:2:3");
  // An argument may be used twice or not at all.
  EXPECT_EQ(Format("{2}{0}{2}", "a", "unused", "b"), "bab");
  // Doubled braces stand for one brace: "{{", then "{0}", then "}}" give "{5}".
  EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
  // A positive width pads on the left and a negative one on the right; a width of 2 is no more
  // than the text needs, so nothing is cut.
  EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{0,2}]", 42), "[   42] [42   ] [42]");
}

TEST(FormatTest, LongTextsKeepEveryCharacter) {
  const std::string longText(1500, 'x');
  const std::string out = Format("[{0}|{1,-600}|{2:000000}]", longText, "pad", 42);
  // Stops the test on a wrong length, since substr would throw if the text were shorter than its
  // start position. The first '|' is at index 1501, after the bracket and 1500 letters.
  ASSERT_EQ(out.size(), 1 + 1500 + 1 + 600 + 1 + 6 + 1);
  EXPECT_EQ(out.substr(0, 4), "[xxx");
  EXPECT_EQ(out.substr(1501, 5), "|pad ");
  EXPECT_EQ(out.substr(out.size() - 8), "|000042]");
}

TEST(FormatTest, ArgumentTypes) {
  const std::string name = "Rex";
  const std::string_view view = "view";
  const char* missing = nullptr;
  EXPECT_EQ(Format("{0} {1} {2} {3} [{4}] {5}", name, view, "literal", 'c', missing, std::int64_t{-7}),
            "Rex view literal c [] -7");
  EXPECT_EQ(Format("{0} {1} {2}", true, 0.5f, 2.25), "True 0.5 2.25");
  EXPECT_EQ(Format("{0} {1:F2}", SwipeDirection::Down, Point{3, 4}), "Down (3, 4)");
  EXPECT_EQ(Format("{0} | {0:F1}", Meters{2.25}), "2.25 m | 2.3 m");
  EXPECT_EQ(Format("{0:D2}", 7U), "07");
  // Compared with the vector's own ToString, so a change to how vectors print does not break this
  // test.
  EXPECT_EQ(Format("at {0}", Vector3(1.0f, 2.0f, 3.0f)), "at " + Vector3(1.0f, 2.0f, 3.0f).ToString());
  EXPECT_EQ(Format("{0:F3}", "text ignores the spec"), "text ignores the spec");
}

TEST(FormatTest, StandardNumericSpecifiers) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Halves round away from zero (2.5 gives 3, -2.5 gives -3), judged on the exact binary value,
  // which is why 1.005 gives 1.00. A result that rounds to zero loses its minus. D counts digits
  // without the sign, so -5 with D3 is "-005", and X shows a negative int as 32-bit two's
  // complement.
  const Case cases[] = {
      {Format("{0:D2}", 7), "07"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D3}", -5), "-005"},
      {Format("{0:D}", 0), "0"},
      {Format("{0:F0}", 2.5f), "3"},
      {Format("{0:F0}", 3.5), "4"},
      {Format("{0:F0}", 0.5), "1"},
      {Format("{0:F0}", -2.5), "-3"},
      {Format("{0:F2}", 0.125), "0.13"},
      {Format("{0:F2}", 0.375f), "0.38"},
      {Format("{0:F2}", 1.005), "1.00"},  // 1.00499999999999989... is below the half
      {Format("{0:F1}", 0.15f), "0.2"},   // the float is 0.1500000059...
      {Format("{0:F1}", 0.15), "0.1"},    // the double is 0.1499999999...
      {Format("{0:F2}", 5), "5.00"},
      {Format("{0:F}", 1.0), "1.00"},
      {Format("{0:F1}", 9.96), "10.0"},
      {Format("{0:F2}", -0.001), "0.00"},
      {Format("{0:F0}", 1e20), "100000000000000000000"},
      {Format("{0:F2}", 0.1f * 100.0f), "10.00"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:N2}", -1234.5), "-1,234.50"},
      {Format("{0:N0}", 999.5), "1,000"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0:x4}", 10), "000a"},
      {Format("{0:X}", -1), "FFFFFFFF"},
      {Format("{0:G}", 0.25f), "0.25"},
      {Format("{0:F2}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// A 0 always prints a digit, while # prints one only when it is significant, so 0 with "#" is
// empty. A comma between digit places groups by thousands; one right before the point divides by
// 1000, so 1234567 gives "1234.6". A percent sign multiplies by 100.
TEST(FormatTest, CustomPatterns) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Semicolons separate the patterns for positive, negative and zero. The negative one prints no
  // minus of its own, so -5 gives "(5)". The zero pattern also applies when the value rounds to
  // zero, as 0.2 does.
  const Case cases[] = {
      {Format("{0:00}", 7), "07"},
      {Format("{0:00}:{1:00}", 5, 9), "05:09"},
      {Format("{0:00}", 123), "123"},
      {Format("{0:00}", 7.5f), "08"},
      {Format("{0:0.00}", 3.14159f), "3.14"},
      {Format("{0:0.00}", 2.675), "2.67"},  // 2.67499999... exactly
      {Format("{0:0.00}", 0.125), "0.13"},
      {Format("{0:0.00}", 12), "12.00"},
      {Format("{0:0.00}", -0.001), "0.00"},
      {Format("{0:0.##}", 2.0), "2"},
      {Format("{0:0.##}", 2.5), "2.5"},
      {Format("{0:#.##}", 0.5), ".5"},
      {Format("{0:#}", 0), ""},
      {Format("{0:#,##0}", 1234567), "1,234,567"},
      {Format("{0:#,##0.0}", -1234.56), "-1,234.6"},
      {Format("{0:0,.0}", 1234567), "1234.6"},
      {Format("{0:0%}", 0.25), "25%"},
      {Format("{0:0 'pts'}", 12), "12 pts"},
      {Format("{0:\\#0}", 5), "#5"},
      {Format("{0:(000) 000-0000}", std::int64_t{5551234567}), "(555) 123-4567"},
      {Format("{0:0;(0);zero}", -5), "(5)"},
      {Format("{0:0;(0);zero}", 0), "zero"},
      {Format("{0:0;(0);zero}", 0.2), "zero"},
      {Format("{0:0;(0)}", 7), "7"},
      {Format("{0:0;(0);zero;x}", 0), "zero;x"},  // a ';' after the third section is text
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(FormatTest, BadFormatTextsThrowFormatError) {
  // Each text gets the single argument 1.5, so {1} points past the arguments; the others are
  // malformed or use a spec that is not supported.
  for (const char* bad : {"{0", "{", "}", "a } b", "{x}", "{}", "{-1}", "{1}", "{0,}", "{0:E2}", "{0:P}",
                          "{0:G3}", "{0:D2:{}", "{0:0.00E+00}", "{0:'open}"})
    EXPECT_THROW((void)Format(bad, 1.5), FormatError) << bad;
  // D and X take integers only; even the whole number 2.0 is refused because its type is double.
  EXPECT_THROW((void)Format("{0:D2}", 1.5f), FormatError);
  EXPECT_THROW((void)Format("{0:X}", 2.0), FormatError);
  EXPECT_THROW((void)Format("{0}"), FormatError);
  try {
    (void)Format("{0} {1}", 1);
  } catch (const FormatError& e) {
    // The message names the placeholder that has no argument.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("{1}"));
  }
}

TEST(FormatValueTest, FormatsOneValue) {
  EXPECT_EQ(FormatValue(3, "D3"), "003");
  EXPECT_EQ(FormatValue(0.5), "0.5");
  EXPECT_THROW((void)FormatValue(1, "E"), FormatError);
}

TEST(ReplaceAllTest, ReplacesEveryOccurrenceWithoutRescanning) {
  EXPECT_EQ(ReplaceAll("a-b-c", "-", "+"), "a+b+c");
  // The search goes left to right and continues after each match: the first two letters become b
  // and the single a left over stays.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  // Inserted text is not searched again; otherwise this replacement would never end.
  EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa");
  EXPECT_EQ(ReplaceAll("\\n line", "\\n", "\n"), "\n line");
  EXPECT_EQ(ReplaceAll("none", "x", "y"), "none");
  EXPECT_EQ(ReplaceAll("", "x", "y"), "");
  // An empty search text would match at every position, so it is refused.
  EXPECT_THROW((void)ReplaceAll("text", "", "y"), ArgumentError);
}

}  // namespace
}  // namespace engine
