/*
 * Checks time spans and calendar dates, both counted in ticks of 100 nanoseconds, and the 64-bit
 * form used to save dates. The span and calendar tests need no clock. Tests that depend on the
 * current time or the local offset use the DateTimeTest fixture, because both settings are shared
 * by the whole process. The binary tests build on the conversions: a local date is saved as its
 * UTC moment and turned back with the offset in force when it is read.
 */
#include "platform/runtime/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/text.h"

namespace engine {
namespace {

// Ticks count from 0001-01-01: 738,885 days of 864,000,000,000 ticks each.
constexpr std::int64_t kTicksOf2024 = 638'396'640'000'000'000;  // 2024-01-01 00:00:00

// Fixes the clock and the local offset for one test and restores both afterwards.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock reads the member at every call, so a test moves time forward by adding to utcNow.
    DateTime::SetClock([this] { return utcNow; });
    DateTime::SetLocalOffset(TimeSpan::Zero);
  }
  void TearDown() override {
    // The installed clock holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    DateTime::ResetClock();
    DateTime::SetLocalOffset(TimeSpan::Zero);
  }

  std::int64_t utcNow = kTicksOf2024 + 12 * TimeSpan::TicksPerHour;  // 2024-01-01 12:00 UTC
};

TEST(TimeSpanTest, ComponentsAreTakenModuloTheNextUnit) {
  // 90,000 seconds are 86,400 + 3,600, one day and one hour. Hours() gives the 1 left over after
  // whole days, TotalHours() the whole span as 25.
  const TimeSpan dayAndHour = TimeSpan::FromSeconds(90'000);
  EXPECT_EQ(dayAndHour.Days(), 1);
  EXPECT_EQ(dayAndHour.Hours(), 1);
  EXPECT_EQ(dayAndHour.Minutes(), 0);
  EXPECT_EQ(dayAndHour.Seconds(), 0);
  EXPECT_DOUBLE_EQ(dayAndHour.TotalHours(), 25.0);

  const TimeSpan mixed(2, 3, 4, 5, 6);
  EXPECT_EQ(mixed.Days(), 2);
  EXPECT_EQ(mixed.Hours(), 3);
  EXPECT_EQ(mixed.Minutes(), 4);
  EXPECT_EQ(mixed.Seconds(), 5);
  EXPECT_EQ(mixed.Milliseconds(), 6);
  EXPECT_DOUBLE_EQ(mixed.TotalSeconds(), 2 * 86'400 + 3 * 3600 + 4 * 60 + 5.006);

  const TimeSpan negative = TimeSpan::FromSeconds(-90'061);  // components keep the sign
  // 90,061 is 86,400 + 3,600 + 60 + 1, so every component has the size one.
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -1);
}

TEST(TimeSpanTest, FractionalUnitsRoundToTheNearestTick) {
  // Rounding to whole milliseconds would turn this into a full minute. Rounding happens at the
  // tick, and the components then cut off: 999.6 milliseconds read as 999.
  const TimeSpan almostMinute = TimeSpan::FromSeconds(59.9996);
  EXPECT_EQ(almostMinute.Ticks(), 599'996'000);
  EXPECT_EQ(almostMinute.Minutes(), 0);
  EXPECT_EQ(almostMinute.Seconds(), 59);
  EXPECT_EQ(almostMinute.Milliseconds(), 999);
  // 12,345,678.9 ticks round to 12,345,679, and the negative span rounds to the same size.
  EXPECT_EQ(TimeSpan::FromSeconds(1.23456789).Ticks(), 12'345'679);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.23456789).Ticks(), -12'345'679);
  EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(2.5), TimeSpan(0, 2, 30));
  EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
  EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
}

