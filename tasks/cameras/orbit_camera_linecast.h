#pragma once
// OrbitCameraLinecast ("Camera-Control/Mouse Orbit with zoom"): circles its object around a
// target at a distance while the left mouse button is held, zooms with the scroll wheel, and
// pulls the camera in front of anything between it and the target. Runs after the ordinary
// updates. The horizontal drag is multiplied by the distance (the angular speed falls as the
// camera zooms in); the vertical one is not, and only the vertical angle is limited. A line-cast
// hit shortens the stored distance by the hit distance; the next frame's wheel clamp brings it
// back into range.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"
#include "tasks/cameras/orbit_angles.h"

namespace tasks {

class OrbitCameraLinecast : public engine::Script {
 public:
  ENGINE_COMPONENT(OrbitCameraLinecast)

  engine::Ref<engine::Transform> target;  // the object circled
  float distance = 5.0f;                  // from the target point
  float xSpeed = 120.0f;                  // horizontal drag gain
  float ySpeed = 120.0f;                  // vertical drag gain
  float heightOffset = 0.0f;              // added to the target's height for the point looked at
  float yMinLimit = -20.0f;               // vertical angle limits, degrees
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;  // wheel distance limits
  float distanceMax = 15.0f;
  engine::Ref<engine::Rigidbody> body;  // the own rigid body, found at start
  float x = 0.0f;                       // about the vertical axis, degrees; from the start rotation
  float y = 0.0f;                       // vertical angle, degrees; from the start rotation
  bool dragging = false;                // the left button is held
  engine::Vector3 targetPoint{};        // the target's position with the height offset

  [[nodiscard]] static float ClampAngle(float angle, float minimum, float maximum) {
    return ClampOrbitAngle(angle, minimum, maximum);
  }

  void Start() override;
  void LateUpdate() override;
};

}  // namespace tasks
