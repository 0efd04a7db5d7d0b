#pragma once
// What the utility scripts need of their scripting language's runtime: the length of a script
// array, text concatenation, removal of every occurrence of a fragment, and a comparison function
// (negative, zero or positive) turned into a sort predicate.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace effects::script_runtime {

template <class T>
[[nodiscard]] int Length(const std::vector<T>& array) {
  return static_cast<int>(array.size());
}

// Text and values joined, each value in its text form (floats as the shortest exact form).
template <class... Parts>
[[nodiscard]] std::string Concat(const Parts&... parts) {
  std::string text;
  (fmt::format_to(std::back_inserter(text), "{}", parts), ...);
  return text;
}

// Every occurrence of `fragment` removed; an empty fragment removes nothing.
[[nodiscard]] std::string RemoveAll(std::string text, std::string_view fragment);

template <class Compare>
[[nodiscard]] auto AsLessThan(Compare compare) {
  return [compare](const auto& a, const auto& b) { return compare(a, b) < 0; };
}

}  // namespace effects::script_runtime
