/*
 * Builds sprites and validates them in the constructor, so Create and direct construction follow
 * the same rules.
 */
#include "platform/render/sprite.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"

namespace engine {

AssetRef<Sprite> Sprite::Create(AssetRef<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                float pixelsPerUnit) {
  return AssetRef<Sprite>::Make(std::move(texture), rect, pivot, pixelsPerUnit);
}

// The pivot fraction is stored in pixels: (0.5, 0.5) of a 64 x 32 rectangle becomes (32, 16). The
// checks use texture_ because the parameter has been moved from.
Sprite::Sprite(AssetRef<Texture2D> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot.x * rect.width, pivot.y * rect.height),
      pixelsPerUnit_(pixelsPerUnit) {
  if (!texture_) throw ArgumentNullError("a sprite needs a texture");
  // The far edges may equal the texture's size, and an empty rectangle passes.
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                      rect.xMax() <= static_cast<float>(texture_->width()) &&
                      rect.yMax() <= static_cast<float>(texture_->height());
  if (!inside)
    throw ArgumentError(fmt::format("the sprite rectangle {} leaves the {} x {} texture", rect.ToString(),
                                    texture_->width(), texture_->height()));
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(pixelsPerUnit > 0))
    throw ArgumentError(fmt::format("pixelsPerUnit must be > 0, not {}", pixelsPerUnit));
  name = texture_->name;
}

}  // namespace engine
