/*
 * Adds swipe movement to two running angles and rebuilds the camera's rotation from them, while
 * held fingers push the camera along its own forward axis. Both handlers dereference orbitCamera,
 * so Start has to run first.
 */
#include "input/demos/gesture_camera_orbit.h"

#include "platform/loop/time.h"
#include "platform/math/quaternion.h"

namespace input {

void GestureCameraOrbit::Start() { orbitCamera = engine::Camera::main(); }

void GestureCameraOrbit::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::FingerHeld, this, &GestureCameraOrbit::OnFingerHeld);
  Hook(add, TouchGestureEngine::FingerSwiped, this, &GestureCameraOrbit::OnFingerSwiped);
}

void GestureCameraOrbit::OnFingerHeld(const GestureInfoPtr& info) {
  float direction = 0.0f;
  if (info->touchCount == 2) direction = 1.0f;
  if (info->touchCount == 3) direction = -1.0f;
  // One finger, or four and more, leaves the direction at 0 and the camera in place.
  if (direction == 0.0f) return;
  orbitCamera->transform().Translate(engine::Vector3(0.0f, 0.0f, direction) * engine::Time::deltaTime(),
                                     engine::Space::Self);
}

void GestureCameraOrbit::OnFingerSwiped(const GestureInfoPtr& info) {
  yaw += info->deltaPosition.x;
  pitch += info->deltaPosition.y;
  // Rebuilding from the totals keeps roll from creeping in, but the first swipe replaces whatever
  // local rotation the camera had in the scene.
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(yaw, engine::Vector3(0.0f, 1.0f, 0.0f));
  orbitCamera->transform().set_localRotation(
      turn * engine::Quaternion::AngleAxis(pitch, engine::Vector3(-1.0f, 0.0f, 0.0f)));
}

}  // namespace input
