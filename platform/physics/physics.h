#pragma once
// Physics: scene queries, settings and the fixed step.
//
// Queries see the colliders that are enabled on active objects, on a layer in `layerMask`
// (default: every layer but 2, "Ignore Raycast").
//   - Distances are exact: a hit at exactly maxDistance counts, a farther one does not.
//   - A ray or sphere that starts inside a collider never reports that collider (it may report
//     others ahead). A sphere cast that starts touching a collider counts as inside it.
//   - Raycast, Linecast and SphereCast report the nearest hit (a tie: the collider enabled
//     first); RaycastAll reports every collider hit, sorted nearest first (an order the game's
//     scripts rely on, though the original engine leaves it open).
//   - Triggers: a query hits trigger colliders when its QueryTriggerInteraction is Collide, or is
//     UseGlobal (the default) while Physics::queriesHitTriggers is true (the default). So plain
//     rays hit triggers; callers that must see past them pass Ignore.
//
// The fixed step (InstallPhysics runs it after each FixedUpdate; Simulate runs one at once):
//   1. spring joints add their forces (spring_joint.h);
//   2. rigidbodies integrate (rigidbody.h), and 2-D rigidbodies (rigidbody_2d.h);
//   3. overlapping pairs are found, touching included:
//      - trigger pairs: a trigger and any other collider, where at least one of the two has an
//        attached rigidbody (kinematic counts) or is a CharacterController;
//      - contact pairs: two non-trigger colliders, at least one with a non-kinematic rigidbody,
//        within 0.01 of touching;
//      colliders of one object, or of one rigidbody, never pair;
//   4. non-kinematic bodies are pushed out of the non-trigger colliders they sink into that have
//      no non-kinematic body, losing the velocity into them, with contact friction (rigidbody.h).
//      That is the whole response: no bounce, and bodies pass through each other;
//   5. messages: OnTriggerEnter / OnCollisionEnter in the step a pair starts overlapping,
//      OnTriggerStay / OnCollisionStay in every later step it still does, OnTriggerExit /
//      OnCollisionExit in the first step it does not. A collider that stops taking part
//      (disabled, its object deactivated or destroyed) ends its pairs at once with an exit.
//   Messages go to the scripts on both colliders' objects (and on an attached rigidbody's object
//   when that is a parent), disabled scripts included as with the engine's other messages, never
//   to an inactive object or one being destroyed. Each call is guarded. Pairs go in the order of
//   their colliders' instance ids. No 2-D trigger or collision messages are raised.

#include "platform/math/geometry.h"
#include "platform/math/mathf.h"
#include "platform/math/vector.h"
#include "platform/object/layer_mask.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/runtime/checked.h"

namespace engine {

class Engine;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
 public:
  Physics() = delete;

  // Settings (process-wide; ResetPhysicsForTests restores them).
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
  static inline bool queriesHitTriggers = true;       // what UseGlobal means

  // Rays. The direction need not be unit length; a zero direction hits nothing.
  [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = Mathf::Infinity,
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  [[nodiscard]] static Array<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static Array<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The ray from start toward end, as far as end (a hit at end counts).
  [[nodiscard]] static bool Linecast(const Vector3& start, const Vector3& end,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A sphere of `radius` swept from origin along direction; hit.distance is how far it went,
  // hit.point the contact on the collider's surface.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping (or touching) the sphere, in the order they were enabled.
  [[nodiscard]] static Array<Ref<Collider>> OverlapSphere(
      const Vector3& position, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static bool CheckSphere(
      const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Runs one physics step of `step` seconds now (the installed service does this every fixed step).
  static void Simulate(float step);
};

// Adds the fixed-step service "physics" to the engine; a second call does nothing.
void InstallPhysics(Engine& engine);

// Forgets every registered collider, body and joint and every open pair, and restores the
// settings of Physics and Physics2D.
void ResetPhysicsForTests();

}  // namespace engine
