/*
 * Looks up vertices by wrapped index and skins a mesh by blending bone matrices. Arrays must pass
 * CheckSkinningData before they reach SkinVertices, because the skinning loop and BlendBones index
 * weights and bones without checks.
 */
#include "effects/sources/mesh_points.h"

#include <string>

#include "platform/runtime/exceptions.h"

namespace effects {

using engine::Matrix4x4;
using engine::Vector3;

Vector3 WrappedVertex(const VertexArray& values, std::int64_t i) noexcept {
  if (!values || values->empty()) return Vector3::zero;
  const auto n = static_cast<std::int64_t>(values->size());
  // The second modulo brings negative indices into range: with 5 vertices, -2 becomes (-2 + 5) % 5
  // = 3.
  return (*values)[static_cast<std::size_t>(((i % n) + n) % n)];
}

void CheckSkinningData(const std::vector<Vector3>& vertices, const std::vector<engine::BoneWeight>& weights,
                       std::size_t boneCount) {
  // Extra weight records are accepted; only a shortage throws.
  if (weights.size() < vertices.size())
    throw engine::ArgumentError("the mesh has " + std::to_string(weights.size()) + " bone weights for " +
                                std::to_string(vertices.size()) + " vertices");
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const engine::BoneWeight& w = weights[v];
    // All four indices are checked even where a weight is zero, since BlendBones reads all four
    // matrices regardless.
    for (const int bone : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
      if (bone < 0 || static_cast<std::size_t>(bone) >= boneCount)
        throw engine::ArgumentError("vertex " + std::to_string(v) + " names bone " + std::to_string(bone) +
                                    " of " + std::to_string(boneCount));
  }
}

Matrix4x4 BlendBones(const engine::BoneWeight& w, const Matrix4x4* bones) noexcept {
  Matrix4x4 m = bones[w.boneIndex0] * w.weight0;
  m.AddScaled(bones[w.boneIndex1], w.weight1);
  m.AddScaled(bones[w.boneIndex2], w.weight2);
  m.AddScaled(bones[w.boneIndex3], w.weight3);
  return m;
}

void SkinVertices(const SkinningInput& input, std::vector<Vector3>& out) {
  const std::vector<Vector3>& vertices = *input.meshVertices;
  const engine::BoneWeight* weights = input.boneWeights->data();
  const Matrix4x4* bones = input.boneMatrices->data();
  out.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    out[i] = BlendBones(weights[i], bones).MultiplyPoint3x4(vertices[i]);
}

}  // namespace effects