TEST(TimeSpanTest, NaNAndOverflowThrow) {
  EXPECT_THROW((void)TimeSpan::FromSeconds(std::nan("")), ArgumentError);
  EXPECT_THROW((void)TimeSpan::FromDays(1e20), ArgumentError);
  EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), ArgumentError);
  EXPECT_THROW((void)(TimeSpan::MaxValue + TimeSpan(1)), ArgumentError);
  EXPECT_THROW((void)(TimeSpan::MinValue - TimeSpan(1)), ArgumentError);
  // A two's complement range has no positive counterpart for its lowest value, so negation needs a
  // check as well as addition and subtraction.
  EXPECT_THROW((void)(-TimeSpan::MinValue), ArgumentError);
  // That many days would be about 1.9e21 ticks, while a 64-bit integer ends near 9.2e18. The
  // product must be checked before it wraps.
  EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), ArgumentError);
}

TEST(TimeSpanTest, ArithmeticComparisonAndText) {
  TimeSpan total = TimeSpan(0, 59, 0) + TimeSpan::FromSeconds(60);
  EXPECT_EQ(total, TimeSpan(1, 0, 0));
  // One hour minus two leaves minus one hour; Duration() drops the sign.
  total -= TimeSpan(2, 0, 0);
  EXPECT_LT(total, TimeSpan::Zero);
  EXPECT_EQ(total.Duration(), TimeSpan(1, 0, 0));
  // Days and the fraction are printed when they are not zero. The fraction has seven digits, one
  // per tick: 5 milliseconds are 50,000 ticks, hence 0050000.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
  EXPECT_EQ(TimeSpan(-1, 0, 0).ToString(), "-01:00:00");
  EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
}

TEST(DateTimeCalendarTest, PartsOfKnownDates) {
  const DateTime birthday(1985, 1, 1);
  EXPECT_EQ(birthday.Ticks(), 626'089'824'000'000'000);
  EXPECT_EQ(birthday.Kind(), DateTimeKind::Unspecified);

  const DateTime moment(2024, 3, 15, 10, 30, 15);
  EXPECT_EQ(moment.Ticks(), 638'460'954'150'000'000);
  EXPECT_EQ(moment.Year(), 2024);
  EXPECT_EQ(moment.Month(), 3);
  EXPECT_EQ(moment.Day(), 15);
  EXPECT_EQ(moment.Hour(), 10);
  EXPECT_EQ(moment.Minute(), 30);
  EXPECT_EQ(moment.Second(), 15);
  // 2024 is a leap year: 31 + 29 + 15 = 75.
  EXPECT_EQ(moment.DayOfYear(), 75);
  EXPECT_EQ(moment.Date(), DateTime(2024, 3, 15));
  EXPECT_EQ(moment.TimeOfDay(), TimeSpan(10, 30, 15));
  EXPECT_EQ(moment.ToString(), "03/15/2024 10:30:15");

  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(2000, 2, 29).Ticks(), 630'873'792'000'000'000);
  EXPECT_EQ(DateTime(2000, 2, 29).DayOfYear(), 60);
  EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), kTicksOf2024);
  // A millisecond has 10,000 ticks, so 9,999 more after .999 seconds reach the very last tick of
  // the year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Unspecified).AddTicks(9'999),
            DateTime::MaxValue);
  EXPECT_EQ(DateTime().Year(), 1);
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
}

TEST(DateTimeCalendarTest, PartsRoundTripAcrossTheWholeRange) {
  // The years 1 to 9999 have 3,652,059 days. A step of 97 keeps the loop to about 37,650 dates
  // while it still drifts through months and leap years. The extra five hours check that the time
  // of day does not disturb the date parts.
  for (std::int64_t days = 0; days < 3'652'059; days += 97) {
    const DateTime date(days * TimeSpan::TicksPerDay + 5 * TimeSpan::TicksPerHour);
    ASSERT_EQ(DateTime(date.Year(), date.Month(), date.Day(), 5, 0, 0), date) << days;
  }
}

