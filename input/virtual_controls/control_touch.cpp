/*
 * Looks fingers up in the active gesture engine and keeps one reserved rectangle registered there.
 */
#include "input/virtual_controls/control_touch.h"

#include "input/gestures/touch_gesture_engine.h"

namespace input {

bool IsFingerDown(int fingerId) {
  const TouchGestureEngine* gestures = TouchGestureEngine::instance.Get();
  return gestures && gestures->GetFingerById(fingerId);
}

void ControlReservation::Set(const engine::Rect& area) {
  // Must run before area_ is overwritten, because removal needs the old rectangle's values.
  Clear();
  TouchGestureEngine::AddReservedArea(area);
  area_ = area;
}

void ControlReservation::Clear() {
  if (!area_) return;
  if (TouchGestureEngine::instance) TouchGestureEngine::RemoveReservedArea(*area_);
  area_.reset();
}

}  // namespace input
