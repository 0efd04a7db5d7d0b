#pragma once
// The projection source: a texture projected onto the scene like a slide. Every visible pixel is a
// point of a flat grid in front of the projector (column x spacing, row x spacing); a ray from each
// grid point along the projector's forward direction puts the point where it hits a collider,
// coloured like its pixel. A ray that misses parks its point at the parking position.
//
// Threads. A projection source is main-thread data (rays and transforms); the preparation
// projects while the system is idle and hands the pass an immutable copy of the results
// (ProjectedPoints), so a rebuild or a new projection never changes what a running pass reads.
//
// Readers take any index and wrap it over the point count (the colour over the colour count); on
// a projection without points they raise IndexOutOfRangeError.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace effects {

// What one pass reads of a projection.
struct ProjectedPoints {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Color32> colors;
};

class ProjectionSource {
 public:
  // One element per point, built together.
  std::vector<engine::Color32> colors;
  std::vector<engine::Vector3> gridPositions;  // (column x spacing, row x spacing, 0)
  std::vector<engine::Vector3> positions;      // projected, world
  std::vector<engine::Vector3> normals;
  std::vector<bool> hits;
  std::vector<engine::Ref<engine::Transform>> hitTransforms;
  engine::AssetRef<engine::Texture2D> texture;
  engine::Vector2 offset;                    // added to every grid point
  engine::Ref<engine::Transform> transform;  // the projector
  // The projector at the last snapshot.
  engine::Matrix4x4 matrix;
  engine::Vector3 position;
  engine::Vector3 forward;  // the direction of every ray
  engine::Quaternion rotation;
  float rayLength = 1000.0f;
  float spacing = 0.1f;
  int layerMask = -1;
  int collisionType = 0;   // 0: the 3-D physics world; else the 2-D one
  float minDepth = -1.0f;  // depth range of 2-D rays
  float maxDepth = 1.0f;
  float surfaceOffset = 0;  // a hit moves this far along the surface normal
  bool projectEveryFrame = true;
  bool placed = false;  // projected by the preparation since the last initialisation
  bool initialized = false;

  [[nodiscard]] int colorCount() const noexcept { return static_cast<int>(colors.size()); }
  [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(positions.size()); }

  // With a texture: builds the grid, and casts every ray once when projectEveryFrame is clear.
  // Without one it does nothing and stays not initialised.
  void Initialize();
  // The grid and the arrays from the image's pixels (the manager's keepTransparentPixels keeps
  // pixels of alpha 0); an unreadable image raises ArgumentError.
  void Build(const engine::AssetRef<engine::Texture2D>& image, engine::Ref<engine::Transform> projector);
  // Records the projector's world position, rotation and forward, and TRS with its local scale.
  void SnapshotTransform();
  // Casts every ray.
  void Update();
  // Casts the ray of point i (wrapped) and stores where it landed.
  void ProjectPoint(int i);

  [[nodiscard]] engine::Color32 GetColor(int i) const;
  [[nodiscard]] engine::Vector3 GetPosition(int i) const;
  [[nodiscard]] engine::Vector3 GetNormal(int i) const;
  [[nodiscard]] engine::Ref<engine::Transform> GetHitTransform(int i) const;
  [[nodiscard]] bool GetHit(int i) const;
  [[nodiscard]] std::shared_ptr<ProjectionSource> Clone() const;

  // What a pass reads: the projected points as they are now.
  [[nodiscard]] std::shared_ptr<const ProjectedPoints> Points() const;

 private:
  [[nodiscard]] std::size_t Point(int i) const;
};

}  // namespace effects
