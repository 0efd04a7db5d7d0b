/*
 * Answers rays, nearest points and hit lookups from a collider's world shape, and finds the body
 * and scripts it belongs to. Shape queries go through WorldShape, which reaches Remake only when
 * the placement stamp or field bits differ from the kept key. Body and message lookups are instead
 * made again when the hierarchy version moves.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

Ref<Rigidbody> Collider::attachedRigidbody() const {
  return body_.Get(detail::HierarchyVersion(),
                   [this] { return gameObject().GetComponentInParent<Rigidbody>(); });
}

Collider::MessageTargets Collider::ListTargets() const {
  Rigidbody* body = attachedRigidbody().Get();
  MessageTargets targets;
  // A body on the collider's own object is left out, so that object's scripts count once, in
  // heard[0], and heard[1] stays 0.
  if (body && &body->gameObject() != &gameObject()) targets.body = body;
  const GameObject* objects[2] = {&gameObject(), targets.body ? &body->gameObject() : nullptr};
  for (std::size_t k = 0; k < 2; ++k)
    if (objects[k])
      for (const auto& c : objects[k]->components())
        if (auto* script = ComponentCast<Script>(c.get())) targets.heard[k] |= script->frameMessages();
  return targets;
}

const detail::KeptShape& Collider::Kept() const { return Kept(transform().placementStamp()); }

// Relies on Kept having stored the new field bits already; only the rest of the key is written
// here. The bounds are taken from the new shape, so the shape must come first.
const detail::KeptShape& Collider::Remake() const {
  kept_.placement = transform().placementStamp();
  kept_.shape = MakeWorldShape();
  kept_.bounds = detail::ShapeBounds(kept_.shape);
  ++kept_.version;
  return kept_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The negated comparison refuses a NaN maxDistance along with negative ones; 0 still passes.
  if (!isActiveAndEnabled() || ray.direction() == Vector3::zero || !(maxDistance >= 0.0f)) return false;
  return detail::CastAgainst(*this, ray.origin, ray.direction(), 0.0f, maxDistance, hit);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return detail::ClosestPoint(WorldShape(), position);
}

void Collider::OnEnable() { detail::Register(*this); }
void Collider::OnDisable() { detail::Unregister(*this); }

Ref<Rigidbody> RaycastHit::rigidbody() const {
  const Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : Ref<Rigidbody>();
}

Ref<Transform> RaycastHit::transform() const {
  const Collider* c = collider.Get();
  if (!c) return {};
  // A body on a parent gives the parent's transform here, while Collision::transform gives the
  // collider's own.
  if (Rigidbody* body = c->attachedRigidbody().Get()) return Ref<Transform>(body->transform());
  return Ref<Transform>(c->transform());
}

Ref<GameObject> Collision::gameObject() const {
  const Collider* c = collider.Get();
  return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>();
}

Ref<Transform> Collision::transform() const {
  const Collider* c = collider.Get();
  return c ? Ref<Transform>(c->transform()) : Ref<Transform>();
}

namespace detail {

Vector3 AbsoluteScale(const Transform& transform) {
  const Vector3 s = transform.lossyScale();
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

bool CastAgainst(const Collider& collider, const Vector3& origin, const Vector3& direction, float radius,
                 float maxDistance, RaycastHit& hit) {
  const Shape shape = collider.WorldShape();
  float distance = 0.0f;
  Vector3 normal;
  // A miss returns before hit is written, so the caller's value stays as it was.
  if (!CastRay(shape, origin, direction, radius, distance, normal) || distance > maxDistance) return false;
  const Vector3 reached = origin + direction * distance;
  // With a radius, `reached` is the swept centre, not the contact: radius 0.5 moving along +x at a
  // wall at x = 5 stops at 4.5, and the nearest point gives 5.
  hit.point = radius > 0.0f ? ClosestPoint(shape, reached) : reached;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = Ref<Collider>(const_cast<Collider*>(&collider));
  return true;
}

}  // namespace detail
}  // namespace engine