TEST(DateTimeCalendarTest, DatesThatDoNotExistThrow) {
  // 2001 is no leap year. 1900 divides by 100 but not by 400, so it is none either, while 2000 is.
  EXPECT_THROW(DateTime(2001, 2, 29), ArgumentError);
  EXPECT_THROW(DateTime(1900, 2, 29), ArgumentError);
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(2024, 13, 1), ArgumentError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentError);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentError);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentError);
  // The explicit 64-bit type selects the constructor that takes ticks, where anything below zero
  // or above MaxTicks is refused.
  EXPECT_THROW(DateTime(std::int64_t{-1}), ArgumentError);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentError);
}

TEST(DateTimeCalendarTest, ArithmeticAndComparisonIgnoreTheKind) {
  const DateTime start(2024, 1, 1, 23, 0, 0);
  const DateTime next = start.AddHours(2);
  EXPECT_EQ(next.Day(), 2);
  EXPECT_EQ(next.Hour(), 1);
  EXPECT_EQ(next - start, TimeSpan(2, 0, 0));
  EXPECT_EQ(start + TimeSpan(2, 0, 0), next);
  EXPECT_EQ(next - TimeSpan(2, 0, 0), start);
  EXPECT_EQ(start.AddSeconds(59.9996).Ticks() - start.Ticks(), 599'996'000);
  // One day back from 1 January crosses into the previous year.
  EXPECT_EQ(start.AddDays(-1).Day(), 31);
  EXPECT_LT(start, next);
  // Equality compares the ticks and ignores the kind, which is why other tests check Kind()
  // separately. Adding time carries the kind over.
  EXPECT_EQ(DateTime(start.Ticks(), DateTimeKind::Utc), DateTime(start.Ticks(), DateTimeKind::Local));
  EXPECT_EQ(DateTime(start.Ticks(), DateTimeKind::Utc).AddHours(1).Kind(), DateTimeKind::Utc);
  EXPECT_THROW((void)DateTime::MaxValue.AddSeconds(1), ArgumentError);
  EXPECT_THROW((void)DateTime::MinValue.AddTicks(-1), ArgumentError);
  EXPECT_THROW((void)DateTime::MinValue.AddSeconds(std::nan("")), ArgumentError);
}

TEST_F(DateTimeTest, NowReadsTheInjectedClockInLocalTime) {
  DateTime::SetLocalOffset(TimeSpan(2, 0, 0));
  const DateTime utc = DateTime::UtcNow();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.Hour(), 12);
  const DateTime local = DateTime::Now();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Hour(), 14);
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 1));
  // Moving the member is enough; Now() asks the clock again and does not keep an earlier reading.
  utcNow += TimeSpan::TicksPerSecond;
  EXPECT_EQ(DateTime::Now().Second(), 1);
}

TEST_F(DateTimeTest, ResetClockReadsTheSystemClockAgain) {
  DateTime::ResetClock();
  const auto systemSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The two clocks are read one after the other and one is cut to whole seconds, so the check
  // allows a minute of difference.
  const double read = (DateTime::UtcNow() - DateTime(1970, 1, 1)).TotalSeconds();
  EXPECT_NEAR(read, static_cast<double>(systemSeconds), 60.0);
}

TEST_F(DateTimeTest, ConversionsBetweenKinds) {
  DateTime::SetLocalOffset(TimeSpan(-5, 0, 0));
  const DateTime utc(2024, 6, 1, 3, 0, 0, DateTimeKind::Utc);
  // 03:00 UTC minus five hours is 22:00 on the day before, 31 May.
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 31);
  EXPECT_EQ(local.Hour(), 22);
  EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());  // already local
  EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
  // A date without a kind is taken as the opposite of what it is converted to: 3 - 5 gives 22:00
  // the day before, and 3 + 5 gives 08:00. For MinValue, five hours less would fall below tick 0,
  // so the result stops there.
  const DateTime unspecified(2024, 6, 1, 3, 0, 0);
  EXPECT_EQ(unspecified.ToLocalTime().Hour(), 22);         // read as UTC
  EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 8);      // read as local
  EXPECT_EQ(DateTime::MinValue.ToLocalTime().Ticks(), 0);  // clamped
  EXPECT_THROW(DateTime::SetLocalOffset(TimeSpan(15, 0, 0)), ArgumentError);
}

