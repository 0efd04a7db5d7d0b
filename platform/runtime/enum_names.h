#pragma once
// One definition gives an enum and the exact text of its member names. Message names are sent by
// these texts (a gesture kind's name is the receiver's method name), so they come from the very
// tokens that declare the members and cannot drift apart.
//
//   ENGINE_ENUM(GestureEventKind, FingerTapped, FingerDown, FingerUp);
// declares, in the current namespace:
//   enum class GestureEventKind { FingerTapped, FingerDown, FingerUp };
//   inline constexpr std::size_t kGestureEventKindCount = 3;
//   inline constexpr std::array<std::string_view, 3> kGestureEventKindNames;  // in member order
//   constexpr std::string_view NameOf(GestureEventKind);  // exact member name
//   constexpr const auto& EnumNamesOf(GestureEventKind);   // the table, for the helpers below
// Members are plain names numbered from 0 (no explicit values). Use at namespace scope.
// NameOf of a value that is not a member throws ArgumentError.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace detail {

constexpr bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Calls `visit(name)` for each comma-separated name of `list`; a trailing comma is allowed.
template <typename Visit>
constexpr void ForEachEnumName(std::string_view list, Visit visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ',') {
      const std::string_view name = TrimSpaces(list.substr(start, i - start));
      if (!(i == list.size() && name.empty() && start > 0)) visit(name);
      start = i + 1;
    }
  }
}

constexpr std::size_t CountEnumNames(std::string_view list) {
  std::size_t count = 0;
  ForEachEnumName(list, [&](std::string_view) { ++count; });
  return count;
}

// True when every member is a plain identifier (no "= value", no empty entry).
constexpr bool ValidEnumNameList(std::string_view list) {
  bool valid = true;
  ForEachEnumName(list, [&](std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) valid = false;
    for (char c : name)
      if (!IsNameChar(c)) valid = false;
  });
  return valid;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEnumNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  std::size_t index = 0;
  ForEachEnumName(list, [&](std::string_view name) {
    if (index < N) names[index] = name;
    ++index;
  });
  return names;
}

template <std::size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, long long value,
                                    std::string_view enumName) {
  if (value < 0 || static_cast<unsigned long long>(value) >= N)
    throw ArgumentError(std::string(enumName) + " has no member with value " + std::to_string(value) + ".");
  return names[static_cast<std::size_t>(value)];
}

}  // namespace detail

// An enum declared with ENGINE_ENUM.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNamesOf(e);
};

// Number of members of a named enum.
template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumNamesOf(E{}).size();
}

// The member whose name is exactly `name` (ordinal, case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNamesOf(E{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace engine

#define ENGINE_ENUM(Name, ...)                                                                           \
  enum class Name { __VA_ARGS__ };                                                                       \
  static_assert(::engine::detail::ValidEnumNameList(#__VA_ARGS__),                                       \
                "ENGINE_ENUM members must be plain names without explicit values");                      \
  inline constexpr std::size_t k##Name##Count = ::engine::detail::CountEnumNames(#__VA_ARGS__);          \
  inline constexpr std::array<std::string_view, k##Name##Count> k##Name##Names =                         \
      ::engine::detail::SplitEnumNames<k##Name##Count>(#__VA_ARGS__);                                    \
  [[nodiscard, maybe_unused]] constexpr std::string_view NameOf(Name value) {                            \
    return ::engine::detail::EnumName(k##Name##Names, static_cast<long long>(value), #Name);             \
  }                                                                                                      \
  [[nodiscard, maybe_unused]] constexpr const std::array<std::string_view, k##Name##Count>& EnumNamesOf( \
      Name) {                                                                                            \
    return k##Name##Names;                                                                               \
  }                                                                                                      \
  static_assert(true, "")
