/*
 * Answers the 3-D scene queries by testing the registered colliders one by one, and hooks the
 * physics step into the engine. The ray, line and sphere-cast queries all end in one Cast helper,
 * a ray being a sweep of radius 0, and differ in whether they keep its first hit or the whole
 * sorted list. The overlap queries test a world sphere against each collider's shape instead. Both
 * paths filter through Sees.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// The layer mask is decisive: no trigger setting brings back a collider outside it. The global
// flag is read on each call, so a change takes effect from the next query.
bool Sees(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) {
  if (!LayerMask::Contains(layerMask, collider.gameObject().layer)) return false;
  if (!collider.isTrigger) return true;
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Every collider the ray (radius 0) or swept sphere meets within maxDistance, nearest first.
std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  // Unit length makes hit distances world units: direction (0, 0, 5) with maxDistance 10 reaches
  // 10 units, not 50.
  const Vector3 unit = direction.normalized();
  // The negated comparison also refuses a NaN distance, while 0 is still allowed.
  if (unit == Vector3::zero || !(maxDistance >= 0.0f)) return hits;
  for (const Collider* collider : detail::RegisteredColliders()) {
    RaycastHit hit;
    // A negative radius becomes 0, which turns the sweep into a plain ray.
    if (Sees(*collider, layerMask, triggers) &&
        detail::CastAgainst(*collider, origin, unit, std::max(0.0f, radius), maxDistance, hit))
      hits.push_back(hit);
  }
  // Stability is what settles ties: A, B, C enabled in that order and hit at 2, 1, 1 come out as
  // B, C, A. An unstable sort could swap B and C.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// A miss leaves the caller's hit untouched, so its old contents mean nothing unless this returns
// true.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return First(Cast(origin, direction, 0.0f, maxDistance, layerMask, triggers), hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction(), hit, maxDistance, layerMask, triggers);
}

Array<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction(), maxDistance, layerMask, triggers);
}

Array<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask, QueryTriggerInteraction triggers) {
  return Array<RaycastHit>(Cast(origin, direction, 0.0f, maxDistance, layerMask, triggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  // The unnormalized line gives both direction and limit: from (0, 0, 0) to (0, 3, 4) it reaches 5
  // units. Equal end points give a zero direction and so hit nothing.
  const Vector3 line = end - start;
  return Raycast(start, line, hit, line.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return First(Cast(origin, direction, radius, maxDistance, layerMask, triggers), hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction(), hit, maxDistance, layerMask, triggers);
}

Array<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<Ref<Collider>> found;
  const detail::Shape sphere = detail::Shape::Sphere(position, std::max(0.0f, radius));
  for (Collider* collider : detail::RegisteredColliders())
    if (Sees(*collider, layerMask, triggers) && detail::Penetrate(sphere, collider->WorldShape()))
      found.emplace_back(collider);
  return Array<Ref<Collider>>(std::move(found));
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  // With default arguments the two differ: this mask leaves out layer 2, while OverlapSphere's
  // takes in every layer.
  return OverlapSphere(position, radius, layerMask, triggers).Length() > 0;
}

void Physics::Simulate(float step) { detail::StepPhysics(step); }

void InstallPhysics(Engine& engine) {
  // The step length is read anew at each run, so later changes to it are followed.
  engine.AddService(ServicePhase::FixedStep, "physics", [] { detail::StepPhysics(Time::fixedDeltaTime()); });
}

void ResetPhysicsForTests() {
  // The settings are statics outside the world's state, so they are restored separately; the
  // values must match the initializers in the headers.
  detail::ResetPhysicsWorld();
  Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
  Physics::queriesHitTriggers = true;
  Physics2D::gravity = Vector2(0.0f, -9.81f);
  Physics2D::queriesHitTriggers = true;
}

}  // namespace engine
