#pragma once
// A point-cloud state: a fixed set of points (position, normal, colour) in source space, built from
// a texture's visible pixels, from a mesh's vertices, or from a mesh coloured by a texture, with an
// optional transform that places it. Readers take any particle index and wrap it over the point
// count; a point reads as (position + offset) * scale.
//
// A state is built on the main thread and read by passes of its system; it is only rebuilt while
// its system is idle (AddState and the preparation wait for that first).

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"
#include "platform/render/asset_ref.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/runtime/checked.h"

namespace effects {

class PointCloudSource {
 public:
  std::string name;
  engine::Ref<engine::Transform> transform;
  engine::AssetRef<engine::Texture2D> texture;       // the image the points or colours come from
  engine::AssetRef<engine::Texture2D> depthTexture;  // grey image that pushes points back along -z
  float depthScale = 1.0f;
  engine::AssetRef<engine::Mesh> mesh;
  // Multiplies every position. The builders always set it; 1 keeps a state built by hand as given.
  float scale = 1.0f;
  engine::Vector3 offset;  // added before scaling
  bool initialized = false;
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Color32> colors;

  // Builds the arrays from the mesh and the texture (see point_cloud_source.cpp). It counts as
  // built even when the build is refused (the memory guard, a missing image): the refusal is
  // reported once, and the state is not tried again every frame until built anew.
  void Initialize();
  void ConstructFromTexture(const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                            engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
  void ApplyDepth();
  void SampleTexture(const engine::AssetRef<engine::Mesh>& mesh,
                     const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                     engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
  void ConstructFromMesh(const engine::AssetRef<engine::Mesh>& mesh, const std::string& name,
                         engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
  // The memory guard for a state of the image's pixels or of the mesh's vertices, which every
  // builder asks before it reads anything: ArgumentError when the pool that follows such a state
  // would not fit in the memory available (memory_guard.h).
  static void RequireMemoryFor(const engine::Texture2D& image, const std::string& stateName);
  static void RequireMemoryFor(const engine::Mesh& mesh, const std::string& stateName);
  // The same settings, not built: it builds itself when first used.
  [[nodiscard]] std::shared_ptr<PointCloudSource> Clone() const;

  [[nodiscard]] bool hasTexture() const noexcept { return static_cast<bool>(texture); }
  [[nodiscard]] int pointCount() const noexcept { return static_cast<int>(positions.size()); }
  [[nodiscard]] int positionCount() const noexcept { return pointCount(); }
  [[nodiscard]] int colorCount() const noexcept { return static_cast<int>(colors.size()); }
  // Point i wrapped over the count; a state without points throws IndexOutOfRangeError.
  [[nodiscard]] engine::Vector3 GetPosition(int i) const {
    if (positions.empty()) ThrowNoPoints();
    return (positions[Wrap(i, positions.size())] + offset) * scale;
  }
  [[nodiscard]] engine::Vector3 GetNormal(int i) const {
    return normals.empty() ? engine::Vector3::zero : normals[Wrap(i, normals.size())];
  }
  [[nodiscard]] engine::Color32 GetColor(int i) const {
    return colors.empty() ? engine::Color32(255, 255, 255, 255) : colors[Wrap(i, colors.size())];
  }
  // The point placed by the state's transform (main thread).
  [[nodiscard]] engine::Vector3 GetWorldPosition(int i) const;
  [[nodiscard]] std::vector<engine::Color32> GetColors() const { return colors; }
  [[nodiscard]] std::vector<engine::Vector3> GetPositions() const { return positions; }
  [[nodiscard]] std::vector<engine::Vector3> GetNormals() const { return normals; }
  // Point i itself; an index outside the points throws IndexOutOfRangeError.
  void SetColor(int i, engine::Color32 c) { colors[engine::detail::CheckIndex(i, colors.size())] = c; }
  void SetPosition(int i, engine::Vector3 p) {
    positions[engine::detail::CheckIndex(i, positions.size())] = p;
  }
  void SetNormal(int i, engine::Vector3 n) { normals[engine::detail::CheckIndex(i, normals.size())] = n; }

 private:
  static std::size_t Wrap(int i, std::size_t n) { return static_cast<std::size_t>(i < 0 ? 0 : i) % n; }
  [[noreturn]] void ThrowNoPoints() const;
};

}  // namespace effects
