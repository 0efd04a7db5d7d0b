/*
 * Both setters pass their keys through one helper that clamps and sorts the times before storing
 * them, so the evaluation can scan forward without checking the order.
 */
#include "platform/animation/gradient.h"

#include <algorithm>

namespace engine {
namespace {

float ClampTime(float t) { return t > 0 ? (t < 1 ? t : 1.0f) : 0.0f; }  // NaN gives 0

template <class Key>
void Normalise(std::vector<Key>& keys) {
  // Clamping comes before sorting: times 1.5 and 1.2 both become 1, so the stable sort leaves them
  // in the order given.
  for (Key& k : keys) k.time = ClampTime(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color(1, 1, 1, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}},
      alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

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
