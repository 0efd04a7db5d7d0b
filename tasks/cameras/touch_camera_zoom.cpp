/*
 * Scales a target zoom by the pinch and eases the camera's real value toward it. Start takes the
 * target from the camera, so easing begins from the current view and not from the field's default.
 */
#include "tasks/cameras/touch_camera_zoom.h"

#include <cmath>

#include "platform/kits/touchkit/touch_kit.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "tasks/cameras/touch_camera_pan.h"

namespace tasks {

using engine::Mathf;
using engine::touchkit::TouchKit;
using engine::touchkit::TouchKitGestures;

float TouchCameraZoom::GetCurrentZoom() const {
  const engine::Camera& camera = *zoomCamera;
  return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

void TouchCameraZoom::SetCurrentZoom(float zoom) {
  engine::Camera& camera = *zoomCamera;
  (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) = zoom;
}

void TouchCameraZoom::Start() {
  // GetCamera comes first because it can fill in an unset zoomCamera, which GetCurrentZoom
  // dereferences.
  if (TouchKit::GetCamera(zoomCamera)) targetZoom = GetCurrentZoom();
}

void TouchCameraZoom::LateUpdate() {
  if (TouchCamerasGated()) return;
  if (!TouchKit::GetCamera(zoomCamera)) return;
  const auto fingers = TouchKit::GetFingers(ignoreGuiFingers, requiredFingerCount);
  targetZoom *= TouchKitGestures::GetPinchScale(fingers, wheelSensitivity);
  targetZoom = Mathf::Clamp(targetZoom, minimumZoom, maximumZoom);
  const float factor = std::exp(-dampening * engine::Time::deltaTime());
  // Only the target is clamped, so a camera outside the limits eases back in. From 40 toward 20,
  // 0.1 seconds at dampening 10 reach about 27.4.
  SetCurrentZoom(Mathf::Lerp(GetCurrentZoom(), targetZoom, 1.0f - factor));
}

}  // namespace tasks
