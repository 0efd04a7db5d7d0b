// The composite formatter behind engine::Format (the contract is in text.h). Sections:
//   1. Exact decimal values and half-away-from-zero rounding
//   2. Standard numeric specifiers (D, F, N, X, G, R)
//   3. Custom numeric patterns ("00", "0.00", "#,##0", "0%", sections)
//   4. Placeholders and escapes

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/text.h"

namespace engine::detail {
namespace {

// Upper bound that ReadNumber puts on a placeholder's index and on its width. It limits the
// padding one placeholder can ask for and keeps the digit accumulation far from overflow. The
// bound itself is accepted; 1000001 throws.
constexpr std::size_t kMaxIndexOrWidth = 1'000'000;

// Callers pass whichever text they were reading, the specifier or the whole format string, so the
// message quotes it in full. Being noreturn lets FormatStandard end its default case here without
// a return value.
[[noreturn]] void ThrowBadFormat(std::string_view why, std::string_view text) {
  throw FormatError(fmt::format("Input string was not in a correct format: {} in \"{}\".", why, text));
}

// A plain range test accepts negative char values too, which std::isdigit would need cast to
// unsigned char first.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- 1. Exact decimal values -------------------------------------------------------------------

// A number's exact magnitude as decimal digits split at the point, and its sign.
struct Decimal {
  // Can be set on a zero: -0.0 carries a sign bit, and rounding -0.001 to two places leaves only
  // zero digits. F, N and the custom patterns therefore test IsZero before writing a minus.
  bool negative = false;
  std::string whole;     // no leading zeros; empty when the whole part is zero
  std::string fraction;  // exact digits after the point
};

// Zero leaves `whole` empty instead of "0", because Emit counts the digits present: with "0"
// stored, the pattern "#" would print a zero where it now prints nothing.
Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  if (magnitude != 0) d.whole = std::to_string(magnitude);
  return d;
}

Decimal FromSigned(std::int64_t value) {
  // Negating in unsigned arithmetic wraps instead of overflowing, so the smallest value works too:
  // -9223372036854775808 gives the magnitude 9223372036854775808.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FromUnsigned(magnitude, value < 0);
}

// Every finite double is a finite decimal: m * 2^(e - 53) with a 53-bit m needs 53 - e digits
// after the point, so printing that many is exact (no rounding happens in fmt).
Decimal FromDouble(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // For 2.5, frexp yields 0.625 * 2^2, so 51 digits are printed, mostly trailing zeros. From 2^52
  // up the exponent is at least 53, no digits are asked for and the text has no point.
  const int digits = std::max(0, 53 - exponent);
  const std::string text = fmt::format("{:.{}f}", magnitude, digits);
  const std::size_t point = text.find('.');
  d.whole = text.substr(0, point);
  if (point != std::string::npos) d.fraction = text.substr(point + 1);
  const std::size_t firstNonZero = d.whole.find_first_not_of('0');
  d.whole.erase(0, firstNonZero == std::string::npos ? d.whole.size() : firstNonZero);
  return d;
}

// Looks for a nonzero digit instead of testing for empty strings, since RoundTo and FormatSection
// pad with zeros.
bool IsZero(const Decimal& d) {
  return d.whole.find_first_not_of('0') == std::string::npos &&
         d.fraction.find_first_not_of('0') == std::string::npos;
}

// Adds one unit in the last place of `digits`; true when the carry runs out of the front.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Also reached at once for an empty string, which lets RoundTo carry straight through an empty
  // fraction or an empty whole part.
  return true;
}

// Rounds to `decimals` digits after the point, halves away from zero, then pads with zeros.
void RoundTo(Decimal& d, std::size_t decimals) {
  if (d.fraction.size() <= decimals) {
    d.fraction.append(decimals - d.fraction.size(), '0');
    return;
  }
  // The first dropped digit decides alone: the digits are exact, so '5' or more there means at
  // least half. The sign plays no part, which sends halves away from zero: 2.5 gives 3 and -2.5
  // gives -3.
  const bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  // The short-circuit order is the carry chain. 9.96 to one decimal: "9" becomes "0" and carries,
  // whole "9" becomes "0" and carries, then '1' goes in front, giving 10.0. For 0.5 to no decimals
  // both strings are empty, and the result is "1".
  if (up && Increment(d.fraction) && Increment(d.whole)) d.whole.insert(d.whole.begin(), '1');
}

