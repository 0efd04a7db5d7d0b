#pragma once
// CurveHeadBob: sways a camera sideways and up and down along a curve as its owner moves. Each
// step reads the curve at the two cycle positions, then advances them by the distance moved over
// baseInterval (the vertical one times verticalToHorizontalRatio), wrapping once past the
// curve's last key time. The bobbed local position has z 0.

#include "platform/animation/animation_curve.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"

namespace stock {

class CurveHeadBob {
 public:
  // One sway per cycle: 0, up, 0, down, 0 over two curve seconds, flat at every key.
  [[nodiscard]] static engine::AnimationCurve DefaultCurve();

  float horizontalRange = 0.33f;  // local units at a curve value of 1
  float verticalRange = 0.33f;
  engine::AnimationCurve bobCurve = DefaultCurve();
  float verticalToHorizontalRatio = 1.0f;
  float cycleX = 0.0f;
  float cycleY = 0.0f;
  float baseInterval = 0.0f;  // distance per curve time unit
  engine::Vector3 originalPosition;
  float cycleLength = 0.0f;

  void Prepare(const engine::Camera& camera, float interval);
  // The camera's local position for this step at `speed` (units per second).
  [[nodiscard]] engine::Vector3 BobOffset(float speed);
};

}  // namespace stock
