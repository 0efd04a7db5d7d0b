#pragma once
// TextureOffsetScroller: moves a material's texture offset at a constant speed, in the late
// update. The offset is never wrapped.

#include <string>

#include "game/widgets/screen_script_names.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/material.h"

namespace game {

class TextureOffsetScroller : public engine::Script {
 public:
  ENGINE_COMPONENT(TextureOffsetScroller)

  engine::Vector2 scrollSpeed{1.0f, 0.0f};  // offset per second
  std::string textureProperty{MainTexturePropertyName};
  // When none at Start: the object's Renderer's own copy of its material.
  engine::AssetRef<engine::Material> targetMaterial;
  engine::Vector2 offset{};  // accumulated

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
