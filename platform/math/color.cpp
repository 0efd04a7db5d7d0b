/*
 * Converts colours between RGB and HSV, blends them and prints them. The HSV pair splits the hue
 * circle into six sectors: HSVToRGB picks the channel order from the sector, and RGBToHSV recovers
 * the sector from the largest channel.
 */
#include "platform/math/color.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "platform/math/mathf.h"

namespace engine {

std::string Color::ToString() const {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result{v, v, v, 1.0f};
  // A NaN hue has no sector and cannot be cast to int, so it gives the grey of v, as zero
  // saturation does.
  if (s != 0.0f && !std::isnan(h)) {
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;  // [0, 6]
    const int index = static_cast<int>(sector);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // An index of 6 wraps to sector 0. For h 0.25 and s = v = 1, sector is 1.5, f and q are 0.5,
    // and the result is (0.5, 1, 0).
    switch (index % 6) {
      case 0: result = {v, t, p, 1.0f}; break;
      case 1: result = {q, v, p, 1.0f}; break;
      case 2: result = {p, v, t, 1.0f}; break;
      case 3: result = {p, q, v, 1.0f}; break;
      case 4: result = {t, p, v, 1.0f}; break;
      default: result = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
  const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
  const float delta = max - min;
  v = max;
  // The test avoids dividing by zero for black.
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == rgb.r) {
    sector = (rgb.g - rgb.b) / delta;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5, then 5.5, so h is
    // about 0.917.
    if (sector < 0.0f) sector += 6.0f;
  } else if (max == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
}

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
  t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);  // NaN would make the byte cast undefined
  const auto channel = [t](std::uint8_t from, std::uint8_t to) {
    // The difference is taken as int, so it may be negative: 200 to 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }
std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
