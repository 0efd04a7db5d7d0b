/*
 * Stores blend-shape weights sparsely at the tail, checking each index against the current shared
 * mesh, and takes the bounds from that mesh.
 */
#include "platform/render/skinned_mesh_renderer.h"

namespace engine {

std::size_t SkinnedMeshRenderer::CheckShape(int index) const {
  const Mesh* mesh = sharedMesh.Get();
  return detail::CheckIndex(index, mesh ? static_cast<std::size_t>(mesh->blendShapeCount()) : 0u);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  const std::size_t i = CheckShape(index);
  // The weights grow only when set, so a valid index can lie past their end.
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  const std::size_t i = CheckShape(index);
  // Setting shape 3 first makes four weights, with 0 to 2 at zero.
  if (i >= weights_.size()) weights_.resize(i + 1, 0.0f);
  weights_[i] = weight;
}

Bounds SkinnedMeshRenderer::bounds() const {
  if (const Mesh* mesh = sharedMesh.Get()) return WorldBox(mesh->bounds());
  return WorldBox(Bounds(Vector3::zero, Vector3::one));
}

}  // namespace engine
