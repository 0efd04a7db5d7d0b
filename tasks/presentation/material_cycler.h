#pragma once
// MaterialCycler: cycles its renderer's shared material through a list, one per Next (starting
// with material 0, shown at start).

#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/checked.h"

namespace tasks {

class MaterialCycler : public engine::Script {
 public:
  ENGINE_COMPONENT(MaterialCycler)

  engine::List<engine::AssetRef<engine::Material>> materials;
  engine::Ref<engine::Renderer> targetRenderer;  // the own renderer, taken at start
  int materialIndex = 0;

  void Start() override;
  void Next();
};

}  // namespace tasks
