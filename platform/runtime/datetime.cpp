/*
 * Turns calendar fields, clock readings and floating-point amounts into 64-bit tick counts, and
 * turns those counts back into fields, text and the binary form. Outside amounts pass through
 * checked integer arithmetic or rounding first, and a date result is then either rejected or
 * clamped to the range 0 to MaxTicks. Calendar fields aren't stored: they are recomputed from the
 * ticks through a day number counted from 1970. Two pieces of process-wide state feed the dates: a
 * replaceable clock behind a mutex and an atomic local offset. The current local time is built
 * from both, as UTC first and then shifted, so changing either affects later calls but not
 * existing values.
 */
#include "platform/runtime/datetime.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01
// Bit 63 marks local and bit 62 marks UTC. FromBinary tests the local bit first, so a value with
// both bits set reads as local.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// A local time is stored as UTC ticks; one just before year 1 in UTC wraps below this ceiling.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

// Signed overflow is undefined behaviour in C++, so the builtin reports it as a flag before the
// wrapped sum can be used. The text in `what` begins the error message.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b, const char* what) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw ArgumentError(std::string(what) + " overflowed.");
  return sum;
}

std::int64_t CheckedMul(std::int64_t a, std::int64_t b, const char* what) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw ArgumentError(std::string(what) + " overflowed.");
  return product;
}

// Nearest tick, halves away from zero.
std::int64_t RoundToTicks(double value, std::int64_t ticksPerUnit, const char* what) {
  if (std::isnan(value)) throw ArgumentError(std::string(what) + " does not accept NaN.");
  // The product is a double, so beyond 2^53 ticks (about 10,400 days) not every single tick can be
  // represented.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // The upper bound is exclusive because 2^63 itself doesn't fit in int64, while -2^63 does.
  // Infinities fail here too. The test must come before the cast, which is undefined for a value
  // out of range.
  if (!(ticks >= -0x1p63 && ticks < 0x1p63)) throw ArgumentError(std::string(what) + " overflowed.");
  return static_cast<std::int64_t>(ticks);
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the end of the previous year, which puts the leap day last in
  // the shifted year, where it moves no other month.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are lowered by 399 first to get the floor.
  // This keeps yearOfEra within 0 to 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<std::int64_t>(year - era * 400);
  // Months run from March = 0, and the 153/5 ratio reproduces the 31/30-day pattern: 1 March gives
  // 0, 1 January gives 306 and 29 February gives 365.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146,097 days, and 719,468 moves day 0 from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 the shifted year is 1969, so era 4 gives 584,388, dayOfEra is 135,080, and the
  // result is 0.
  return era * 146'097 + dayOfEra - 719'468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil (H. Hinnant's civil_from_days).
Civil CivilFromDays(std::int64_t days) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146,096, this is
  // (146,096 - 100 + 4 - 1) / 365 = 399; without the final term it would reach 400, a year outside
  // the era.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month counted from March = 0, so 10 and 11 are January and February, which belong to the next
  // calendar year; the year below adds that 1 back.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const auto month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Expects ticks that aren't negative, as in a DateTime; there the truncating division is also the
// floor, so a time of day never changes the date.
Civil CivilOfTicks(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

std::int64_t SystemUtcTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<Ticks>(sinceEpoch).count() + DateTime::UnixEpochTicks;
}

// The mutex guards utcTicks. An empty function means that the system clock is used.
struct ClockState {
  std::mutex mutex;
  std::function<std::int64_t()> utcTicks;
};

// A function-local static is built on first use, and thread-safely, so the clock also works when
// called during the initialization of other statics.
ClockState& Clock() {
  static ClockState clock;
  return clock;
}

// Ticks to add to UTC to get local time. It is atomic, so conversions read it without taking the
// clock's mutex.
std::atomic<std::int64_t> localOffsetTicks{0};

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

void CheckTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks)
    throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks, got " +
                        std::to_string(ticks) + ".");
}

}  // namespace

