#pragma once
// How GUI::DrawTexture fits a texture into a rectangle (GUI coordinates).
//
//   StretchToFill  the whole texture over the whole rectangle (the aspect ratio is not kept)
//   ScaleAndCrop   the whole rectangle, keeping the aspect ratio: the texture's excess width or
//                  height is cut off evenly on both sides (texCoords says which part is shown)
//   ScaleToFit     the whole texture, keeping the aspect ratio: as large as fits, centred in the
//                  rectangle along the axis with room to spare
// A texture or rectangle without a positive width and height is drawn stretched.

#include "platform/math/geometry.h"
#include "platform/runtime/enum_names.h"

namespace engine {

ENGINE_ENUM(ScaleMode, StretchToFill, ScaleAndCrop, ScaleToFit);

struct ScaledTexture {
  Rect rect;       // where the texture is drawn, GUI coordinates
  Rect texCoords;  // the part of the texture shown, normalised (0..1), origin at the texture's corner
};

[[nodiscard]] ScaledTexture FitTexture(const Rect& rect, int textureWidth, int textureHeight, ScaleMode mode);

}  // namespace engine
