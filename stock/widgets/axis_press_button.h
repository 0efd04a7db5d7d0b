#pragma once
// AxisPressButton: an on-screen button that drives a named axis. Two buttons with one axis name
// (left -1, right +1) share one axis. A pointer-down moves the axis one step of at most
// responseSpeed x frame time toward axisValue; a pointer-up returns it to 0 (a step toward 0 of
// another frame's length would leave a remainder and the character would creep on).

#include <string>

#include "platform/object/component.h"
#include "platform/ui/event_handlers.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

class AxisPressButton final : public engine::Script,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
 public:
  ENGINE_COMPONENT(AxisPressButton)

  std::string axisName{HorizontalAxisName};
  float axisValue = 1.0f;      // what a press drives the axis toward
  float responseSpeed = 3.0f;  // units per second
  NamedAxisPtr axis;

  void OnEnable() override;
  // Removes the axis by name, even while a partner still writes it.
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace stock
