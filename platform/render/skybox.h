#pragma once
// A camera's own sky: the material it clears to when its clear flags say Skybox. Stored only.

#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/material.h"

namespace engine {

class Skybox final : public Behaviour {
 public:
  ENGINE_COMPONENT(Skybox)

  AssetRef<Material> material;
};

}  // namespace engine
