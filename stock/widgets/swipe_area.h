#pragma once
// SwipeArea: a touch area whose axes give a unit direction while a finger is down on it:
//   Absolute  from the area's centre to the touch
//   Relative  from where the touch went down
//   Swipe     the touch's movement since the previous frame (the first frame after a touch goes
//             down measures from the previous gesture's last position)
// The direction is scaled per axis by the sensitivities and made unit length again, so they
// change its proportions, never its length. Pointer up writes 0. The event's pointer id is the
// index into the frame's touches; a frame whose id is not a valid index is skipped.

#include <string>

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "stock/virtual_input/input_names.h"
#include "stock/widgets/axis_registration.h"

namespace stock {

enum class SwipeStyle : int { Absolute = 0, Relative = 1, Swipe = 2 };

class SwipeArea final : public engine::Script,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  ENGINE_COMPONENT(SwipeArea)

  AxisChoice axesToUse = AxisChoice::Both;
  SwipeStyle style = SwipeStyle::Absolute;
  std::string horizontalAxisName{HorizontalAxisName};
  std::string verticalAxisName{VerticalAxisName};
  float xSensitivity = 1.0f;
  float ySensitivity = 1.0f;
  bool useX = false;
  bool useY = false;
  NamedAxisPtr horizontalAxis;
  NamedAxisPtr verticalAxis;
  bool dragging = false;
  int touchId = -1;
  engine::Vector2 previousTouchPosition;
  engine::Vector3 centre;
  engine::Ref<engine::Image> image;

  void OnEnable() override { CreateAxes(); }
  void Start() override;
  void Update() override;
  // Removes both names from the hub, whichever axes it used.
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void CreateAxes();
  // Writes the unit vector of `direction` to the used axes.
  void UpdateAxes(const engine::Vector3& direction);
};

}  // namespace stock
