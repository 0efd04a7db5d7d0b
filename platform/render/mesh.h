#pragma once
// Meshes as data: per-vertex arrays, triangles, bounds, skinning data and blend-shape names.
// Arrays are copied in and out, as the engine's are: changing a returned array changes nothing
// until it is assigned back.
//
// - Setting `vertices` with a new count resizes every other non-empty per-vertex array to match
//   (new elements zero, bone weights empty).
// - A per-vertex array (normals, tangents, uv, colors, boneWeights) whose length is neither 0 nor
//   vertexCount, or triangles that are not whole or name a missing vertex, are refused with an
//   error line and leave the mesh as it was.
// - Assigning triangles recalculates the bounds; assigning vertices does not.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/render/asset.h"
#include "platform/runtime/checked.h"

namespace engine {

// Up to four bones influencing one vertex.
struct BoneWeight {
  int boneIndex0 = 0;
  int boneIndex1 = 0;
  int boneIndex2 = 0;
  int boneIndex3 = 0;
  float weight0 = 0.0f;
  float weight1 = 0.0f;
  float weight2 = 0.0f;
  float weight3 = 0.0f;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh final : public Asset {
 public:
  ENGINE_ASSET(Mesh)

  Mesh() = default;
  // A copy with the same name and data.
  Mesh(const Mesh& source);
  Mesh& operator=(const Mesh&) = delete;

  [[nodiscard]] Array<Vector3> vertices() const { return Array<Vector3>(vertices_); }
  void set_vertices(const Array<Vector3>& vertices);
  [[nodiscard]] int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }

  [[nodiscard]] Array<Vector3> normals() const { return Array<Vector3>(normals_); }
  void set_normals(const Array<Vector3>& normals);
  [[nodiscard]] Array<Vector4> tangents() const { return Array<Vector4>(tangents_); }
  void set_tangents(const Array<Vector4>& tangents);
  [[nodiscard]] Array<Vector2> uv() const { return Array<Vector2>(uv_); }
  void set_uv(const Array<Vector2>& uv);
  [[nodiscard]] Array<Color> colors() const { return Array<Color>(colors_); }
  void set_colors(const Array<Color>& colors);

  // Three vertex indices per triangle.
  [[nodiscard]] Array<int> triangles() const { return Array<int>(triangles_); }
  void set_triangles(const Array<int>& triangles);

  // Local-space box around the vertices.
  [[nodiscard]] Bounds bounds() const noexcept { return bounds_; }
  void set_bounds(const Bounds& value) noexcept { bounds_ = value; }
  void RecalculateBounds();
  // Per-vertex normals: the normalised sum of the adjacent triangles' area-weighted normals
  // (clockwise front faces, as the engine winds them); a vertex in no triangle gets zero.
  void RecalculateNormals();

  // Skinning.
  [[nodiscard]] Array<BoneWeight> boneWeights() const { return Array<BoneWeight>(boneWeights_); }
  void set_boneWeights(const Array<BoneWeight>& weights);
  [[nodiscard]] Array<Matrix4x4> bindposes() const { return Array<Matrix4x4>(bindposes_); }
  void set_bindposes(const Array<Matrix4x4>& poses) { bindposes_ = poses.ToVector(); }

  // Blend shapes, by name.
  [[nodiscard]] int blendShapeCount() const noexcept { return static_cast<int>(blendShapes_.size()); }
  void AddBlendShape(std::string shapeName) { blendShapes_.push_back(std::move(shapeName)); }
  // Throws IndexOutOfRangeError outside 0..blendShapeCount-1.
  [[nodiscard]] std::string GetBlendShapeName(int index) const;
  // -1 when the mesh has no shape of that name.
  [[nodiscard]] int GetBlendShapeIndex(std::string_view shapeName) const;

  // Empties the per-vertex arrays, the triangles and the bounds; blend shapes and bind poses stay.
  void Clear();

 private:
  template <class T>
  bool AcceptPerVertex(std::string_view what, const Array<T>& values, std::vector<T>& into);

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<int> triangles_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::string> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
