#pragma once
// The paint source: points painted onto colliders, each kept relative to the object that was hit so
// the paint moves with it, oldest first, at most the manager's maxPaintPositions of them (the
// oldest goes) unless exceedMaxPositions is set. A brush holds the ray length and an image.
//
// Threads. A paint source is main-thread data: scripts paint, erase and clear it at any time. A
// pass never reads it: the preparation refreshes the world positions while the system is idle and
// hands the pass an immutable copy (PaintPoints), so edits made while a pass runs reach the next
// pass whole.
//
// Readers take any index and wrap it over the count; on a source without positions they raise
// IndexOutOfRangeError (as does a negative index).

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace effects {

// One painted point.
struct PaintPosition {
  engine::Vector3 position;  // world position, refreshed from the parent before each pass
  engine::Color32 color;
  engine::Ref<engine::Transform> parent;  // the object that was hit; may be none or destroyed
  engine::Vector3 localPosition;          // in the parent's space (world without a parent)
  engine::Vector3 localNormal;            // in the parent's space (world without a parent)
  engine::Quaternion rotation;            // the parent's rotation at the last refresh; zero before
};

class PaintBrush {
 public:
  engine::AssetRef<engine::Texture2D> texture;
  float scale = 1.0f;
  int spacing = 1;
  float maxDistance = 10000.0f;  // length of paint rays
  std::vector<engine::Color32> pixels;
  int pixelCount = 0;

  // Stores the image and reads its pixels.
  void SetTexture(engine::AssetRef<engine::Texture2D> image);
  std::vector<engine::Color32> ReadPixels();
  // Pixel i wrapped over the count; IndexOutOfRangeError without pixels.
  [[nodiscard]] engine::Color32 GetPixel(int i) const;
  void SetPixel(engine::Color32 color, int i);
  [[nodiscard]] PaintBrush Clone() const;
};

// What one pass reads of a painted point.
struct PaintPoint {
  engine::Vector3 position;  // world
  engine::Vector3 normal;    // in the parent's space
  engine::Quaternion rotation;
  engine::Color32 color;
};
using PaintPoints = std::vector<PaintPoint>;

class PaintSource {
 public:
  // Shared with copies of the source (see Clone); none until initialised.
  std::optional<std::deque<std::shared_ptr<PaintPosition>>> paintPositions;
  int paintPositionCount = 0;
  engine::Vector3 lastPaintPosition;  // the hit of the last successful paint ray
  int collisionType = 0;              // 0: the 3-D physics world; else the 2-D one
  float minDepth = -1.0f;             // depth range of 2-D paint rays
  float maxDepth = 1.0f;
  int layerMask = -1;
  std::optional<PaintBrush> brush;  // none until initialised
  bool exceedMaxPositions = false;
  bool initialized = false;

  // A new empty list and a default brush; the last paint position is the parking position.
  void Initialize();
  // Casts the ray (3-D, or 2-D in the x-y plane) and paints at the hit; true when it hit.
  bool PaintByRay(const engine::Ray& ray, engine::Color32 color);
  // Adds a position and returns its index (the count - 1). Without a list (not initialised) it
  // raises MissingReferenceError and adds nothing; without a manager it raises that error after
  // the position was added.
  int AddPaintPosition(engine::Ref<engine::Transform> parent, engine::Color32 color, engine::Vector3 position,
                       engine::Vector3 normal);
  // Removes every position closer than radius to center; true when any was removed.
  bool EraseInSphere(engine::Vector3 center, float radius);
  // False for an index outside 0 .. count - 1.
  bool RemoveAt(int i);
  // Removes every position whose parent is none or destroyed; returns the count left.
  int RemoveOrphans();
  // Removes position i (wrapped) when it is an orphan; false on an empty source.
  bool RemoveIfOrphan(int i);
  void ClearPositions();

  [[nodiscard]] engine::Vector3 GetPosition(int i) const { return At(i).position; }
  [[nodiscard]] engine::Color32 GetColor(int i) const { return At(i).color; }
  [[nodiscard]] engine::Vector3 GetNormal(int i) const { return At(i).localNormal; }
  [[nodiscard]] engine::Ref<engine::Transform> GetParent(int i) const { return At(i).parent; }
  [[nodiscard]] engine::Quaternion GetRotation(int i) const { return At(i).rotation; }
  // Brings position i (wrapped) up to date from its parent; one without a parent stays.
  void GetWorldPosition(int i);
  // Refreshes every position that has a parent; returns the count.
  int UpdateWorldPositions();
  // The same settings and flags sharing the same position records, with its own list and brush.
  [[nodiscard]] std::shared_ptr<PaintSource> Clone() const;

  // What a pass reads: every position as it is now.
  [[nodiscard]] std::shared_ptr<const PaintPoints> Points() const;

 private:
  [[nodiscard]] PaintPosition& At(int i) const;
  void Recount();
};

}  // namespace effects
