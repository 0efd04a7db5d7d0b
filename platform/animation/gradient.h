#pragma once
// Colour gradients: colour keys and alpha keys at times 0..1, evaluated by blending linearly
// between the neighbouring keys of each kind and holding the end keys outside their range.
//
// - A new gradient is opaque white (colour and alpha keys at 0 and 1).
// - Key times are clamped to [0, 1] and kept sorted (equal times keep their order); t is clamped
//   to [0, 1] (NaN reads as 0).
// - Without colour keys the colour is white; without alpha keys the alpha is 1.
// A value type: copying a gradient copies its keys.

#include <vector>

#include "platform/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is ignored
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

namespace detail {

// The blend of the two keys around t (t already clamped): `lerp(a, b, s)` with s the share of the
// way from a to b. Gradients hold a few keys, so a forward scan beats a binary search.
template <class Key, class Value, class Get, class Lerp>
Value BlendKeys(const std::vector<Key>& keys, float t, Value none, Get get, Lerp lerp) {
  if (keys.empty()) return none;
  const Key* const first = keys.data();
  const Key* const last = first + keys.size() - 1;
  if (t <= first->time) return get(*first);
  if (t >= last->time) return get(*last);
  const Key* next = first + 1;
  while (next->time <= t) ++next;  // stops at `last` at the latest, as t < last->time
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  return span > 0 ? lerp(get(a), get(b), (t - a.time) / span) : get(b);
}

}  // namespace detail

class Gradient {
 public:
  Gradient();

  // Inline, as particle passes call it for every particle.
  [[nodiscard]] Color Evaluate(float time) const;

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  [[nodiscard]] const std::vector<GradientColorKey>& colorKeys() const noexcept { return colorKeys_; }
  void set_colorKeys(std::vector<GradientColorKey> keys);
  [[nodiscard]] const std::vector<GradientAlphaKey>& alphaKeys() const noexcept { return alphaKeys_; }
  void set_alphaKeys(std::vector<GradientAlphaKey> keys);

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

inline Color Gradient::Evaluate(float time) const {
  const float t = time > 0 ? (time < 1 ? time : 1.0f) : 0.0f;  // NaN gives 0
  Color c = detail::BlendKeys(
      colorKeys_, t, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
  c.a = detail::BlendKeys(
      alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float s) { return a + (b - a) * s; });
  return c;
}

}  // namespace engine
