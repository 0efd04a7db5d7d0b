#pragma once
// An image: a sprite drawn in the element's rectangle, tinted by its colour. Bars show a value as
// the fill amount of a Filled image; the fill amount is clamped to [0, 1] when set (NaN gives 0),
// so reading it back gives the clamped value.

#include "platform/render/asset_ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/clamp_unit.h"
#include "platform/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  ENGINE_COMPONENT(Image)

  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  AssetRef<Sprite> sprite;  // shared with whoever else holds the sprite
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;

  [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
  void set_fillAmount(float value) noexcept;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
