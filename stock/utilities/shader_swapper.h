#pragma once
// ShaderSwapper: when it wakes, replaces chosen shaders on every active renderer of the scene.
// For each pair in order, each slot whose material uses the pair's fromShader gets a copy of that
// material with toShader, one copy per source material shared by every slot that used it; the
// renderer's per-renderer material array is fetched (which makes the renderer's own copies of
// all its slots) and assigned back. It logs the renderer count, each slot swapped, the counts of
// slots replaced and materials made, and one summary line per source material. Renderers that
// appear later keep their shaders. An empty material slot fails the step with a missing-reference
// error.

#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/shader.h"
#include "platform/runtime/checked.h"

namespace stock {

struct ShaderPair {
  engine::AssetRef<engine::Shader> fromShader;
  engine::AssetRef<engine::Shader> toShader;
};

struct ShaderPairSet {
  engine::Array<ShaderPair> items;
};

class ShaderSwapper final : public engine::Script {
 public:
  ENGINE_COMPONENT(ShaderSwapper)

  ShaderPairSet pairs;

  void Start() override;
};

}  // namespace stock
