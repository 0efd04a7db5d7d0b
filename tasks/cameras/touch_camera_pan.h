#pragma once
// TouchCameraPan: drags its object (the main camera) across the ground with the fingers. The
// fingers' world drag is added, reversed, to a remaining delta; each frame the object moves by
// the share 1 - e^(-dampening x frame time) of it, so a quick drag glides on for a few frames.
// The position is then clamped into the ground rectangle below; what the clamp cuts off is lost.
// The camera's height never changes (a tilted camera's drag has a vertical part, which is
// dropped). Quiet while a task item is handled (GameFlags::busy) and before the tutorial
// has begun (TutorialStepKey reads 0); the remaining delta waits through those frames.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/render/camera.h"

namespace tasks {

class TouchCameraPan : public engine::Script {
 public:
  ENGINE_COMPONENT(TouchCameraPan)

  // The ground rectangle the object stays in (world units).
  static constexpr float kMinimumX = 177.0f;
  static constexpr float kMaximumX = 350.0f;
  static constexpr float kMinimumZ = 105.0f;
  static constexpr float kMaximumZ = 238.5f;

  // "Ignore fingers with StartedOverGui?"
  bool ignoreGuiFingers = true;
  // "Ignore fingers if the finger count doesn't match? (0 = any)"
  int requiredFingerCount = 0;
  // "The camera the pan will be calculated using (default = MainCamera)"
  engine::Ref<engine::Camera> panCamera;
  // "The distance from the camera the world drag delta will be calculated from (this only matters
  // for perspective cameras)"
  float dragDistance = 1.0f;
  // "How quickly the zoom reaches the target value"
  float dampening = 10.0f;

  // The part of the fingers' drag not yet applied to the position.
  engine::Vector3 remainingDelta{};

  void Update() override;
};

// Whether the touch cameras are quiet this frame: a task item is being handled, or the tutorial
// has not begun.
[[nodiscard]] bool TouchCamerasGated();

}  // namespace tasks
