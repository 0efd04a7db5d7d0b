/*
 * Rebuilds the camera's rotation and position every late update from two stored angles and a
 * distance, so input only has to change those values. Start takes the angles from the current
 * rotation, so the view direction carries on from there.
 */
#include "tasks/cameras/orbit_camera_linecast.h"

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "tasks/cameras/camera_names.h"

namespace tasks {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kDragScale = 0.02f;
constexpr float kWheelScale = 5.0f;

}  // namespace

void OrbitCameraLinecast::Start() {
  const Vector3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  body = GetComponent<engine::Rigidbody>();
  if (body) body->set_freezeRotation(true);
}

void OrbitCameraLinecast::LateUpdate() {
  // The button is followed before the target test, so a press or release without a target still
  // counts.
  if (Input::GetMouseButtonDown(0))
    dragging = true;
  else if (Input::GetMouseButtonUp(0))
    dragging = false;
  if (!target) return;

  if (dragging) {
    // With an axis value of 1 and the default gains, this adds 12 degrees at distance 5 but 1.2 at
    // 0.5; the vertical step is 2.4 at either.
    x += Input::GetAxis(MouseXAxisName) * xSpeed * distance * kDragScale;
    y -= Input::GetAxis(MouseYAxisName) * ySpeed * kDragScale;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
  const Quaternion rotation = Quaternion::Euler(y, x, 0.0f);
  distance = engine::Mathf::Clamp(distance - Input::GetAxis(MouseWheelAxisName) * kWheelScale, distanceMin,
                                  distanceMax);
  const Vector3 from = target->position();
  if (engine::RaycastHit hit; engine::Physics::Linecast(from, transform().position(), hit))
    distance -= hit.distance;
  targetPoint = {from.x, from.y + heightOffset, from.z};
  // Backs off from the target point along the view axis, so the camera faces that point.
  const Vector3 position = rotation * Vector3{0.0f, 0.0f, -distance} + targetPoint;
  transform().set_rotation(rotation);
  transform().set_position(position);
}

}  // namespace tasks
