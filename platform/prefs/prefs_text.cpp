/*
 * Converts strings and floats to and from their one-line text forms, with nullopt from a parser
 * that cannot read its input in full. Ordinary floats go through to_chars and from_chars, while
 * NaNs are taken apart and rebuilt from their bits because sign and payload must survive.
 * Infinities are matched as whole texts.
 */
#include "platform/prefs/prefs_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace engine::detail {
namespace {

constexpr std::uint32_t kSignBit = 0x8000'0000u;
constexpr std::uint32_t kExponentBits = 0x7f80'0000u;
constexpr std::uint32_t kMantissaBits = 0x007f'ffffu;
// The mantissa of the NaN arithmetic produces (0/0, inf - inf): the quiet bit alone.
constexpr std::uint32_t kDefaultNanPayload = 0x0040'0000u;

std::optional<float> ParseNan(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  if (!text.starts_with("nan")) return std::nullopt;
  text.remove_prefix(3);
  std::uint32_t payload = kDefaultNanPayload;
  if (!text.empty()) {
    if (!text.starts_with("(0x") || !text.ends_with(')')) return std::nullopt;
    // For `(0x1)`, five characters, this drops three in front and one behind and leaves `1`.
    const std::string_view digits = text.substr(3, text.size() - 4);
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, payload, 16);
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // A zero mantissa would make the result an infinity, and bits above the mantissa would spill
    // into the exponent or sign.
    if (payload == 0 || (payload & ~kMantissaBits) != 0) return std::nullopt;
  }
  // `nan(0x1)` becomes 0x7f800001 and `-nan` becomes 0xffc00000.
  return std::bit_cast<float>((negative ? kSignBit : 0u) | kExponentBits | payload);
}

}  // namespace

std::string EscapePrefsText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::optional<std::string> UnescapePrefsText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the escaped character; a backslash at the very end has none.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::string FormatPrefsFloat(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // Read from the bits, since comparing a NaN with zero never shows its sign.
  const bool negative = (bits & kSignBit) != 0;
  if (std::isnan(value)) {
    std::string text = negative ? "-nan" : "nan";
    const std::uint32_t payload = bits & kMantissaBits;
    if (payload != kDefaultNanPayload) {
      char digits[16];
      const auto result = std::to_chars(digits, digits + sizeof digits, payload, 16);
      text += "(0x";
      text.append(digits, result.ptr);
      text += ')';
    }
    return text;
  }
  if (std::isinf(value)) return negative ? "-inf" : "inf";
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that round-trips; it adds no terminator,
  // so result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<float> ParsePrefsFloat(std::string_view text) {
  if (text == "inf") return std::bit_cast<float>(kExponentBits);
  if (text == "-inf") return std::bit_cast<float>(kSignBit | kExponentBits);
  // NaN texts are caught before from_chars, which would not restore the written payload.
  if (text.find("nan") != std::string_view::npos) return ParseNan(text);
  float value = 0.0f;
  const char* end = text.data() + text.size();
  // Parsing may stop early: `0x10` reads as 0 and halts at the `x`, so the ptr check below refuses
  // it, while `1e60` fails with an out-of-range error.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also takes spellings like "INF" or "infinity"; the file only ever holds the ones above.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace engine::detail
