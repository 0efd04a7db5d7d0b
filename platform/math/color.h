#pragma once
// Colours: Color holds float channels (0..1 for ordinary colours, larger for HDR), Color32 holds
// bytes. They convert implicitly both ways: float to byte clamps each channel to 0..1, multiplies
// by 255 and truncates (NaN gives 0); byte to float divides by 255.
//
// - Color `==` is approximate: the squared 4-channel difference is below 9.9999994e-11.
//   Color32 `==` is exact.
// - Lerp clamps t to [0, 1]; Color::LerpUnclamped does not.
// - The default value is all zero (transparent black, as Color::clear).

#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float cr, float cg, float cb, float ca = 1.0f) : r(cr), g(cg), b(cb), a(ca) {}
  constexpr Color(const Color32& c);  // implicit; channels / 255

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  // The engine's yellow: (1, 0.92156863, 0.015686275, 1).
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
  [[nodiscard]] constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  [[nodiscard]] constexpr float maxColorComponent() const {
    const float rg = r > g ? r : g;
    return rg > b ? rg : b;
  }
  // "RGBA(r, g, b, a)" with three decimals.
  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] static Color Lerp(const Color& a, const Color& b, float t);
  [[nodiscard]] static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Hue, saturation and value (each 0..1; hue wraps) to an opaque colour. Without hdr the channels
  // are clamped to 0..1.
  [[nodiscard]] static Color HSVToRGB(float h, float s, float v, bool hdr = true);
  // The inverse of HSVToRGB (alpha ignored); grey gives hue 0 and saturation 0.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  // Channel-wise product.
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
  friend constexpr Color operator*(float d, const Color& c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
  friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
  constexpr Color& operator+=(const Color& c) { return *this = *this + c; }
  constexpr Color& operator-=(const Color& c) { return *this = *this - c; }
  constexpr Color& operator*=(const Color& c) { return *this = *this * c; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  constexpr Color& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.9999994e-11f;
  }
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t cr, std::uint8_t cg, std::uint8_t cb, std::uint8_t ca)
      : r(cr), g(cg), b(cb), a(ca) {}
  constexpr Color32(const Color& c);  // implicit; clamp01 * 255, truncated

  // "RGBA(r, g, b, a)" as integers.
  [[nodiscard]] std::string ToString() const;

  // Each channel a + (b - a) * t, truncated; t clamped to [0, 1].
  [[nodiscard]] static Color32 Lerp(const Color32& a, const Color32& b, float t);

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

namespace detail {
// Float channel to byte: clamped to 0..1, times 255, truncated; NaN gives 0. Written as selects
// rather than early returns so that loops converting many colours vectorise.
[[nodiscard]] constexpr std::uint8_t ChannelToByte(float c) {
  const float low = c > 0.0f ? c : 0.0f;  // NaN fails the test and reads as 0
  const float clamped = low < 1.0f ? low : 1.0f;
  return static_cast<std::uint8_t>(static_cast<int>(clamped * 255.0f));
}
}  // namespace detail

constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

constexpr Color32::Color32(const Color& c)
    : r(detail::ChannelToByte(c.r)),
      g(detail::ChannelToByte(c.g)),
      b(detail::ChannelToByte(c.b)),
      a(detail::ChannelToByte(c.a)) {}

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
