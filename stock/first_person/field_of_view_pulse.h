#pragma once
// FieldOfViewPulse: widens a camera's field of view along a curve (RaiseFov) and brings it back
// (LowerFov), one step per frame end. A rise or fall that starts part-way continues from there.
// The owner stops its other coroutines before starting one, so the two never run together.

#include <optional>

#include "platform/animation/animation_curve.h"
#include "platform/object/coroutine.h"
#include "platform/render/camera.h"

namespace stock {

class FieldOfViewPulse {
 public:
  engine::Ref<engine::Camera> camera;
  float originalFov = 0.0f;  // degrees
  float fovIncrease = 3.0f;  // degrees at a curve value of 1
  float timeToIncrease = 1.0f;
  float timeToDecrease = 1.0f;
  std::optional<engine::AnimationCurve> increaseCurve;  // must be set in the scene

  // Checks, then keeps the camera and its field of view. Throws as CheckReady does.
  void Prepare(const engine::Ref<engine::Camera>& target);
  // ArgumentNullError (FovPulseMissingCameraMessage) without a camera, else
  // InvalidOperationError (FovPulseMissingCurveMessage) without a curve.
  void CheckReady(const engine::Ref<engine::Camera>& target) const;
  void SetCamera(const engine::Ref<engine::Camera>& target) { camera = target; }
  engine::Coroutine RaiseFov();
  engine::Coroutine LowerFov();

 private:
  // How far into the pulse the current field of view is, in seconds of the curve.
  [[nodiscard]] float Progress() const;
  [[nodiscard]] float FovAt(float t, float span) const;
};

}  // namespace stock
