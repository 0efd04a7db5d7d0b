#pragma once
// A renderer whose mesh is deformed by bones and blend shapes. Headless, nothing is deformed:
// it holds the mesh, the bones and the blend-shape weights (0..100 by convention, not clamped).

#include <vector>

#include "platform/object/transform.h"
#include "platform/render/asset_ref.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/runtime/checked.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  ENGINE_COMPONENT(SkinnedMeshRenderer)

  AssetRef<Mesh> sharedMesh;
  // One transform per bone, in the order the mesh's bone weights and bind poses index.
  Array<Ref<Transform>> bones;
  Ref<Transform> rootBone;

  // Weight of the mesh's blend shape `index`, 0 until set. Both throw IndexOutOfRangeError
  // outside 0..blendShapeCount-1 of the shared mesh (no mesh: every index).
  [[nodiscard]] float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  // The shared mesh's bounds through the transform (a unit box without a mesh).
  [[nodiscard]] Bounds bounds() const override;

 private:
  [[nodiscard]] std::size_t CheckShape(int index) const;
  std::vector<float> weights_;
};

}  // namespace engine
