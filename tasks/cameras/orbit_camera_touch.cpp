/*
 * Accumulates touch drags in two angles and composes them onto the rotation saved at start, so
 * rounding errors of many small turns do not pile up in the transform. Start has to run first,
 * because it finds the object whose camera scales the drag and saves the base rotation. Update
 * filters the touches and passes each accepted one to ApplyDrag.
 */
#include "tasks/cameras/orbit_camera_touch.h"

#include "game/common/scene_access.h"
#include "game/menu/menu_names.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "tasks/cameras/camera_names.h"

namespace tasks {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The drag divisor when both angles move, and when one does.
constexpr float kBothAxesDivisor = 30.0f;
constexpr float kOneAxisDivisor = 60.0f;

}  // namespace

void OrbitCameraTouch::Start() {
  viewTarget = engine::GameObject::FindGameObjectWithTag(game::PlayerTag);
  // Keeps physics from turning the object, since the script sets its rotation itself.
  if (engine::Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>()) body->set_freezeRotation(true);
  originalRotation = transform().localRotation();
}

void OrbitCameraTouch::Update() {
  if (Input::touchCount() == 0 || engine::Time::timeScale() != 1.0f) return;
  for (const engine::Touch& touch : Input::touches()) {
    if (touch.phase != engine::TouchPhase::Moved) continue;
    const Vector3 at(touch.position);
    if (ignoredElementA->HitTest(at) || ignoredElementB->HitTest(at)) continue;
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) return;
    const float fov = game::Require<engine::Camera>(*viewTarget, "Camera").fieldOfView;
    ApplyDrag(fov, Input::GetAxis(MouseXAxisName), Input::GetAxis(MouseYAxisName));
  }
}

// With a drag of 0.1, sensitivity 15 and a 60-degree view, one step is 0.1 * 15 / 30 * 60 = 3
// degrees when both angles move and 1.5 when one does.
void OrbitCameraTouch::ApplyDrag(float fov, float dx, float dy) {
  switch (axes) {
    case OrbitAxes::Both:
      rotationX = ClampAngle(rotationX + dx * sensitivityX / kBothAxesDivisor * fov + extraRotationX,
                             minimumX, maximumX);
      rotationY = ClampAngle(rotationY + dy * sensitivityY / kBothAxesDivisor * fov + extraRotationY,
                             minimumY, maximumY);
      // The order matters: the horizontal turn comes first, and the tilt is then about the left
      // axis already turned with it.
      transform().set_localRotation(originalRotation * Quaternion::AngleAxis(rotationX, Vector3::up) *
                                    Quaternion::AngleAxis(rotationY, Vector3::left));
      break;
    case OrbitAxes::HorizontalOnly:
      rotationX = ClampAngle(rotationX + dx * sensitivityX / kOneAxisDivisor * fov + extraRotationX, minimumX,
                             maximumX);
      // Only this angle enters the rotation; a tilt from another mode drops out of the view while
      // rotationY keeps its value.
      transform().set_localRotation(originalRotation * Quaternion::AngleAxis(rotationX, Vector3::up));
      break;
    default:
      rotationY = ClampAngle(rotationY + dy * sensitivityY / kOneAxisDivisor * fov + extraRotationY, minimumY,
                             maximumY);
      transform().set_localRotation(originalRotation * Quaternion::AngleAxis(rotationY, Vector3::left));
      break;
  }
  // Both are cleared in every mode, so an extra for the angle not in use is discarded unapplied.
  extraRotationX = 0.0f;
  extraRotationY = 0.0f;
}

}  // namespace tasks
