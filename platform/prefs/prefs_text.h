#pragma once
// The text forms the preference file and the listing share: escaped texts (so an entry is always
// one line) and floats that read back bit-identical.

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// Backslash, tab, newline and carriage return become `\\`, `\t`, `\n`, `\r`; every other byte
// (UTF-8 included) is kept as it is.
[[nodiscard]] std::string EscapePrefsText(std::string_view text);
// The inverse of EscapePrefsText; nullopt for any other escape or a trailing lone backslash.
[[nodiscard]] std::optional<std::string> UnescapePrefsText(std::string_view text);

// Shortest text that reads back to the same bits: "1.15", "-0", "1e-45", "inf", "-inf", "nan",
// "-nan"; a NaN with another payload than the default quiet one adds it: "nan(0x1)".
[[nodiscard]] std::string FormatPrefsFloat(float value);
// Reads exactly the texts FormatPrefsFloat writes (and any plain decimal form); nullopt for a
// text that is not a float or lies outside the float range.
[[nodiscard]] std::optional<float> ParsePrefsFloat(std::string_view text);

}  // namespace engine::detail