// Multiplies by 10^places.
void Shift(Decimal& d, int places) {
  if (places > 0) {
    const auto n = static_cast<std::size_t>(places);
    // Pads the fraction so that n digits can move across the point: 0.5 shifted by 2 has fraction
    // "50", which becomes whole "50".
    if (d.fraction.size() < n) d.fraction.append(n - d.fraction.size(), '0');
    d.whole += d.fraction.substr(0, n);
    d.fraction.erase(0, n);
    // Moved digits may start with zeros: 0.05 by 2 gives whole "05", which must become "5" to keep
    // the digit count right for Emit.
    const std::size_t firstNonZero = d.whole.find_first_not_of('0');
    d.whole.erase(0, firstNonZero == std::string::npos ? d.whole.size() : firstNonZero);
  } else if (places < 0) {
    const auto n = static_cast<std::size_t>(-places);
    // Pads the whole part so that n digits can move right: 5 shifted by -3 becomes "005", then
    // fraction "005" and an empty whole part.
    if (d.whole.size() < n) d.whole.insert(0, n - d.whole.size(), '0');
    d.fraction.insert(0, d.whole.substr(d.whole.size() - n));
    d.whole.resize(d.whole.size() - n);
    const std::size_t firstNonZero = d.whole.find_first_not_of('0');
    d.whole.erase(0, firstNonZero == std::string::npos ? d.whole.size() : firstNonZero);
  }
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Digits still to come on the right; a comma goes in when that count is a nonzero multiple of
    // three, so 1234567 becomes 1,234,567.
    const std::size_t right = digits.size() - 1 - i;
    if (right > 0 && right % 3 == 0) out += ',';
  }
  return out;
}

bool IsInteger(const FormatArg& arg) {
  return arg.kind == FormatArg::Kind::Signed || arg.kind == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::Kind::Signed: return FromSigned(arg.signedValue);
    case FormatArg::Kind::Unsigned: return FromUnsigned(arg.unsignedValue, false);
    default: return FromDouble(arg.floatValue);
  }
}

std::string DefaultText(const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::Kind::Signed: return std::to_string(arg.signedValue);
    case FormatArg::Kind::Unsigned: return std::to_string(arg.unsignedValue);
    // The float is held widened in floatValue. Narrowing it picks ToText's float overload;
    // widened, 0.1f would be treated as the double 0.10000000149011612.
    case FormatArg::Kind::Float: return ToText(static_cast<float>(arg.floatValue));
    default: return ToText(arg.floatValue);
  }
}

// ---- 2. Standard numeric specifiers ------------------------------------------------------------

bool IsStandardSpec(std::string_view spec) {
  // One letter followed by nothing but digits counts as standard, so an unknown one such as "Q2"
  // throws in FormatStandard instead of being printed as a literal pattern.
  if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
  return std::all_of(spec.begin() + 1, spec.end(), IsDigit);
}

std::string FormatStandard(const FormatArg& arg, std::string_view spec) {
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
  const std::string_view digits = spec.substr(1);
  // Two digits at most, so the precision and the zero padding it causes stop at 99.
  if (digits.size() > 2) ThrowBadFormat("precision above 99", spec);
  const bool hasPrecision = !digits.empty();
  std::size_t precision = 0;
  for (char c : digits) precision = precision * 10 + static_cast<std::size_t>(c - '0');

  switch (letter) {
    case 'G':
      if (precision != 0) ThrowBadFormat("unsupported format specifier", spec);
      return DefaultText(arg);
    case 'R': return DefaultText(arg);
    case 'D': {
      if (!IsInteger(arg)) ThrowBadFormat("'D' applies to integers only", spec);
      const Decimal d = ToDecimal(arg);
      std::string whole = d.whole.empty() ? "0" : d.whole;
      // Precision is a minimum digit count and the sign is not part of it: -5 with "D3" gives
      // "-005".
      if (whole.size() < precision) whole.insert(0, precision - whole.size(), '0');
      return d.negative ? "-" + whole : whole;
    }
    case 'F':
    case 'N': {
      Decimal d = ToDecimal(arg);
      RoundTo(d, hasPrecision ? precision : 2);
      std::string whole = d.whole.empty() ? "0" : d.whole;
      if (letter == 'N') whole = Grouped(whole);
      // Tested after rounding, so -0.001 with "F2" prints "0.00" and not "-0.00".
      std::string out = d.negative && !IsZero(d) ? "-" + whole : whole;
      if (!d.fraction.empty()) out += "." + d.fraction;
      return out;
    }
    case 'X': {
      if (!IsInteger(arg)) ThrowBadFormat("'X' applies to integers only", spec);
      std::uint64_t bits = arg.unsignedValue;
      if (arg.kind == FormatArg::Kind::Signed) {
        bits = static_cast<std::uint64_t>(arg.signedValue);
        // Widening a negative value to 64 bits fills the high bits with ones. The mask cuts back
        // to the argument's own size, so a 4-byte -1 prints FFFFFFFF. Eight bytes are skipped
        // because shifting by 64 is undefined.
        if (arg.bytes < 8) bits &= (std::uint64_t{1} << (8 * arg.bytes)) - 1;
      }
      std::string out = spec[0] == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
      if (out.size() < precision) out.insert(0, precision - out.size(), '0');
      return out;
    }
    default: ThrowBadFormat("unsupported format specifier", spec);
  }
}

