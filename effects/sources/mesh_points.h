#pragma once
// What a pass reads of a mesh or skinned-mesh source: immutable arrays taken at queue time, so
// the main thread may replace the source (or its arrays) while the pass runs.
//
// Skinning blends four bone matrices per vertex (linear blend of all 16 elements, weights as
// given) and applies the blend to the bind-pose vertex as a point. Bone indices and the weight
// count are checked once, when the arrays are taken from the mesh (CheckSkinningData), so the
// blend itself indexes without checks.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"

namespace effects {

using VertexArray = std::shared_ptr<const std::vector<engine::Vector3>>;
using BoneWeightArray = std::shared_ptr<const std::vector<engine::BoneWeight>>;
using MatrixArray = std::shared_ptr<const std::vector<engine::Matrix4x4>>;

// Element i of a shared array wrapped over its length; zero for an absent or empty array.
[[nodiscard]] engine::Vector3 WrappedVertex(const VertexArray& values, std::int64_t i) noexcept;

// The vertices and normals of a plain mesh source (mesh space).
struct MeshPoints {
  VertexArray vertices;
  VertexArray normals;
  [[nodiscard]] int count() const noexcept { return vertices ? static_cast<int>(vertices->size()) : 0; }
};

// The inputs of one skinning: bind-pose vertices, one weight record per vertex and one matrix
// (bone local-to-world x bind pose) per bone.
struct SkinningInput {
  VertexArray meshVertices;
  BoneWeightArray boneWeights;
  MatrixArray boneMatrices;
};

// Throws ArgumentError unless every vertex has a weight record and every one of its four bone
// indices names a bone of `boneCount`.
void CheckSkinningData(const std::vector<engine::Vector3>& vertices,
                       const std::vector<engine::BoneWeight>& weights, std::size_t boneCount);
// The blended matrix of one weight record.
[[nodiscard]] engine::Matrix4x4 BlendBones(const engine::BoneWeight& w,
                                           const engine::Matrix4x4* bones) noexcept;
// Skins input.meshVertices into `out` (resized to the vertex count). The input was checked.
void SkinVertices(const SkinningInput& input, std::vector<engine::Vector3>& out);

// A skinned source as a pass sees it: the pass skins the vertices first (world space), then reads
// vertex (i x stride) mod count. The layer size is count / stride.
struct SkinnedPoints {
  SkinningInput input;
  VertexArray normals;
  int stride = 1;
  std::vector<engine::Vector3> vertices;  // written by the pass that owns this record

  void Compute() { SkinVertices(input, vertices); }
  [[nodiscard]] int count() const noexcept { return static_cast<int>(vertices.size()); }
  [[nodiscard]] int layerSize() const noexcept { return stride > 0 ? count() / stride : 0; }
  // The vertex index of particle i.
  [[nodiscard]] std::int64_t VertexIndex(int i) const noexcept {
    return count() > 0 ? (static_cast<std::int64_t>(i) * stride) % count() : 0;
  }
};

}  // namespace effects
