#pragma once
// The argument of the OnCollision* messages, as seen from the object receiving it.

#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/runtime/checked.h"

namespace engine {

struct ContactPoint {
  Vector3 point;            // on the other collider's surface
  Vector3 normal;           // out of the other collider, toward this one
  float separation = 0.0f;  // negative while the colliders overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

class Collision {
 public:
  Ref<Collider> collider;        // the other collider
  Ref<Rigidbody> rigidbody;      // its attached rigidbody; none for a static collider
  Vector3 relativeVelocity;      // the other's velocity minus this one's, at the contact
  Array<ContactPoint> contacts;  // one point: the deepest the step found

  // The other collider's object and transform.
  [[nodiscard]] Ref<GameObject> gameObject() const;
  [[nodiscard]] Ref<Transform> transform() const;
  [[nodiscard]] int contactCount() const { return contacts.Length(); }
  // Throws IndexOutOfRangeError outside [0, contactCount).
  [[nodiscard]] const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
