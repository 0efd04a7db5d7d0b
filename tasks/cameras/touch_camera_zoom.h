#pragma once
// TouchCameraZoom: a two-finger pinch narrows or widens the view of `zoomCamera` (the scene's
// main camera when unset). The zoom value is the orthographic size of an orthographic camera and
// the vertical field of view (degrees) otherwise. Each active frame the target is scaled by the
// pinch, clamped to [minimumZoom, maximumZoom], and the camera eases toward it by the share
// 1 - e^(-dampening x frame time). Runs after the ordinary updates; quiet under the same gate as
// the pan (see TouchCamerasGated).

#include "platform/object/component.h"
#include "platform/render/camera.h"

namespace tasks {

class TouchCameraZoom : public engine::Script {
 public:
  ENGINE_COMPONENT(TouchCameraZoom)

  // "Ignore fingers with StartedOverGui?"
  bool ignoreGuiFingers = true;
  // "Allows you to force rotation with a specific amount of fingers (0 = any)"
  int requiredFingerCount = 0;
  // "If you want the mouse wheel to simulate pinching then set the strength of it here"
  float wheelSensitivity = 0.0f;
  // "The camera we will be moving"
  engine::Ref<engine::Camera> zoomCamera;
  // "The target FOV/Size"
  float targetZoom = 10.0f;
  // "The minimum FOV/Size we want to zoom to"
  float minimumZoom = 10.0f;
  // "The maximum FOV/Size we want to zoom to"
  float maximumZoom = 60.0f;
  // "How quickly the zoom reaches the target value"
  float dampening = 10.0f;

  // The zoom value of `zoomCamera` (which must be set).
  [[nodiscard]] float GetCurrentZoom() const;
  void SetCurrentZoom(float zoom);

  void Start() override;
  void LateUpdate() override;
};

}  // namespace tasks
