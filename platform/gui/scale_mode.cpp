/*
 * Compares the aspect ratios of texture and rectangle to decide which axis is shrunk or cropped.
 */
#include "platform/gui/scale_mode.h"

namespace engine {

ScaledTexture FitTexture(const Rect& rect, int textureWidth, int textureHeight, ScaleMode mode) {
  const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
  // Returning early also keeps zero sizes out of the divisions below.
  if (mode == ScaleMode::StretchToFill || textureWidth <= 0 || textureHeight <= 0 || rect.width <= 0.0f ||
      rect.height <= 0.0f)
    return {rect, whole};

  const float imageAspect = static_cast<float>(textureWidth) / static_cast<float>(textureHeight);
  const float rectAspect = rect.width / rect.height;
  if (mode == ScaleMode::ScaleToFit) {
    // A 200 x 100 texture in a 100 x 100 rectangle becomes 50 high, moved down by 25.
    if (imageAspect > rectAspect) {
      const float height = rect.width / imageAspect;
      return {{rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height}, whole};
    }
    const float width = rect.height * imageAspect;
    return {{rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height}, whole};
  }
  // ScaleAndCrop
  if (imageAspect > rectAspect) {
    // The same sizes show half the texture's width, starting at 0.25.
    const float shown = rectAspect / imageAspect;
    return {rect, {(1.0f - shown) * 0.5f, 0.0f, shown, 1.0f}};
  }
  const float shown = imageAspect / rectAspect;
  return {rect, {0.0f, (1.0f - shown) * 0.5f, 1.0f, shown}};
}

}  // namespace engine
