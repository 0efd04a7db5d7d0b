#pragma once
// The three primitive colliders. Sizes are local: the world shape is placed by the transform's
// position and rotation and stretched by its lossy scale. A sphere's radius grows with the
// largest scale component; a capsule's radius with the larger of the two components across its
// axis and its height with the one along it.

#include "platform/math/vector.h"
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  ENGINE_COMPONENT(BoxCollider)
  BoxCollider() noexcept;

  Vector3 center;               // local
  Vector3 size = Vector3::one;  // local, full edge lengths

  // Engine side: calls `f` with the fields the shape is made from, in order.
  template <class F>
  decltype(auto) WithShapeFields(F&& f) const {
    return f(center, size);
  }

 protected:
  [[nodiscard]] detail::Shape MakeWorldShape() const override;
};

class SphereCollider final : public Collider {
 public:
  ENGINE_COMPONENT(SphereCollider)
  SphereCollider() noexcept;

  Vector3 center;
  float radius = 0.5f;

  // Engine side: calls `f` with the fields the shape is made from, in order.
  template <class F>
  decltype(auto) WithShapeFields(F&& f) const {
    return f(center, radius);
  }

 protected:
  [[nodiscard]] detail::Shape MakeWorldShape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  ENGINE_COMPONENT(CapsuleCollider)
  CapsuleCollider() noexcept;

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;  // end to end, both caps included; below 2 * radius it is a sphere
  int direction = 1;    // local axis: 0 x, 1 y, 2 z; other values are read as 1

  // Engine side: calls `f` with the fields the shape is made from, in order.
  template <class F>
  decltype(auto) WithShapeFields(F&& f) const {
    return f(center, radius, height, direction);
  }

 protected:
  [[nodiscard]] detail::Shape MakeWorldShape() const override;
};

}  // namespace engine
