/*
 * Keeps a mesh as parallel arrays that share one index space, with triangles stored as index
 * triples into it. The per-vertex setters go through one length check and triangles are checked
 * against the current vertex count, so vertices must be assigned first. Bounds and normals are
 * derived from the stored vertices and triangles, and are as old as their last calculation or
 * assignment.
 */
#include "platform/render/mesh.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace engine {

// Each data member is listed by hand. A new one must be added here too, or copies such as those
// made by MeshFilter::mesh() would hold its default value.
Mesh::Mesh(const Mesh& source)
    : Asset(source.name),
      vertices_(source.vertices_),
      normals_(source.normals_),
      tangents_(source.tangents_),
      uv_(source.uv_),
      colors_(source.colors_),
      boneWeights_(source.boneWeights_),
      triangles_(source.triangles_),
      bindposes_(source.bindposes_),
      blendShapes_(source.blendShapes_),
      bounds_(source.bounds_) {}

template <class T>
bool Mesh::AcceptPerVertex(std::string_view what, const Array<T>& values, std::vector<T>& into) {
  // Length 0 passes for any vertex count, which is how an array is removed. With 4 vertices, 0 or
  // 4 elements are stored and 3 are refused.
  if (values.Length() != 0 && values.Length() != vertexCount()) {
    Debug::LogError(fmt::format("Mesh '{}': {} has {} elements but the mesh has {} vertices; not assigned",
                                name, what, values.Length(), vertexCount()));
    return false;
  }
  into = values.ToVector();
  return true;
}

void Mesh::set_vertices(const Array<Vector3>& vertices) {
  vertices_ = vertices.ToVector();
  const std::size_t n = vertices_.size();
  const auto fit = [n](auto& array) {
    // Empty means the mesh has no such array, so it is not filled in. Assigning no vertices
    // empties them all, and a later larger count does not bring them back.
    if (!array.empty()) array.resize(n);
  };
  fit(normals_);
  fit(tangents_);
  fit(uv_);
  fit(colors_);
  fit(boneWeights_);
}

void Mesh::set_normals(const Array<Vector3>& normals) { AcceptPerVertex("normals", normals, normals_); }
void Mesh::set_tangents(const Array<Vector4>& tangents) { AcceptPerVertex("tangents", tangents, tangents_); }
void Mesh::set_uv(const Array<Vector2>& uv) { AcceptPerVertex("uv", uv, uv_); }
void Mesh::set_colors(const Array<Color>& colors) { AcceptPerVertex("colors", colors, colors_); }
void Mesh::set_boneWeights(const Array<BoneWeight>& weights) {
  AcceptPerVertex("boneWeights", weights, boneWeights_);
}

void Mesh::set_triangles(const Array<int>& triangles) {
  if (triangles.Length() % 3 != 0) {
    Debug::LogError(fmt::format("Mesh '{}': {} triangle indices are not whole triangles; not assigned", name,
                                triangles.Length()));
    return;
  }
  // The whole list is checked before any of it is stored, so one bad index cannot leave a partial
  // triangle list. With 4 vertices, index 4 is already out of range.
  for (int index : triangles)
    if (index < 0 || index >= vertexCount()) {
      Debug::LogError(
          fmt::format("Mesh '{}': triangle index {} names no vertex (the mesh has {}); not assigned", name,
                      index, vertexCount()));
      return;
    }
  triangles_ = triangles.ToVector();
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh lies
  // away from it.
  Vector3 lo = vertices_.front();
  Vector3 hi = lo;
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  // Vertices spanning 2 to 6 on an axis give centre 4 and size 4.
  bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const auto a = static_cast<std::size_t>(triangles_[t]);
    const auto b = static_cast<std::size_t>(triangles_[t + 1]);
    const auto c = static_cast<std::size_t>(triangles_[t + 2]);
    if (a >= sums.size() || b >= sums.size() || c >= sums.size()) continue;  // vertices shrank since
    // Clockwise seen from the front in a left-handed frame: this cross product points to the front.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is as long as twice the triangle's area, so adding it unnormalised is what
    // gives larger triangles more weight.
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

// The temporary Array supplies the range check that indexing a std::vector does not make.
std::string Mesh::GetBlendShapeName(int index) const { return Array<std::string>(blendShapes_)[index]; }

// AddBlendShape accepts duplicate names; the first one added is found.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i] == shapeName) return static_cast<int>(i);
  return -1;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  colors_.clear();
  boneWeights_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

}  // namespace engine
