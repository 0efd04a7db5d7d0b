/*
 * Adds speed times frame time to a running offset and writes it to the material, using the
 * renderer's material only when none was assigned.
 */
#include "game/widgets/texture_offset_scroller.h"

#include "game/common/scene_access.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"

namespace game {

void TextureOffsetScroller::Start() {
  if (!targetMaterial) targetMaterial = Require<engine::Renderer>(*this).material();
}

void TextureOffsetScroller::LateUpdate() {
  offset += scrollSpeed * engine::Time::deltaTime();
  targetMaterial->SetTextureOffset(textureProperty, offset);
}

}  // namespace game
