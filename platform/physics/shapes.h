#pragma once
// World-space collision shapes and the geometry every physics query runs on (internal to the
// physics module). Two kinds cover the three colliders: an oriented box, and a "round" shape,
// the set of points within `radius` of a segment (a capsule; a sphere when the segment is a
// point). Lengths are world units, directions unit vectors, normals point out of the shape.

#include <optional>

#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine::detail {

enum class ShapeKind { Box, Round };

struct Shape {
  ShapeKind kind = ShapeKind::Round;
  Vector3 center;                              // box centre; round: segment midpoint
  Quaternion rotation = Quaternion::identity;  // box orientation
  Vector3 halfExtents;                         // box
  Vector3 axisHalf;                            // round: centre to the upper end of the segment
  float radius = 0.0f;                         // round

  [[nodiscard]] static Shape Box(const Vector3& center, const Quaternion& rotation,
                                 const Vector3& halfExtents);
  [[nodiscard]] static Shape Sphere(const Vector3& center, float radius);
  // The segment from `a` to `b` grown by `radius`.
  [[nodiscard]] static Shape Capsule(const Vector3& a, const Vector3& b, float radius);

  [[nodiscard]] Vector3 segmentStart() const { return center - axisHalf; }
  [[nodiscard]] Vector3 segmentEnd() const { return center + axisHalf; }
};

// The world axis-aligned box around the shape.
[[nodiscard]] Bounds ShapeBounds(const Shape& shape);

// The point of the shape nearest to `point`: the point itself when it is inside.
[[nodiscard]] Vector3 ClosestPoint(const Shape& shape, const Vector3& point);

// Casts a ray (unit `direction`) against the shape grown by `inflate` (0: a plain ray; > 0: a
// sphere of that radius swept along the ray). On a hit `distance` is the entry distance (>= 0) and
// `normal` the surface normal there. An origin strictly inside the (grown) shape never hits, nor
// does a swept sphere that starts touching it: a cast reports only shapes it enters.
bool CastRay(const Shape& shape, const Vector3& origin, const Vector3& direction, float inflate,
             float& distance, Vector3& normal);

// How `a` and `b` overlap: `normal` is the direction that moves `a` out of `b`, `depth` how far
// it must move (negative: the gap between them), `point` a contact point on b's surface.
struct Penetration {
  Vector3 normal;
  float depth = 0.0f;
  Vector3 point;
};

// The overlap of `a` and `b` when they are closer than `margin` to touching (touching counts),
// else nothing. Exact for round shapes and for a round shape against a box; box against box
// separates along the axis of least overlap (face and edge axes).
[[nodiscard]] std::optional<Penetration> Penetrate(const Shape& a, const Shape& b, float margin = 0.0f);

}  // namespace engine::detail