// ---- TimeSpan ----------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Components may have mixed signs: 1 day and -1 hour make 23 hours. Each partial sum is checked,
// so an overflow midway throws even if a later component would bring the total back into range.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  const char* what = "TimeSpan";
  std::int64_t total = CheckedMul(days, TicksPerDay, what);
  total = CheckedAdd(total, CheckedMul(hours, TicksPerHour, what), what);
  total = CheckedAdd(total, CheckedMul(minutes, TicksPerMinute, what), what);
  total = CheckedAdd(total, CheckedMul(seconds, TicksPerSecond, what), what);
  ticks_ = CheckedAdd(total, CheckedMul(milliseconds, TicksPerMillisecond, what), what);
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundToTicks(days, TicksPerDay, "TimeSpan")); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundToTicks(hours, TicksPerHour, "TimeSpan")); }
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return TimeSpan(RoundToTicks(minutes, TicksPerMinute, "TimeSpan"));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(RoundToTicks(seconds, TicksPerSecond, "TimeSpan"));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(RoundToTicks(milliseconds, TicksPerMillisecond, "TimeSpan"));
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  return TimeSpan(CheckedAdd(ticks_, other.ticks_, "TimeSpan"));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  std::int64_t difference = 0;
  // Subtracts directly instead of adding a negated value, because MinValue has no negation
  // although some differences with it fit: -1 - MinValue is exactly MaxValue.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) throw ArgumentError("TimeSpan overflowed.");
  return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == MinValue.ticks_) throw ArgumentError("TimeSpan overflowed: the negation of MinValue.");
  return TimeSpan(-ticks_);
}

// Throws for MinValue, through Negate, since its absolute value is one more than MaxValue.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

std::string TimeSpan::ToString() const {
  const bool negative = ticks_ < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for MinValue, 2^63, where
  // negating the signed value would overflow.
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
  const std::uint64_t days = magnitude / TicksPerDay;
  const std::uint64_t hours = magnitude / TicksPerHour % 24;
  const std::uint64_t minutes = magnitude / TicksPerMinute % 60;
  const std::uint64_t seconds = magnitude / TicksPerSecond % 60;
  const std::uint64_t fraction = magnitude % TicksPerSecond;
  std::string out = negative ? "-" : "";
  if (days > 0) out += fmt::format("{}.", days);
  out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  // The fraction is padded to seven digits, one per tick position: 1.5 s prints as
  // 00:00:01.5000000, and -90,000 s prints as -1.01:00:00 with no fraction.
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}

// ---- DateTime ----------------------------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The order matters: DaysInMonth throws its own error for a bad month, so the month is tested
  // before the call.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentError(
        fmt::format("Year, Month, and Day parameters describe an un-representable DateTime: {}-{}-{}.", year,
                    month, day));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw ArgumentError(
        fmt::format("Hour, Minute, and Second parameters describe an un-representable DateTime: "
                    "{}:{}:{}.{}.",
                    hour, minute, second, millisecond));
  const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  // Needs no further range check: with the fields validated above, the smallest result is 0 and
  // the largest lies below MaxTicks. The tick constants are 64-bit, so the products are too.
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    throw ArgumentError("Month must be between 1 and 12, got " + std::to_string(month) + ".");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void DateTime::SetClock(std::function<std::int64_t()> utcTicks) {
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.utcTicks = std::move(utcTicks);
}

void DateTime::ResetClock() { SetClock(nullptr); }

void DateTime::SetLocalOffset(TimeSpan offset) {
  // Duration makes the limit apply in both directions, with exactly 14 hours accepted. FromBinary
  // allows UTC ticks up to one day outside the date range, which relies on this limit staying
  // below a day.
  if (offset.Duration() > TimeSpan(14, 0, 0))
    throw ArgumentError("The local offset must be within 14 hours of UTC, got " + offset.ToString() + ".");
  localOffsetTicks.store(offset.Ticks());
}

TimeSpan DateTime::LocalOffset() { return TimeSpan(localOffsetTicks.load()); }

