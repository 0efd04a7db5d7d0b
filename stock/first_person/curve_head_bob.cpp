/*
 * Walks two phases along one curve, for sideways and vertical sway around the camera's starting
 * position. Prepare must run first, as it sets the interval that BobOffset divides by.
 */
#include "stock/first_person/curve_head_bob.h"

#include "platform/loop/time.h"
#include "platform/object/transform.h"

namespace stock {

engine::AnimationCurve CurveHeadBob::DefaultCurve() {
  return engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}};
}

void CurveHeadBob::Prepare(const engine::Camera& camera, float interval) {
  baseInterval = interval;
  originalPosition = camera.transform().localPosition();
  // The last key's time is the period, 2 for the default curve.
  cycleLength = bobCurve.length() > 0 ? bobCurve[bobCurve.length() - 1].time : 0.0f;
}

engine::Vector3 CurveHeadBob::BobOffset(float speed) {
  const float x = originalPosition.x + bobCurve.Evaluate(cycleX) * horizontalRange;
  const float y = originalPosition.y + bobCurve.Evaluate(cycleY) * verticalRange;
  const float advance = speed * engine::Time::deltaTime() / baseInterval;
  cycleX += advance;
  cycleY += advance * verticalToHorizontalRatio;
  // Subtracting instead of zeroing keeps the overshoot: 2.01 becomes 0.01.
  if (cycleX > cycleLength) cycleX -= cycleLength;
  if (cycleY > cycleLength) cycleY -= cycleLength;
  return {x, y, 0.0f};
}

}  // namespace stock
