#pragma once
// GestureCameraOrbit: turns and moves the main camera by touch.
//   FingerSwiped  yaw += deltaPosition.x, pitch += deltaPosition.y (1 degree per pixel); the
//                 camera's local rotation becomes yaw about the world up axis times pitch about
//                 the left axis (-1, 0, 0).
//   FingerHeld    with 2 touches the camera moves along its own forward axis by the frame time,
//                 with 3 touches back by it. Every finger reports FingerHeld every frame, so two
//                 fingers move it 2 units per second forward and three 3 units per second back.
// The camera is the main camera at start.

#include "input/demos/demo_support.h"
#include "platform/render/camera.h"

namespace input {

class GestureCameraOrbit final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(GestureCameraOrbit)

  float yaw = 0.0f;    // degrees about the world up axis
  float pitch = 0.0f;  // degrees about the left axis
  engine::Ref<engine::Camera> orbitCamera;

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void OnFingerHeld(const GestureInfoPtr& info);
  void OnFingerSwiped(const GestureInfoPtr& info);
};

}  // namespace input
