#include "platform/animation/gradient.h"

#include <algorithm>

namespace engine {
namespace {

float ClampTime(float t) { return t > 0 ? (t < 1 ? t : 1.0f) : 0.0f; }  // NaN gives 0

template <class Key>
void Normalise(std::vector<Key>& keys) {
  for (Key& k : keys) k.time = ClampTime(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The blend of the two keys around t: `lerp(a, b, s)` with s the share of the way from a to b.
template <class Key, class Value, class Get, class Lerp>
Value Blend(const std::vector<Key>& keys, float t, Value none, Get get, Lerp lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  return span > 0 ? lerp(get(a), get(b), (t - a.time) / span) : get(b);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color(1, 1, 1, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}},
      alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const {
  const float t = ClampTime(time);
  Color c = Blend(
      colorKeys_, t, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
  c.a = Blend(
      alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float s) { return a + (b - a) * s; });
  return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  set_colorKeys(std::move(colorKeys));
  set_alphaKeys(std::move(alphaKeys));
}

void Gradient::set_colorKeys(std::vector<GradientColorKey> keys) {
  Normalise(keys);
  colorKeys_ = std::move(keys);
}

void Gradient::set_alphaKeys(std::vector<GradientAlphaKey> keys) {
  Normalise(keys);
  alphaKeys_ = std::move(keys);
}

}  // namespace engine