// ---- 3. Custom numeric patterns ----------------------------------------------------------------

// What a pattern section asks for.
struct Pattern {
  int wholeSlots = 0;     // '0' and '#' before the point
  int firstZero = -1;     // index of the first '0' among the whole slots
  int fractionSlots = 0;  // '0' and '#' after the point
  int lastZero = -1;      // index of the last '0' among the fraction slots
  bool grouping = false;  // a ',' between whole slots
  int scale = 0;          // power of ten applied first: +2 per '%', -3 per ',' just before the point
};

// Position of the quote closing the literal that opens at `open`.
std::size_t ClosingQuote(std::string_view section, std::size_t open, std::string_view spec) {
  // Searches for the same character that opened the literal, so the other kind of quote can stand
  // inside it. A backslash has no special meaning there.
  const std::size_t close = section.find(section[open], open + 1);
  if (close == std::string_view::npos) ThrowBadFormat("unclosed quote", spec);
  return close;
}

// A pattern's positive, negative and zero sections (at most three: a later ';' is a literal).
struct Sections {
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  [[nodiscard]] std::size_t size() const noexcept { return count; }
  [[nodiscard]] std::string_view operator[](std::size_t i) const noexcept { return parts[i]; }
};

// Quoted text and escaped characters are stepped over, so a ';' in them does not split. The
// remainder after the last split is stored too, so there is at least one section, possibly empty.
Sections SplitSections(std::string_view spec) {
  Sections sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < spec.size(); ++i) {
    const char c = spec[i];
    if (c == '\'' || c == '"') {
      i = ClosingQuote(spec, i, spec);
    } else if (c == '\\') {
      ++i;
    } else if (c == ';' && sections.count < 2) {
      sections.parts[sections.count++] = spec.substr(start, i - start);
      start = i + 1;
    }
  }
  sections.parts[sections.count++] = spec.substr(start);
  return sections;
}

// Measures a section before anything is printed. Emit walks the same text with the same quote,
// escape and point rules, so a change to one must be matched in the other or digits land in the
// wrong slots.
Pattern Analyze(std::string_view section, std::string_view spec) {
  Pattern p;
  bool afterPoint = false;
  int pendingCommas = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '\'':
      case '"': i = ClosingQuote(section, i, spec); break;
      case '\\':
        // Emit reads the character after a backslash unchecked and relies on this test having run.
        if (i + 1 >= section.size()) ThrowBadFormat("a trailing '\\'", spec);
        ++i;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          if (c == '0') p.lastZero = p.fractionSlots;
          ++p.fractionSlots;
        } else {
          // Commas turn into grouping once another whole slot follows them: in "#,##0" the comma
          // stands between slots. Commas still pending at the point or at the end scale instead.
          if (pendingCommas > 0) p.grouping = true;
          pendingCommas = 0;
          if (c == '0' && p.firstZero < 0) p.firstZero = p.wholeSlots;
          ++p.wholeSlots;
        }
        break;
      case ',':
        if (!afterPoint && p.wholeSlots > 0) ++pendingCommas;
        break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          // Each pending comma divides by a thousand: "0,.0" has scale -3, so 1500 prints as 1.5.
          p.scale -= 3 * pendingCommas;
          pendingCommas = 0;
        }
        break;
      case '%': p.scale += 2; break;
      case 'E':
      case 'e': {
        const std::size_t next =
            i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-') ? i + 2 : i + 1;
        // An 'e' or 'E' not followed by an optional sign and a '0' stays a literal, which Emit
        // copies out.
        if (next < section.size() && section[next] == '0')
          ThrowBadFormat("exponent patterns are not supported", spec);
        break;
      }
      default: break;
    }
  }
  if (!afterPoint) p.scale -= 3 * pendingCommas;
  return p;
}

