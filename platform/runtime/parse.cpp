/*
 * Converts text to numbers in two layers. ParseInteger and ParseFloating check the grammar
 * themselves and report a Failure, writing the result only on success. ParseOrThrow and
 * ParseOrNothing wrap them, turning a Failure into a FormatError or an empty optional, and the
 * public functions only choose the type and the wrapper.
 */
#include "platform/runtime/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

enum class Failure { None, BadText, TooLarge };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds only A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

template <typename T>
Failure ParseInteger(std::string_view text, T& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return Failure::BadText;
  // The negative range reaches one further: for Int32 the limit is 2147483647, or 2147483648 after
  // a minus sign.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  // Once the value is too large the scan still goes on, so that a later stray character makes the
  // text BadText rather than TooLarge.
  bool tooLarge = false;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return Failure::BadText;
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tests magnitude * 10 + digit > limit without overflowing. With limit 2147483647 and
    // magnitude 214748364, digit 7 gives 2147483640 / 10 = 214748364 and passes, while digit 8
    // gives 214748363 and fails.
    if (tooLarge || magnitude > (limit - digit) / 10)
      tooLarge = true;
    else
      magnitude = magnitude * 10 + digit;
  }
  if (tooLarge) return Failure::TooLarge;
  // The lowest value has no positive counterpart in its type, so the code negates magnitude - 1
  // and then subtracts 1: 2147483648 becomes -2147483647, then -2147483648.
  if (!negative)
    out = static_cast<T>(magnitude);
  else if (magnitude == 0)
    out = 0;
  else
    out = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
  return Failure::None;
}

template <typename T>
Failure ParseFloating(std::string_view text, T& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view body = text.substr(i);
  // The words are matched before the digit grammar, which would reject them. Either sign may
  // precede them; for NaN it has no effect.
  if (EqualsIgnoreCase(body, "infinity")) {
    out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return Failure::None;
  }
  if (EqualsIgnoreCase(body, "nan")) {
    out = std::numeric_limits<T>::quiet_NaN();
    return Failure::None;
  }

  // Grammar check, and the decimal exponent of the first significant digit, which tells an
  // overflow from an underflow when the conversion reports a value out of range.
  std::size_t wholeDigits = 0, fractionDigits = 0;
  // For "123.4" three whole digits count up to 3, and the step after the loop makes it 2
  // (1.234e2). For "0.05" the two fraction digits count down to -2 (5e-2).
  long long leadingExponent = 0;
  bool seenSignificant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++wholeDigits) {
    if (!seenSignificant && text[i] != '0') seenSignificant = true;
    if (seenSignificant) ++leadingExponent;
  }
  if (seenSignificant) --leadingExponent;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
      if (!seenSignificant) {
        --leadingExponent;
        if (text[i] != '0') seenSignificant = true;
      }
    }
  }
  // Accepts "5." and ".5" but rejects empty text, a lone sign and a lone point.
  if (wholeDigits + fractionDigits == 0) return Failure::BadText;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return Failure::BadText;
    long long exponent = 0;
    // The cap keeps a very long run of exponent digits from overflowing the long long, while the
    // loop still consumes them all.
    for (; i < text.size() && IsDigit(text[i]); ++i)
      exponent = std::min<long long>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
    leadingExponent += negativeExponent ? -exponent : exponent;
  }
  if (i != text.size()) return Failure::BadText;

  // std::from_chars accepts a leading minus but not a plus. Reading text[0] is valid because at
  // least one digit was found above.
  const std::string_view number = text.substr(text[0] == '+' ? 1 : 0);
  T value{};
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ptr != number.data() + number.size()) return Failure::BadText;
  // This error covers both ends of the range and leaves value unset. "1e400" has leading exponent
  // 400 and is TooLarge; "-1e-400" has -400 and becomes negative zero.
  if (result.ec == std::errc::result_out_of_range) {
    if (leadingExponent >= 0) return Failure::TooLarge;
    value = negative ? -T{0} : T{0};
  } else if (result.ec != std::errc{}) {
    return Failure::BadText;
  }
  out = value;
  return Failure::None;
}

// typeName appears only in the message. BadText leaves the switch for the final throw, so no path
// runs off the end.
template <typename T, typename Parse>
T ParseOrThrow(std::string_view text, Parse parse, const char* typeName) {
  T value{};
  switch (parse(text, value)) {
    case Failure::None: return value;
    case Failure::TooLarge:
      throw FormatError("Value was either too large or too small for " + std::string(typeName) + ": \"" +
                        std::string(text) + "\".");
    case Failure::BadText: break;
  }
  throw FormatError("Input string was not in a correct format for " + std::string(typeName) + ": \"" +
                    std::string(text) + "\".");
}

// Both kinds of failure give the same empty result, so a caller that must tell them apart needs
// the throwing form.
template <typename T, typename Parse>
std::optional<T> ParseOrNothing(std::string_view text, Parse parse) noexcept {
  T value{};
  if (parse(text, value) != Failure::None) return std::nullopt;
  return value;
}

}  // namespace

std::int32_t ParseInt32(std::string_view text) {
  return ParseOrThrow<std::int32_t>(text, ParseInteger<std::int32_t>, "Int32");
}
std::int64_t ParseInt64(std::string_view text) {
  return ParseOrThrow<std::int64_t>(text, ParseInteger<std::int64_t>, "Int64");
}
float ParseFloat(std::string_view text) { return ParseOrThrow<float>(text, ParseFloating<float>, "Single"); }
double ParseDouble(std::string_view text) {
  return ParseOrThrow<double>(text, ParseFloating<double>, "Double");
}

std::optional<std::int32_t> TryParseInt32(std::string_view text) noexcept {
  return ParseOrNothing<std::int32_t>(text, ParseInteger<std::int32_t>);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text) noexcept {
  return ParseOrNothing<std::int64_t>(text, ParseInteger<std::int64_t>);
}
std::optional<float> TryParseFloat(std::string_view text) noexcept {
  return ParseOrNothing<float>(text, ParseFloating<float>);
}
std::optional<double> TryParseDouble(std::string_view text) noexcept {
  return ParseOrNothing<double>(text, ParseFloating<double>);
}

}  // namespace engine
