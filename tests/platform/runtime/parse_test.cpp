/*
 * Tests the functions that read integers and floating-point numbers from text. They come in pairs:
 * the Parse form throws FormatError, and the TryParse form returns an empty optional for the same
 * bad text. The tests cover the accepted spellings, the limits of each type, and the round trip
 * through ToText.
 */
#include "platform/runtime/parse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/text.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(ParseIntTest, AcceptsSignedDecimalDigits) {
  EXPECT_EQ(ParseInt32("0"), 0);
  EXPECT_EQ(ParseInt32("42"), 42);
  EXPECT_EQ(ParseInt32("-17"), -17);
  EXPECT_EQ(ParseInt32("+8"), 8);
  // Leading zeros do not switch to octal.
  EXPECT_EQ(ParseInt32("007"), 7);
  EXPECT_EQ(ParseInt32("-0"), 0);
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  // The magnitude is one above the largest positive value, so reading the digits as a positive
  // number and negating it afterwards would overflow.
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(ParseIntTest, RejectsAnythingElseWithFormatError) {
  // The whole text has to be the number: blanks, separators, a second sign or trailing characters
  // are refused. The last entry is a digit outside ASCII.
  for (const char* bad : {"", "-", "+", " 1", "1 ", "1a", "0x10", "1.0", "1e3", "--1", "+-1", "1,000", "١"}) {
    EXPECT_THROW((void)ParseInt32(bad), FormatError) << bad;
    EXPECT_THROW((void)ParseInt64(bad), FormatError) << bad;
    EXPECT_FALSE(TryParseInt32(bad).has_value()) << bad;
    EXPECT_FALSE(TryParseInt64(bad).has_value()) << bad;
  }
}

TEST(ParseIntTest, OverflowIsAFormatErrorThatSaysSo) {
  // The first two lie one step past either end of the 32-bit range; the third does not fit in 64
  // bits either, so a wider intermediate alone would not catch it.
  for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"}) {
    try {
      (void)ParseInt32(big);
      // Unlike FAIL, this does not return, so the remaining texts are still tried.
      ADD_FAILURE() << big;
    } catch (const FormatError& e) {
      EXPECT_THAT(e.what(), HasSubstr("too large or too small")) << big;
    }
  }
  EXPECT_EQ(ParseInt64("2147483648"), 2147483648LL);
  EXPECT_THROW((void)ParseInt64("9223372036854775808"), FormatError);
  EXPECT_THROW((void)ParseInt64("-9223372036854775809"), FormatError);
  EXPECT_FALSE(TryParseInt64("9223372036854775808").has_value());
  // Bad text after too many digits is still bad text, not an overflow.
  try {
    (void)ParseInt32("99999999999x");
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr("not in a correct format"));
  }
}

TEST(ParseIntTest, TheBinaryDateTextOfALocalTimeRoundTrips) {
  // Its magnitude stays below the 64-bit limit of about 9.22e18, so this is an ordinary negative
  // value.
  const std::int64_t local = -8'585'000'000'000'000'000LL;
  EXPECT_EQ(ParseInt64(ToText(local)), local);
  EXPECT_EQ(TryParseInt32("123"), 123);
}

TEST(ParseFloatTest, AcceptsInvariantNumbers) {
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat("-2.5"), -2.5f);
  EXPECT_EQ(ParseFloat("+3"), 3.0f);
  EXPECT_EQ(ParseFloat(".5"), 0.5f);
  EXPECT_EQ(ParseFloat("5."), 5.0f);
  EXPECT_EQ(ParseFloat("1e3"), 1000.0f);
  EXPECT_EQ(ParseFloat("1.5E-2"), 0.015f);
  EXPECT_EQ(ParseFloat("2e+2"), 200.0f);
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_EQ(ParseDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
  // A NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  // The float is read directly, not through a double (which could round twice).
  EXPECT_EQ(ParseFloat("1.00000017881393432617187499"), 1.0000001192092896f);
}

// Too large throws, while too small becomes zero and keeps its sign.
TEST(ParseFloatTest, ValuesBeyondTheRange) {
  // The largest float is about 3.4028e38, so this is just past it, though a double would hold it.
  EXPECT_THROW((void)ParseFloat("3.5e38"), FormatError);
  EXPECT_THROW((void)ParseDouble("1e400"), FormatError);
  EXPECT_THROW((void)ParseDouble("-1e400"), FormatError);
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  // -0.0 equals 0.0, so only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(ParseDouble("-1e-400")));
  EXPECT_EQ(ParseDouble("4e-320"), 4e-320);  // a subnormal is a value, not an underflow
  // With zero digits the huge exponent has nothing to scale, so it is not an overflow.
  EXPECT_EQ(ParseFloat("0e999"), 0.0f);
}

TEST(ParseFloatTest, RejectsAnythingElseWithFormatError) {
  // Several of these, such as "0x1p3", "inf", "nan(1)" and the leading blank, would be accepted by
  // strtod, so it could not be used here without further checks.
  for (const char* bad : {"", ".", "-", "+.", "1,5", " 1", "1 ", "1e", "1e+", "e5", "0x1p3", "1.2.3", "inf",
                          "nan(1)", "1f", "--1", "Infinityx"}) {
    EXPECT_THROW((void)ParseFloat(bad), FormatError) << bad;
    EXPECT_THROW((void)ParseDouble(bad), FormatError) << bad;
    EXPECT_FALSE(TryParseFloat(bad).has_value()) << bad;
    EXPECT_FALSE(TryParseDouble(bad).has_value()) << bad;
  }
}

TEST(ParseFloatTest, ShortestTextReadsBackToTheSameFloat) {
  // Includes the largest finite float and, as 1e-45f, the smallest subnormal, where the spacing
  // between neighbours is most unusual.
  for (float value : {0.1f, 1.0f / 3.0f, 123456.789f, -7.25e-12f, 3.4028235e38f, 1e-45f})
    EXPECT_EQ(ParseFloat(ToText(value)), value) << ToText(value);
}

}  // namespace
}  // namespace engine
