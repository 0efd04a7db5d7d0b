#pragma once
// Sprites: a rectangle of a texture with a pivot, as the user-interface images show them.

#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/render/asset.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace engine {

class Sprite final : public Asset {
 public:
  ENGINE_ASSET(Sprite)

  // The part `rect` (pixels) of `texture`, with the pivot given as a fraction of the rectangle
  // ((0.5, 0.5) is its centre). Throws ArgumentNullError without a texture and ArgumentError when
  // the rectangle leaves the texture or pixelsPerUnit is not > 0.
  [[nodiscard]] static AssetRef<Sprite> Create(AssetRef<Texture2D> texture, const Rect& rect,
                                               const Vector2& pivot, float pixelsPerUnit = 100.0f);

  Sprite(AssetRef<Texture2D> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit);

  [[nodiscard]] const AssetRef<Texture2D>& texture() const noexcept { return texture_; }
  // Pixels of the texture.
  [[nodiscard]] Rect rect() const noexcept { return rect_; }
  // Pixels from the rectangle's bottom-left corner.
  [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
  [[nodiscard]] float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }

 private:
  AssetRef<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