TEST_F(DateTimeTest, BinaryFormRoundTripsEveryKind) {
  DateTime::SetLocalOffset(TimeSpan(3, 0, 0));
  const DateTime unspecified(2024, 1, 1);
  EXPECT_EQ(unspecified.ToBinary(), kTicksOf2024);
  const DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToBinary(), 5'250'082'658'427'387'904);            // ticks with bit 62 set
  const DateTime local(2024, 1, 1, 3, 0, 0, DateTimeKind::Local);  // 00:00 UTC
  EXPECT_EQ(local.ToBinary(), -8'584'975'396'854'775'808);         // UTC ticks with the top bit set

  // The last value is local tick 0. At an offset of +3 hours its UTC moment lies before tick 0,
  // yet the ticks must come back unchanged rather than clamped. Ticks and kind are compared one by
  // one because == ignores the kind.
  for (const DateTime& value : {unspecified, utc, local, DateTime(2024, 7, 9, 1, 2, 3, DateTimeKind::Local),
                                DateTime::MaxValue, DateTime(std::int64_t{0}, DateTimeKind::Local)}) {
    const DateTime back = DateTime::FromBinary(value.ToBinary());
    EXPECT_EQ(back.Ticks(), value.Ticks()) << value.ToString();
    EXPECT_EQ(back.Kind(), value.Kind()) << value.ToString();
  }
}

TEST_F(DateTimeTest, ALocalBinaryValueIsReadAsTheSameMomentInTheCurrentZone) {
  DateTime::SetLocalOffset(TimeSpan(2, 0, 0));
  // 20:00 at +2 hours is saved as 18:00 UTC. Read back at +5 hours, the same moment is 23:00 local
  // time.
  const std::int64_t saved = DateTime(2024, 5, 1, 20, 0, 0, DateTimeKind::Local).ToBinary();
  EXPECT_LT(saved, 0);
  DateTime::SetLocalOffset(TimeSpan(5, 0, 0));
  const DateTime read = DateTime::FromBinary(saved);
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  EXPECT_EQ(read.Hour(), 23);
  EXPECT_EQ(read.ToUniversalTime().Hour(), 18);
}

TEST_F(DateTimeTest, NextRewardTimeSurvivesItsDecimalText) {
  DateTime::SetLocalOffset(TimeSpan(1, 0, 0));
  const DateTime next = DateTime::Now().AddHours(24);
  const std::string text = ToText(next.ToBinary());
  // A local value has the top bit set, so its decimal text is negative. Code that stores or parses
  // it must keep the sign.
  EXPECT_EQ(text.front(), '-');
  // One hour passes between saving and reading, so 23 of the 24 hours remain.
  utcNow += TimeSpan::TicksPerHour;
  const TimeSpan remaining = DateTime::FromBinary(ParseInt64(text)) - DateTime::Now();
  EXPECT_EQ(remaining, TimeSpan(23, 0, 0));
  EXPECT_EQ(DateTime::FromBinary(0), DateTime::MinValue);  // the zero date-time
}

TEST(DateTimeBinaryTest, DataOutsideTheRangeThrows) {
  EXPECT_THROW((void)DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentError);
  // Without the bits for the kind, this value and the next both leave 0x3000'0000'0000'0000, about
  // 3.46e18 ticks. The largest date has about 3.16e18, so both are refused.
  EXPECT_THROW((void)DateTime::FromBinary(static_cast<std::int64_t>(0x7000'0000'0000'0000LL)), ArgumentError);
  EXPECT_THROW((void)DateTime::FromBinary(static_cast<std::int64_t>(0xB000'0000'0000'0000ULL)),
               ArgumentError);
}

}  // namespace
}  // namespace engine
