#pragma once
// ClampedMouseRotator: turns its object, within a clamped range around the rotation it starts
// with, from the hub's look axes (relative) or from where the mouse is on the screen. Pitch
// (about the local x axis) and yaw each either follow the axis value directly, springing back to
// the centre when the axis returns to 0, or accumulate it at rotationSpeed degrees per unit per
// frame; the turn follows its target angles with a critically damped smoothing of dampingTime.

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace stock {

class ClampedMouseRotator final : public engine::Script {
 public:
  ENGINE_COMPONENT(ClampedMouseRotator)

  engine::Vector2 rotationRange{70.0f, 70.0f};  // degrees in all: x the pitch, y the yaw
  float rotationSpeed = 10.0f;                  // degrees per unit of axis value per frame
  float dampingTime = 0.2f;                     // seconds
  bool mapVerticalDirectly = true;
  bool mapHorizontalDirectly = false;
  bool relative = true;
  engine::Vector3 targetAngles;  // x pitch, y yaw, degrees
  engine::Vector3 followAngles;
  engine::Vector3 followVelocity;
  engine::Quaternion originalRotation = engine::Quaternion::identity;

  void Start() override;
  void Update() override;

 private:
  void TargetFromAxes();
  void TargetFromMousePosition();
};

}  // namespace stock