// Lays the rounded digits into the section: whole digits fill the whole slots from the right
// (the first slot takes any extra digits), fraction digits fill the fraction slots from the left.
std::string Emit(std::string_view section, const Pattern& p, const Decimal& d) {
  const int length = static_cast<int>(d.whole.size());
  std::string out;
  auto emitWhole = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      out += d.whole[static_cast<std::size_t>(x)];
      // Grouping counts from the right end of the whole number, not from the slots, so literals
      // between slots do not move the commas.
      const int right = length - 1 - x;
      if (p.grouping && right > 0 && right % 3 == 0) out += ',';
    }
  };
  bool afterPoint = false;
  int wholeSlot = 0;
  std::size_t fractionSlot = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '\'':
      case '"': {
        const std::size_t close = section.find(c, i + 1);
        out.append(section.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case '\\': out += section[++i]; break;
      case '0':
      case '#':
        if (afterPoint) {
          if (fractionSlot < d.fraction.size()) out += d.fraction[fractionSlot];
          ++fractionSlot;
        } else {
          const int slot = wholeSlot++;
          // Aligns the last slot with the last digit; a negative result means that the slot has no
          // digit and prints nothing. With "#,##0" and 1234567, slot 0 maps to digit 3 and prints
          // digits 0 to 3 as "1,234,", and the other three slots print "567".
          const int digit = slot + length - p.wholeSlots;
          if (digit >= 0) emitWhole(slot == 0 ? 0 : digit, digit + 1);
        }
        break;
      case ',': break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          // Without whole slots there is no first slot to take the digits, so they go out at the
          // point: ".00" prints 12.5 as "12.50".
          if (p.wholeSlots == 0) emitWhole(0, length);
          // The point is dropped when no fraction digits remain, so "0.##" prints 3 as "3".
          if (!d.fraction.empty()) out += '.';
        }
        break;
      default: out += c; break;
    }
  }
  return out;
}

std::string FormatSection(const Decimal& value, std::string_view section, std::string_view spec,
                          Decimal& rounded) {
  // Scaling must come before rounding, since rounding applies to the digits shown: 0.125 with "0%"
  // becomes 12.5, then 13. `rounded` goes back to the caller, which checks whether the printed
  // value became zero.
  const Pattern p = Analyze(section, spec);
  rounded = value;
  Shift(rounded, p.scale);
  RoundTo(rounded, static_cast<std::size_t>(p.fractionSlots));
  // Fraction digits up to the last '0' slot stay, and trailing zeros beyond it go: "0.0#" prints
  // 2.5 as "2.5" and 2 as "2.0".
  const std::size_t keep = static_cast<std::size_t>(p.lastZero + 1);
  while (rounded.fraction.size() > keep && rounded.fraction.back() == '0') rounded.fraction.pop_back();
  // Every slot from the first '0' to the point needs a digit, even where it is a '#': "0##" prints
  // 7 as "007".
  const std::size_t minWhole = p.firstZero >= 0 ? static_cast<std::size_t>(p.wholeSlots - p.firstZero) : 0;
  if (rounded.whole.size() < minWhole) rounded.whole.insert(0, minWhole - rounded.whole.size(), '0');
  return Emit(section, p, rounded);
}

std::string FormatCustom(const FormatArg& arg, std::string_view spec) {
  const Sections sections = SplitSections(spec);
  const Decimal value = ToDecimal(arg);
  const bool hasZeroSection = sections.size() >= 3 && !sections[2].empty();
  // An empty second section does not count, and the first is used with a minus: -5 with "0;;none"
  // prints "-5".
  const bool useNegativeSection =
      value.negative && !IsZero(value) && sections.size() >= 2 && !sections[1].empty();
  if (IsZero(value) && hasZeroSection) {
    Decimal rounded;
    return FormatSection(Decimal{}, sections[2], spec, rounded);
  }
  Decimal rounded;
  const std::string out = FormatSection(value, sections[useNegativeSection ? 1 : 0], spec, rounded);
  // A nonzero value can round to zero, and then the zero section takes over: 0.3 with "0;-0;none"
  // prints "none".
  if (IsZero(rounded) && hasZeroSection) return FormatSection(Decimal{}, sections[2], spec, rounded);
  // A negative section supplies its own sign, as in "0;(0)", so the minus is added just for values
  // printed with the first section.
  if (!useNegativeSection && value.negative && !IsZero(rounded)) return "-" + out;
  return out;
}

