#pragma once
// RigidbodyDragger: lets the player drag physics bodies with the mouse. In the frame the primary
// button goes down it casts the ray under the pointer (100 units, every layer but the
// ignore-raycast one); a hit on a body that is not kinematic hangs that body on a spring joint
// whose kinematic anchor object (made once, named DraggerObjectName, reused) then follows the
// pointer at the hit distance while the button is held. The body is slowed (drag 10, angular
// drag 5) while held and gets its own values back on release, unless it went away meanwhile.
// The drag routine is started by its name, DragRoutineName, with the hit distance.

#include "platform/object/component.h"
#include "platform/physics/spring_joint.h"
#include "platform/render/camera.h"

namespace stock {

class RigidbodyDragger final : public engine::Script {
 public:
  ENGINE_COMPONENT(RigidbodyDragger)

  static constexpr float kSpring = 50.0f;
  static constexpr float kDamper = 5.0f;
  static constexpr float kMaxDistance = 0.2f;
  static constexpr float kHeldDrag = 10.0f;
  static constexpr float kHeldAngularDrag = 5.0f;
  static constexpr float kPickLength = 100.0f;
  static constexpr int kPickLayers = -5;  // every layer but the ignore-raycast one

  engine::Ref<engine::SpringJoint> springJoint;

  void Update() override;
  // The camera on this object when there is one, else the main camera.
  [[nodiscard]] engine::Ref<engine::Camera> FindCamera() const;
  engine::Coroutine DragObject(float distance);

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  // The entry DragRoutineName calls: starts DragObject(distance).
  void StartDragRoutine(float distance);
};

}  // namespace stock
