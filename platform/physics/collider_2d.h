#pragma once
// 2-D colliders in the x-y plane. A 2-D collider lies at its transform's depth (world z), which
// the Physics2D queries filter by. Its shape follows the transform: offset is local, the
// rotation is the turn about z, sizes grow with the lossy x and y scales (a circle's radius with
// the larger). It takes part while enabled on an active object.

#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace detail {
// A world 2-D shape: an oriented rectangle or a circle, at a depth.
struct Shape2D {
  bool box = false;
  Vector2 center;
  Vector2 axisX{1.0f, 0.0f};  // box: its local x axis in the world (unit)
  Vector2 halfExtents;        // box
  float radius = 0.0f;        // circle
  float depth = 0.0f;         // world z
};
}  // namespace detail

class Collider2D : public Behaviour {
 public:
  ENGINE_COMPONENT(Collider2D)

  bool isTrigger = false;
  Vector2 offset;  // local

  // The 2-D rigidbody on its own object or the nearest parent; none without.
  [[nodiscard]] Ref<Rigidbody2D> attachedRigidbody() const;
  // The world box around the shape, flat at its depth.
  [[nodiscard]] Bounds bounds() const;
  // Whether the world point (x, y) lies in the shape, boundary included.
  [[nodiscard]] bool OverlapPoint(const Vector2& point) const;

  // Engine side.
  [[nodiscard]] virtual detail::Shape2D WorldShape() const = 0;
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider2D final : public Collider2D {
 public:
  ENGINE_COMPONENT(BoxCollider2D)

  Vector2 size = Vector2::one;

  [[nodiscard]] detail::Shape2D WorldShape() const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  ENGINE_COMPONENT(CircleCollider2D)

  float radius = 0.5f;

  [[nodiscard]] detail::Shape2D WorldShape() const override;
};

}  // namespace engine
