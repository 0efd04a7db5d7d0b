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

class Gradient {
 public:
  Gradient();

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

}  // namespace engine
