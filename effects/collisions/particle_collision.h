#pragma once
// Collision planes and the collision pass: particles that went through a plane or hit a collider
// of the physics scene (3-D, or 2-D with a depth range) are put back, bounce with a random spread,
// may lose lifetime, push the rigidbody they hit and raise the system's Collision events. The pass
// runs on the main thread inside the preparation, while the system is idle.

#include <memory>

#include "platform/math/geometry.h"
#include "platform/object/transform.h"

namespace effects {

class ParticleEngineSystem;

class ParticleCollisionPlane {
 public:
  bool enabled = true;
  engine::Ref<engine::Transform> transform;
  engine::Plane plane;
  engine::Vector3 offset;  // world offset of the plane's point from the transform position

  // The plane through transform position + offset, facing the transform's up (when it exists).
  void UpdatePlane();
  [[nodiscard]] ParticleCollisionPlane Clone() const { return *this; }
};

// The pass over every live particle of the system (see the file comment).
void CollisionPass(ParticleEngineSystem& system);

// A new plane (with the transform when given) appended to the system's planes.
std::shared_ptr<ParticleCollisionPlane> AddCollisionPlane(ParticleEngineSystem& system,
                                                          engine::Ref<engine::Transform> transform = {});

}  // namespace effects
