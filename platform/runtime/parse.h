#pragma once
// Strict number parsing, invariant culture. The whole text must be the number: no spaces, no
// group separators, no hexadecimal, nothing after it. Bad text, and a value outside the type's
// range, throw FormatError (the message says which); the Try forms return nothing instead.
//
//   integers   [+|-]digits
//   floats     [+|-]digits[.digits][(e|E)[+|-]digits], also [+|-].digits and digits.;
//              "NaN", "Infinity", "-Infinity" (any letter case). A value too small to represent
//              reads as zero of its sign; one too large throws.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

[[nodiscard]] std::int32_t ParseInt32(std::string_view text);
[[nodiscard]] std::int64_t ParseInt64(std::string_view text);
[[nodiscard]] float ParseFloat(std::string_view text);
[[nodiscard]] double ParseDouble(std::string_view text);

[[nodiscard]] std::optional<std::int32_t> TryParseInt32(std::string_view text) noexcept;
[[nodiscard]] std::optional<std::int64_t> TryParseInt64(std::string_view text) noexcept;
[[nodiscard]] std::optional<float> TryParseFloat(std::string_view text) noexcept;
[[nodiscard]] std::optional<double> TryParseDouble(std::string_view text) noexcept;

}  // namespace engine
