#pragma once
// BlendShapeBlinker: ramps the mesh's blend shapes one after the other. Next leaves the current
// shape (its weight drops to 0 at once, then the remembered weight falls away by weightStep per
// frame on it) and moves to the next shape, which rises 0, 10, 20, ... 90 over ten frames (one
// write per frame, weights 0 to 100) until the ramp is finished. Finished until the first Next.

#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace tasks {

class BlendShapeBlinker : public engine::Script {
 public:
  ENGINE_COMPONENT(BlendShapeBlinker)

  static constexpr float kFullWeight = 100.0f;

  int shapeCount = 0;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;  // the own renderer, taken on awake
  engine::AssetRef<engine::Mesh> mesh;                       // its shared mesh
  float riseWeight = 0.0f;
  float weightStep = 10.0f;
  bool finished = true;
  int shapeIndex = 0;  // the shape rising
  float fallWeight = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Next();
};

}  // namespace tasks
