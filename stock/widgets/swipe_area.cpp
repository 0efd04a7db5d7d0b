/*
 * Turns one finger's position into a direction on up to two axes. A pointer-down stores the touch
 * and, except in the Absolute style, the centre to measure from. Update recomputes the direction
 * while dragging, and a pointer-up ends the drag and writes zero through the same UpdateAxes.
 */
#include "stock/widgets/swipe_area.h"

#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void SwipeArea::CreateAxes() {
  useX = UsesHorizontal(axesToUse);
  useY = UsesVertical(axesToUse);
  if (useX) horizontalAxis = AdoptOrRegisterAxis(horizontalAxisName);
  if (useY) verticalAxis = AdoptOrRegisterAxis(verticalAxisName);
}

void SwipeArea::Start() {
  image = GetComponent<engine::Image>();
  // The Absolute style keeps this centre, as neither pointer-down nor Update replaces it there.
  centre = image->transform().position();
}

void SwipeArea::OnDisable() {
  // The check skips a name without an axis, such as one that axesToUse left out.
  for (const std::string& name : {horizontalAxisName, verticalAxisName})
    if (VirtualInputHub::HasAxis(name)) VirtualInputHub::RemoveAxis(name);
}

void SwipeArea::OnPointerDown(engine::PointerEventData& eventData) {
  dragging = true;
  touchId = eventData.pointerId;
  if (style != SwipeStyle::Absolute)
    centre = engine::Vector3(eventData.position.x, eventData.position.y, 0.0f);
}

void SwipeArea::Update() {
  if (!dragging) return;
  if (touchId < 0 || touchId >= engine::Input::touchCount()) return;
  const engine::Vector2 touch = engine::Input::GetTouch(touchId).position;
  if (style == SwipeStyle::Swipe) {
    // The old position must become the centre before it is overwritten, or the movement would come
    // out as zero.
    centre = engine::Vector3(previousTouchPosition.x, previousTouchPosition.y, 0.0f);
    previousTouchPosition = touch;
  }
  engine::Vector2 v = engine::Vector2(touch.x - centre.x, touch.y - centre.y).normalized();
  // With sensitivities 2 and 1, a diagonal (0.71, 0.71) becomes (1.41, 0.71), which UpdateAxes
  // brings back to about (0.89, 0.45).
  v.x *= xSensitivity;
  v.y *= ySensitivity;
  UpdateAxes(engine::Vector3(v.x, v.y, 0.0f));
}

void SwipeArea::UpdateAxes(const engine::Vector3& direction) {
  const engine::Vector3 unit = direction.normalized();
  if (useX) horizontalAxis->SetValue(unit.x);
  if (useY) verticalAxis->SetValue(unit.y);
}

void SwipeArea::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  dragging = false;
  touchId = -1;
  UpdateAxes(engine::Vector3::zero);
}

}  // namespace stock
