#pragma once
// Colliders: the shapes objects have for the physics queries, the trigger and contact callbacks
// and the character controller. A collider takes part while it is enabled and its object is
// active in the hierarchy; its layer and tag are its object's. Its world shape follows the
// transform on every use: position, rotation and lossy scale (see the concrete colliders).

#include <cstdint>

#include "platform/math/geometry.h"
#include "platform/object/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"

namespace engine {

struct RaycastHit;

class Collider : public Behaviour {
 public:
  ENGINE_COMPONENT(Collider)

  // A trigger blocks nothing and reports overlaps through the OnTrigger* messages.
  bool isTrigger = false;

  // The rigidbody the collider moves with: on its own object or the nearest parent; none without.
  [[nodiscard]] Ref<Rigidbody> attachedRigidbody() const;
  // The world axis-aligned box around the collider's shape.
  [[nodiscard]] Bounds bounds() const;
  // This collider alone against the ray, whatever its trigger flag and layer, with the same
  // distance and start-inside rules as Physics::Raycast. False while it does not take part.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the collider nearest to `position` (the position itself when inside).
  [[nodiscard]] Vector3 ClosestPoint(const Vector3& position) const;

  // Engine side.
  [[nodiscard]] virtual detail::Shape WorldShape() const = 0;
  void OnEnable() override;
  // Leaving the physics ends the collider's overlaps: exit messages go out at once.
  void OnDisable() override;

 private:
  // The last attachedRigidbody answer, good while the hierarchy version is the same.
  mutable Ref<Rigidbody> body_;
  mutable std::uint64_t bodyVersion_ = 0;
};

namespace detail {
// The transform's lossy scale with every component made positive.
[[nodiscard]] Vector3 AbsoluteScale(const Transform& transform);
}  // namespace detail

}  // namespace engine
