/*
 * Tests live particles against the system's collision planes and then against the physics scene,
 * writing the outcome straight into the particle arrays. CollisionPass first waits until the
 * system is idle, refreshes the planes and prepares the events, then visits the particles one by
 * one. Planes come first, so the collider ray ends at the position they left. A hit of either kind
 * follows the same order: move the particle, bounce it, take its lifetime loss, then raise the
 * event with the velocity from before the bounce.
 */
#include "effects/collisions/particle_collision.h"

#include "effects/core/particle_engine_api.h"
#include "effects/events/particle_event.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody.h"

namespace effects {

using engine::Vector3;

// If the transform is gone the plane keeps its last values, and PlaneCollisions skips it.
void ParticleCollisionPlane::UpdatePlane() {
  if (const engine::Transform* t = transform.Get())
    plane.SetNormalAndPosition(t->up(), t->position() + offset);
}

namespace {

// The bounce: the velocity reflected about the normal plus a random spread, times bounciness.
Vector3 Bounce(ParticleEngineSystem& s, Vector3 v, Vector3 normal) {
  // The sum is not normalised again, so the spread alters speed as well as direction. Without
  // spread, v (1, -2, 0) on normal (0, 1, 0) reflects to (1, 2, 0), and bounciness 0.5 makes it
  // (0.5, 1, 0).
  const Vector3 n =
      normal + ParticleEngineSystem::RandomVector3(s.sourceRandom, s.bounceRandomMin, s.bounceRandomMax);
  return (v - n * (2.0f * Vector3::Dot(n, v))) * s.bounciness;
}

// Each bounce ages the particle; a loss of 1 or more ends its life now (the formula would divide
// by zero or make the particle younger).
void LoseLifetime(ParticleEngineSystem& s, std::size_t i) {
  if (s.lifetimeLoss <= 0) return;
  ParticleArrays& a = s.particleArrays;
  // For a loss below 1, life 0.5 and loss 0.5 move birth back by 0.5 / 0.5 = 1.
  if (s.lifetimeLoss >= 1)
    a.life[i] = s.lifetime;
  else
    a.birth[i] -= a.life[i] / (1 - s.lifetimeLoss);
  a.marked[i] = 1;
}

void Raise(ParticleEngineSystem& s, std::size_t i, engine::Ref<engine::Transform> t,
           engine::Ref<engine::Collider> c, engine::Ref<engine::Collider2D> c2, Vector3 before) {
  if (s.events.empty()) return;
  SendEvent(s, s.events, s, ParticleEventCondition::Collision, static_cast<int>(i), t, c, c2, before);
}

void PlaneCollisions(ParticleEngineSystem& s, std::size_t i) {
  ParticleArrays& a = s.particleArrays;
  for (const std::shared_ptr<ParticleCollisionPlane>& p : s.collisionPlanes) {
    if (!p->enabled || !p->transform) continue;
    if (p->plane.GetSide(a.position[i])) continue;
    float enter = 0;
    // The particle is behind the plane, so a ray along the normal meets it at the particle's
    // depth: at y = -0.3 under an upward plane at y = 0, enter is 0.3 and the particle is lifted
    // to y = 0.
    const engine::Ray ray(a.position[i], p->plane.normal);
    p->plane.Raycast(ray, enter);
    if (enter > 0) a.position[i] = ray.GetPoint(enter);
    const Vector3 before = a.velocity[i];
    a.velocity[i] = Bounce(s, a.velocity[i], p->plane.normal);
    LoseLifetime(s, i);
    Raise(s, i, p->transform, {}, {}, before);
  }
}

void ColliderCollisions(ParticleEngineSystem& s, std::size_t i) {
  ParticleArrays& a = s.particleArrays;
  // A particle this slow is stopped whether or not a collider is near, and casts no ray.
  if (a.velocity[i].magnitude() <= ParticleEngineApi::minimumCollisionVelocity) {
    a.velocity[i] = Vector3::zero;
    return;
  }
  const Vector3 p0 = a.stepStartPosition[i];
  const Vector3 p1 = a.position[i];
  const Vector3 direction = (p1 - p0).normalized();
  const float length = Vector3::Distance(p0, p1) + s.collisionRadius;
  const Vector3 before = a.velocity[i];
  if (s.collisionType == 0) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p0, direction, hit, length, s.collisionMask)) return;
    // Back to where the step began, not to the hit point.
    a.position[i] = p0;
    a.velocity[i] = Bounce(s, a.velocity[i], hit.normal);
    LoseLifetime(s, i);
    engine::Ref<engine::Rigidbody> body = hit.rigidbody();
    // The push follows the velocity after the bounce.
    if (s.affectRigidbodies && body)
      body->AddForceAtPosition(a.velocity[i] * s.rigidbodyForce, a.position[i]);
    Raise(s, i, hit.transform(), hit.collider, {}, before);
  } else {
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({p0.x, p0.y}, {direction.x, direction.y}, length, s.collisionMask,
                                   s.minCollisionDepth, s.maxCollisionDepth);
    if (!hit) return;
    a.position[i] = p0;
    // With z 0 in the normal and no spread, the z velocity is only scaled by bounciness.
    a.velocity[i] = Bounce(s, a.velocity[i], {hit.normal.x, hit.normal.y, 0});
    LoseLifetime(s, i);
    engine::Ref<engine::Rigidbody2D> body = hit.rigidbody();
    if (s.affectRigidbodies && body)
      body->AddForceAtPosition(engine::Vector2(a.velocity[i].x, a.velocity[i].y) * s.rigidbodyForce,
                               {a.position[i].x, a.position[i].y});
    Raise(s, i, hit.transform(), {}, hit.collider, before);
  }
}

}  // namespace

void CollisionPass(ParticleEngineSystem& s) {
  if (s.skipVelocityEffects || s.collisionRadius <= 0) return;
  s.WaitIdle();
  // Disabled planes are refreshed too, even while there are no particles.
  for (const std::shared_ptr<ParticleCollisionPlane>& p : s.collisionPlanes) p->UpdatePlane();
  if (s.particleCount < 1) return;
  for (const auto& e : s.events) e->PrepareFrame();
  ParticleArrays& a = s.particleArrays;
  const std::size_t n = std::min({a.life.size(), a.position.size(), a.velocity.size(), a.birth.size()});
  for (std::size_t i = 0; i < n; ++i) {
    // The negated test also skips a NaN life.
    if (a.life[i] == 0 || !(a.life[i] < s.lifetime)) continue;
    PlaneCollisions(s, i);
    ColliderCollisions(s, i);
  }
}

std::shared_ptr<ParticleCollisionPlane> AddCollisionPlane(ParticleEngineSystem& system,
                                                          engine::Ref<engine::Transform> transform) {
  system.WaitIdle();
  auto plane = std::make_shared<ParticleCollisionPlane>();
  plane->transform = transform;
  // The caller and the system share this plane, so later changes to it reach the next pass.
  system.collisionPlanes.push_back(plane);
  return plane;
}

}  // namespace effects