std::string FormatNumber(const FormatArg& arg, std::string_view spec) {
  // Infinity and NaN have no decimal digits for FromDouble to split, so they take the default text
  // whatever the specifier says.
  if (!IsInteger(arg) && !std::isfinite(arg.floatValue)) return DefaultText(arg);
  if (spec.empty()) return DefaultText(arg);
  if (IsStandardSpec(spec)) return FormatStandard(arg, spec);
  return FormatCustom(arg, spec);
}

// ---- 4. Placeholders and escapes ---------------------------------------------------------------

std::size_t ReadNumber(std::string_view format, std::size_t& at) {
  std::size_t value = 0;
  while (at < format.size() && IsDigit(format[at])) {
    value = value * 10 + static_cast<std::size_t>(format[at] - '0');
    // Checked after each digit, so `value` is at most the bound before the next multiplication.
    if (value > kMaxIndexOrWidth) ThrowBadFormat("a placeholder number above 1000000", format);
    ++at;
  }
  return value;
}

void SkipSpaces(std::string_view format, std::size_t& at) {
  while (at < format.size() && format[at] == ' ') ++at;
}

}  // namespace

// The specifier has no effect on booleans and text; objects receive it in their own formatter.
std::string FormatOne(const FormatArg& arg, std::string_view spec) {
  switch (arg.kind) {
    case FormatArg::Kind::Bool: return ToText(arg.boolValue);
    case FormatArg::Kind::Text:
      return std::string(arg.text.empty() ? std::string_view(arg.ownedText) : arg.text);
    case FormatArg::Kind::Object: return arg.formatObject(arg.object, spec);
    default: return FormatNumber(arg, spec);
  }
}

// Scans left to right, and each placeholder is parsed completely before its argument is formatted.
// An error throws out of the function, so no partial text is returned.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  // Built on the stack, then copied once at its length (short texts need no allocation at all).
  fmt::memory_buffer out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      ThrowBadFormat("a '}' without its '{'", format);
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }

    std::size_t at = i + 1;
    if (at >= format.size() || !IsDigit(format[at])) ThrowBadFormat("a placeholder without an index", format);
    const std::size_t index = ReadNumber(format, at);
    SkipSpaces(format, at);
    long long alignment = 0;
    if (at < format.size() && format[at] == ',') {
      ++at;
      SkipSpaces(format, at);
      const bool left = at < format.size() && format[at] == '-';
      if (left) ++at;
      if (at >= format.size() || !IsDigit(format[at])) ThrowBadFormat("an alignment without a width", format);
      const auto width = static_cast<long long>(ReadNumber(format, at));
      alignment = left ? -width : width;
      SkipSpaces(format, at);
    }
    std::string_view spec;
    if (at < format.size() && format[at] == ':') {
      const std::size_t start = ++at;
      // The first '}' ends the specifier, even inside quotes, and a doubled one is no escape here:
      // "{0:0}}}" is the specifier "0" followed by an escaped '}'.
      while (at < format.size() && format[at] != '}') {
        if (format[at] == '{') ThrowBadFormat("a '{' inside a format specifier", format);
        ++at;
      }
      spec = format.substr(start, at - start);
    }
    if (at >= format.size() || format[at] != '}') ThrowBadFormat("an unclosed placeholder", format);
    if (index >= args.size())
      throw FormatError(fmt::format(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
          "list: placeholder {{{}}} with {} argument(s) in \"{}\".",
          index, args.size(), format));

    std::string text = FormatOne(args[index], spec);
    const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Width is a minimum counted in chars, and longer text is not cut. "{0,5}" puts three spaces
    // before "42", and "{0,-5}" puts them after it.
    if (text.size() < width) {
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    out.append(text.data(), text.data() + text.size());
    i = at + 1;
  }
  return fmt::to_string(out);
}

}  // namespace engine::detail
