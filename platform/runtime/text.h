#pragma once
// Text of values as scripts print them (invariant culture), the runtime's composite formatter
// and string helpers.
//
// ToText: integers are plain digits with a leading minus and no grouping; floats and doubles are
// the shortest text that reads back to the same value, with '.' ("0.1", "1", "1e+20"; negative
// zero prints "0"; "NaN", "Infinity", "-Infinity"); bools are "True"/"False"; a named enum is its
// member name; any type with a ToString() member is that text; a null `const char*` is "".
//
// Format("{0} of {1}", a, b) follows the runtime's composite formatting:
//   {index[,alignment][:spec]}   alignment pads with spaces (negative: on the right)
//   {{ and }}                    literal braces
//   spec for numbers:
//     (none), G, R     the ToText form
//     Dn               integers only: at least n digits, zero-padded ("D2": 7 -> "07")
//     Fn               n decimals (default 2)        Nn  the same with ',' thousands groups
//     Xn / xn          integers only: hexadecimal, at least n digits (two's complement if negative)
//     custom patterns  '0' digit or zero, '#' digit if significant, '.' point, ',' groups (or
//                      scales by 1000 before the point), '%' (x100), 'quoted' and \escaped
//                      literals, ';' separates positive;negative;zero sections
//   Every rounding to fewer decimals rounds the exact value's half away from zero (2.5 with F0 is
//   "3", 0.125 with F2 is "0.13"), unlike Mathf::Round, which rounds halves to even. A number that
//   rounds to zero prints without a minus sign.
//   Bools and texts ignore the spec; a type with a ToString(std::string_view spec) member gets
//   the spec, one with only ToString() ignores it.
// A bad format text (unclosed or stray brace, missing index, an index beyond the arguments, an
// unsupported specifier such as "E2" or "P") throws FormatError.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/enum_names.h"

namespace engine {

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) [[nodiscard]] std::string ToText(T value) {
  return std::to_string(value);
}
[[nodiscard]] std::string ToText(float value);
[[nodiscard]] std::string ToText(double value);
[[nodiscard]] std::string ToText(bool value);
[[nodiscard]] std::string ToText(char value);
[[nodiscard]] std::string ToText(const char* value);
[[nodiscard]] inline std::string ToText(std::string_view value) { return std::string(value); }

// The member name; a value that is not a member prints as its number, as the runtime does.
template <NamedEnum E>
[[nodiscard]] std::string ToText(E value) {
  const auto& names = EnumNamesOf(value);
  const auto index = static_cast<long long>(value);
  if (index >= 0 && static_cast<unsigned long long>(index) < names.size())
    return std::string(names[static_cast<std::size_t>(index)]);
  return std::to_string(index);
}

template <typename T>
requires requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
}
[[nodiscard]] std::string ToText(const T& value) { return value.ToString(); }

// Every occurrence of `from` replaced by `to`, scanning left to right without rescanning the
// replacement. An empty `from` throws ArgumentError.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

namespace detail {

template <typename T>
concept HasPlainToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasSpecToString = requires(const T& v, std::string_view spec) {
  { v.ToString(spec) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasAdlToText = requires(const T& v) {
  { ToText(v) } -> std::convertible_to<std::string>;
};

// One argument of Format, with its type reduced to what formatting needs. Refers to the
// caller's argument, so it lives only for the Format call.
struct FormatArg {
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Text, Object };
  Kind kind = Kind::Text;
  int bytes = 0;  // width of an integer argument, for hexadecimal
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
  double floatValue = 0.0;
  bool boolValue = false;
  std::string_view text;  // a text argument of the caller
  std::string ownedText;  // a text made from the argument (used when `text` is empty)
  const void* object = nullptr;
  std::string (*formatObject)(const void* object, std::string_view spec) = nullptr;
};

template <typename T>
std::string FormatWithSpec(const void* object, std::string_view spec) {
  const T& value = *static_cast<const T*>(object);
  if (spec.empty()) {
    if constexpr (HasPlainToString<T>) return value.ToString();
  }
  return value.ToString(spec);
}

template <typename T>
inline constexpr bool kUnsupportedFormatArg = false;

template <typename T>
FormatArg MakeFormatArg(const T& value) {
  FormatArg arg;
  using K = FormatArg::Kind;
  if constexpr (std::is_same_v<T, bool>) {
    arg.kind = K::Bool;
    arg.boolValue = value;
  } else if constexpr (std::is_same_v<T, char>) {
    arg.ownedText = std::string(1, value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    arg.kind = K::Signed;
    arg.bytes = sizeof(T);
    arg.signedValue = value;
  } else if constexpr (std::is_integral_v<T>) {
    arg.kind = K::Unsigned;
    arg.bytes = sizeof(T);
    arg.unsignedValue = value;
  } else if constexpr (std::is_same_v<T, float>) {
    arg.kind = K::Float;
    arg.floatValue = static_cast<double>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    arg.kind = K::Double;
    arg.floatValue = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    arg.text = value ? std::string_view(value) : std::string_view();
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    arg.text = std::string_view();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    arg.text = std::string_view(value);
  } else if constexpr (std::is_pointer_v<T>) {
    static_assert(kUnsupportedFormatArg<T>, "Format: pointers have no text form; pass the object");
  } else if constexpr (NamedEnum<T>) {
    arg.ownedText = ToText(value);
  } else if constexpr (HasSpecToString<T>) {
    arg.kind = K::Object;
    arg.object = &value;
    arg.formatObject = &FormatWithSpec<T>;
  } else if constexpr (HasPlainToString<T>) {
    arg.ownedText = value.ToString();
  } else if constexpr (HasAdlToText<T>) {
    arg.ownedText = ToText(value);
  } else {
    static_assert(kUnsupportedFormatArg<T>, "Format: this argument type has no text form");
  }
  return arg;
}

[[nodiscard]] std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
[[nodiscard]] std::string FormatOne(const FormatArg& arg, std::string_view spec);

}  // namespace detail

// A type Format accepts as an argument.
template <typename T>
concept Formattable = std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view> ||
    (!std::is_pointer_v<T> &&
     (NamedEnum<T> || detail::HasSpecToString<T> || detail::HasPlainToString<T> || detail::HasAdlToText<T>));

// The runtime's composite formatting (see the top of this header).
template <typename... Args>
[[nodiscard]] std::string Format(std::string_view format, const Args&... args) {
  const std::array<detail::FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
  return detail::FormatArgs(format, list);
}

// One value formatted with one spec, as a placeholder "{0:spec}" would.
template <typename T>
[[nodiscard]] std::string FormatValue(const T& value, std::string_view spec = {}) {
  return detail::FormatOne(detail::MakeFormatArg(value), spec);
}

}  // namespace engine
