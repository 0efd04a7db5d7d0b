/*
 * Holds the ToText overloads that need more than a plain conversion, and the substring
 * replacement.
 */
#include "platform/runtime/text.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// NaN, infinities and zero are handled first because fmt would write "nan", "inf" and "-0". F
// stays the caller's type: 0.1f widened to double would print as 0.10000000149011612.
template <typename F>
std::string FloatText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also negative zero
  return fmt::format("{}", value);
}

}  // namespace

std::string ToText(float value) { return FloatText(value); }
std::string ToText(double value) { return FloatText(value); }
std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(char value) { return std::string(1, value); }
std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty match would be found at start without advancing it, so the loop below would not end.
  if (from.empty()) throw ArgumentError("ReplaceAll: the text to replace must not be empty.");
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
    out.append(text.substr(start, found - start));
    out.append(to);
    // Resuming after the match keeps matches from overlapping: "aaa" with "aa" replaced by "b"
    // gives "ba".
    start = found + from.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace engine
