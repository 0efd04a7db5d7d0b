#pragma once
// What a physics ray or sphere cast hit.

#include "platform/math/vector.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"

namespace engine {

struct RaycastHit {
  Vector3 point;          // on the collider's surface
  Vector3 normal;         // the surface normal there
  float distance = 0.0f;  // along the ray from its origin (a sphere cast: how far the sphere went)
  Ref<Collider> collider;

  // The collider's attached rigidbody; none for a static collider.
  [[nodiscard]] Ref<Rigidbody> rigidbody() const;
  // The rigidbody's transform when the collider has one, else the collider's own.
  [[nodiscard]] Ref<Transform> transform() const;
};

namespace detail {
// The collider alone against a ray (radius 0) or swept sphere from `origin` along the unit
// `direction`: fills `hit` and returns true when it is entered within maxDistance.
bool CastAgainst(const Collider& collider, const Vector3& origin, const Vector3& direction, float radius,
                 float maxDistance, RaycastHit& hit);
}  // namespace detail

}  // namespace engine
