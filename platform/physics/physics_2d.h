#pragma once
// 2-D physics queries in the x-y plane, with the rules of the 3-D ones (physics.h): exact
// maximum distances, the nearest hit, never the collider the ray starts inside, triggers hit
// while Physics2D::queriesHitTriggers is true. Depth filters on the collider's world z, bounds
// included. The step integrates 2-D rigidbodies and raises no 2-D messages.

#include "platform/math/mathf.h"
#include "platform/math/vector.h"
#include "platform/object/layer_mask.h"
#include "platform/object/transform.h"
#include "platform/physics/collider_2d.h"

namespace engine {

struct RaycastHit2D {
  Ref<Collider2D> collider;  // none: nothing was hit
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;  // distance / the query's distance (0 for an unlimited one)

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(collider); }
  [[nodiscard]] Ref<Rigidbody2D> rigidbody() const;
  // The rigidbody's transform when the collider has one, else the collider's own.
  [[nodiscard]] Ref<Transform> transform() const;
};

// The argument of OnCollisionEnter2D (declared for scripts; the step never raises it).
class Collision2D {
 public:
  Ref<Collider2D> collider;       // the other collider
  Ref<Collider2D> otherCollider;  // this one
  Ref<Rigidbody2D> rigidbody;
  Vector2 relativeVelocity;
};

class Physics2D {
 public:
  Physics2D() = delete;

  static inline Vector2 gravity{0.0f, -9.81f};
  static inline bool queriesHitTriggers = true;

  // The first collider along the ray within `distance`, between the depths; a hit that is none
  // when nothing is. A zero direction hits nothing.
  [[nodiscard]] static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                            float distance = Mathf::Infinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            float minDepth = Mathf::NegativeInfinity,
                                            float maxDepth = Mathf::Infinity);
};

}  // namespace engine
