#pragma once
// SpringJoint: ties its object's rigidbody to a connected body (or, without one, to the world
// point connectedAnchor). In each physics step, before integration, while the anchors are farther
// apart than maxDistance (or closer than minDistance) the bodies are pulled toward that range by
//   force = spring * (distance beyond the range) - damper * (speed apart along the line),
// applied at the anchors, equal and opposite; kinematic and missing bodies are not moved. A joint
// whose object has no rigidbody anchors to its transform. A force above breakForce destroys the
// joint (at the end of the frame).

#include "platform/math/mathf.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class SpringJoint final : public Component {
 public:
  ENGINE_COMPONENT(SpringJoint)

  Vector3 anchor;           // local to the joint's object
  Vector3 connectedAnchor;  // local to the connected body; a world point without one
  // Connecting a body sets connectedAnchor to where anchor is at that moment, so the body is
  // held at the point it was grabbed.
  bool autoConfigureConnectedAnchor = true;
  float spring = 2.0f;  // N per metre beyond the range
  float damper = 0.2f;  // N per m/s
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  float tolerance = 0.025f;  // stored only
  float breakForce = Mathf::Infinity;
  float breakTorque = Mathf::Infinity;  // stored only
  bool enableCollision = false;         // stored only

  [[nodiscard]] Ref<Rigidbody> connectedBody() const noexcept { return connectedBody_; }
  void set_connectedBody(const Ref<Rigidbody>& body);
  // The force the last step applied to the connected body (newtons, world).
  [[nodiscard]] Vector3 currentForce() const noexcept { return currentForce_; }

  // Engine side.
  void OnEnable() override;
  void OnDisable() override;
  void ApplySpring();

 private:
  Ref<Rigidbody> connectedBody_;
  Vector3 currentForce_;
};

}  // namespace engine