DateTime DateTime::UtcNow() {
  std::function<std::int64_t()> utcTicks;
  {
    ClockState& clock = Clock();
    std::lock_guard lock(clock.mutex);
    // The function is copied under the lock and called after its release, so a clock function may
    // itself call SetClock or UtcNow's lock users without deadlocking on this mutex.
    utcTicks = clock.utcTicks;
  }
  // Uses the checking constructor, so a clock that returns ticks outside the date range makes this
  // throw ArgumentError.
  return DateTime(utcTicks ? utcTicks() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return CivilOfTicks(ticks_).year; }
int DateTime::Month() const { return CivilOfTicks(ticks_).month; }
int DateTime::Day() const { return CivilOfTicks(ticks_).day; }
int DateTime::DayOfYear() const {
  const std::int64_t days = ticks_ / TimeSpan::TicksPerDay;
  // The difference from 1 January counts from zero, so 1 is added: 1 January is day 1.
  return static_cast<int>(days - (DaysFromCivil(Year(), 1, 1) + kDaysTo1970)) + 1;
}
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // The sum can't overflow, as both operands are far below the int64 limit. Clamping loses
  // information at the edges: with an offset of +2 hours, UTC MaxValue stays MaxValue in local
  // time, and converting back gives a moment two hours earlier.
  return DateTime(ClampTicks(ticks_ + localOffsetTicks.load()), DateTimeKind::Local, 0);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ClampTicks(ticks_ - localOffsetTicks.load()), DateTimeKind::Utc, 0);
}

// Changes the label and leaves the ticks alone, unlike the two conversions above.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, 0); }

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t sum = 0;
  // The overflow test comes first, because the wrapped sum could otherwise land inside the valid
  // range.
  if (__builtin_add_overflow(ticks_, ticks, &sum) || sum < 0 || sum > MaxTicks)
    throw ArgumentError("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(sum, kind_, 0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return AddTicks(RoundToTicks(milliseconds, TimeSpan::TicksPerMillisecond, "DateTime"));
}
DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(RoundToTicks(seconds, TimeSpan::TicksPerSecond, "DateTime"));
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddTicks(RoundToTicks(minutes, TimeSpan::TicksPerMinute, "DateTime"));
}
DateTime DateTime::AddHours(double hours) const {
  return AddTicks(RoundToTicks(hours, TimeSpan::TicksPerHour, "DateTime"));
}
DateTime DateTime::AddDays(double days) const {
  return AddTicks(RoundToTicks(days, TimeSpan::TicksPerDay, "DateTime"));
}

std::int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcMask);
    case DateTimeKind::Local: {
      std::int64_t utc = ticks_ - localOffsetTicks.load();
      // A negative number would set the kind bits, so it is moved up by 2^62. With an offset of +1
      // hour, local tick 0 is UTC -36,000,000,000 and is stored as 2^62 - 36,000,000,000.
      if (utc < 0) utc += kTicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
    }
    case DateTimeKind::Unspecified: break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  const auto bits = static_cast<std::uint64_t>(data);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalMask) != 0) {
    // Undoes the wrap made by ToBinary. The top day below 2^62 is far above MaxTicks, so no valid
    // date is mistaken for a wrapped one.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    // Within a day of the range the moment is real and only its local reading overflows: clamp.
    if (ticks < -TimeSpan::TicksPerDay || ticks > MaxTicks + TimeSpan::TicksPerDay)
      throw ArgumentError("The binary data of a local DateTime holds UTC ticks outside the date range: " +
                          std::to_string(data) + ".");
    // Uses the offset in force now, so a local value written under another offset comes back with
    // different ticks for the same moment.
    return DateTime(ClampTicks(ticks + localOffsetTicks.load()), DateTimeKind::Local, 0);
  }
  // No lower check is needed: the mask has cleared the sign bit, so the ticks can't be negative.
  if (ticks > MaxTicks)
    throw ArgumentError(
        "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
        "DateTime.MaxValue.Ticks: " +
        std::to_string(data) + ".");
  return DateTime(ticks, (bits & kUtcMask) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified, 0);
}

std::string DateTime::ToString() const {
  // Splits the date once for all three fields. Fractions of a second and the kind don't appear in
  // the text.
  const Civil date = CivilOfTicks(ticks_);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year, Hour(), Minute(),
                     Second());
}

}  // namespace engine
