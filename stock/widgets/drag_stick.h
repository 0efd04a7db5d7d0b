#pragma once
// DragStick: an on-screen stick graphic dragged within movementRange pixels of where it started,
// along each used axis. Its offset, truncated to whole pixels and clamped, gives the axes:
// horizontal = offset x / range, vertical = offset y / range. Pointer up puts the stick back
// and writes 0. The stick's position and the pointer's are both screen pixels (an overlay canvas
// at scale 1).

#include <string>

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/ui/event_handlers.h"
#include "stock/virtual_input/input_names.h"
#include "stock/widgets/axis_registration.h"

namespace stock {

class DragStick final : public engine::Script,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
 public:
  ENGINE_COMPONENT(DragStick)

  int movementRange = 100;  // pixels
  AxisChoice axesToUse = AxisChoice::Both;
  std::string horizontalAxisName{HorizontalAxisName};
  std::string verticalAxisName{VerticalAxisName};
  engine::Vector3 startPosition;
  bool useX = false;
  bool useY = false;
  NamedAxisPtr horizontalAxis;
  NamedAxisPtr verticalAxis;

  void OnEnable() override { CreateAxes(); }
  void Start() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& /*eventData*/) override {}
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void CreateAxes();
  // Writes the axes for the stick at `position`.
  void UpdateAxes(const engine::Vector3& position);
};

}  // namespace stock
