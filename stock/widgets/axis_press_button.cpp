/*
 * Turns pointer events into writes on a named axis that is taken on enable and unregistered on
 * disable.
 */
#include "stock/widgets/axis_press_button.h"

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"
#include "stock/widgets/axis_registration.h"

namespace stock {

void AxisPressButton::OnEnable() { axis = AdoptOrRegisterAxis(axisName); }

void AxisPressButton::OnDisable() {
  if (axis) axis->Unregister();
}

void AxisPressButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (!axis) throw engine::MissingReferenceError("AxisPressButton has no axis");
  // The step starts from the axis's present value, which a partner button may have set: at 3 units
  // per second and a 0.02 s frame, a press at 0 writes 0.06.
  axis->SetValue(
      engine::Mathf::MoveTowards(axis->GetValue(), axisValue, responseSpeed * engine::Time::deltaTime()));
}

void AxisPressButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (!axis) throw engine::MissingReferenceError("AxisPressButton has no axis");
  axis->SetValue(0.0f);
}

}  // namespace stock
