#pragma once
// Time spans and dates as the runtime keeps them: signed 64-bit counts of 100-nanosecond ticks.
//
// TimeSpan: components truncate toward zero and are taken modulo the next unit, so Hours() of
// 90 000 s is 1 (whole days are in Days()). From*(double) rounds to the nearest tick (half away
// from zero); NaN and a result outside the tick range throw ArgumentError.
//
// DateTime: ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar (up to
// 9999-12-31 23:59:59.9999999) and a kind. Comparisons and differences look at the ticks only,
// never at the kind. The local time zone is a fixed offset from UTC (SetLocalOffset, default
// zero); the clock is injectable (SetClock, ResetClock back to the system clock). A result
// outside the date range throws ArgumentError, except ToLocalTime/ToUniversalTime, which clamp
// to MinValue/MaxValue.
//
// Binary form (ToBinary/FromBinary), the runtime's 64-bit layout: the top two bits are the kind,
// 00 unspecified, 01 UTC, 1x local; the other 62 bits are the ticks. A local time is stored as
// its UTC tick count with the top bit set (so the number is negative), and reading one back
// converts that UTC moment to local time with the current offset.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Whole units; throws ArgumentError when the span does not fit.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static const TimeSpan Zero;
  static const TimeSpan MinValue;
  static const TimeSpan MaxValue;

  [[nodiscard]] static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  [[nodiscard]] static TimeSpan FromDays(double days);
  [[nodiscard]] static TimeSpan FromHours(double hours);
  [[nodiscard]] static TimeSpan FromMinutes(double minutes);
  [[nodiscard]] static TimeSpan FromSeconds(double seconds);
  [[nodiscard]] static TimeSpan FromMilliseconds(double milliseconds);

  [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
  [[nodiscard]] constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  [[nodiscard]] constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  [[nodiscard]] constexpr int Milliseconds() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
  }

  [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  [[nodiscard]] constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  // Arithmetic throws ArgumentError on overflow.
  [[nodiscard]] TimeSpan Add(TimeSpan other) const;
  [[nodiscard]] TimeSpan Subtract(TimeSpan other) const;
  [[nodiscard]] TimeSpan Negate() const;
  [[nodiscard]] TimeSpan Duration() const;  // absolute value
  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
  friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
  TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
  TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  // "[-][d.]hh:mm:ss[.fffffff]", the runtime's constant form.
  [[nodiscard]] std::string ToString() const;

 private:
  std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  // Ticks of 1970-01-01 00:00:00, the system clock's epoch.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // MinValue: 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Throws ArgumentError for ticks outside [0, MaxTicks].
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws ArgumentError for a date or time that does not exist (month 13, 30 February, hour 24).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind);

  static const DateTime MinValue;
  static const DateTime MaxValue;

  // The clock's current moment as local time / as UTC.
  [[nodiscard]] static DateTime Now();
  [[nodiscard]] static DateTime UtcNow();
  // The current date at midnight, local.
  [[nodiscard]] static DateTime Today();

  // The clock: a function giving the current UTC moment in ticks. Tests set a fake one.
  static void SetClock(std::function<std::int64_t()> utcTicks);
  static void ResetClock();
  // The local time zone's offset from UTC (local = UTC + offset); at most 14 hours either way,
  // otherwise ArgumentError.
  static void SetLocalOffset(TimeSpan offset);
  [[nodiscard]] static TimeSpan LocalOffset();

  [[nodiscard]] std::int64_t Ticks() const { return ticks_; }
  [[nodiscard]] DateTimeKind Kind() const { return kind_; }
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int DayOfYear() const;
  [[nodiscard]] int Hour() const;
  [[nodiscard]] int Minute() const;
  [[nodiscard]] int Second() const;
  [[nodiscard]] int Millisecond() const;
  // Midnight of the same day, same kind.
  [[nodiscard]] DateTime Date() const;
  [[nodiscard]] TimeSpan TimeOfDay() const;
  [[nodiscard]] static bool IsLeapYear(int year);
  [[nodiscard]] static int DaysInMonth(int year, int month);

  // Local and Unspecified count as local for ToUniversalTime, Utc and Unspecified as UTC for
  // ToLocalTime; a value already of the target kind is returned as it is.
  [[nodiscard]] DateTime ToLocalTime() const;
  [[nodiscard]] DateTime ToUniversalTime() const;
  [[nodiscard]] static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

  // Same kind; the amount rounds to the nearest tick.
  [[nodiscard]] DateTime Add(TimeSpan span) const;
  [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
  [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
  [[nodiscard]] DateTime AddSeconds(double seconds) const;
  [[nodiscard]] DateTime AddMinutes(double minutes) const;
  [[nodiscard]] DateTime AddHours(double hours) const;
  [[nodiscard]] DateTime AddDays(double days) const;
  [[nodiscard]] TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  [[nodiscard]] DateTime Subtract(TimeSpan span) const { return Add(-span); }
  friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
  friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  [[nodiscard]] std::int64_t ToBinary() const;
  // Throws ArgumentError when the ticks are outside the date range.
  [[nodiscard]] static DateTime FromBinary(std::int64_t data);

  // "MM/dd/yyyy HH:mm:ss", the invariant culture's default form.
  [[nodiscard]] std::string ToString() const;

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int /*unchecked*/) : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, 0};

}  // namespace engine
