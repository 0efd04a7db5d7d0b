/*
 * Builds the collider boxes and touch controls of the character scenes and logs what changes in
 * play. TouchControls makes one canvas and places translucent squares on it through Control; the
 * script then added to a square makes it a stick, button, bar or pad. The controls and
 * MouseLookFeed meet in the virtual input hub, which keeps values under axis and button names. The
 * two reporters remember what they last logged and stay silent until it differs.
 */
#include "scenes/stock/characters/stock_demo_kit.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"
#include "stock/widgets/axis_press_button.h"
#include "stock/widgets/drag_stick.h"
#include "stock/widgets/input_button_events.h"
#include "stock/widgets/scrollbar_axis_bridge.h"
#include "stock/widgets/swipe_area.h"
#include "stock/widgets/touch_controls_switch.h"

namespace scenes::stock_demo {
namespace {

constexpr float kControlSize = 120.0f;  // pixels
constexpr engine::Vector2 kPaceBarSize{300.0f, 40.0f};

// A square user-interface element of the controls at a screen position.
GameObject& Control(std::string name, GameObject& parent, const Vector3& position) {
  GameObject& control = GameObject::Create(std::move(name));
  control.transform().SetParent(&parent.transform(), false);
  // Set after the parenting: SetParent with false keeps local values, so a position given earlier
  // would be taken as relative to the parent.
  control.transform().set_position(position);
  control.AddComponent<engine::RectTransform>().sizeDelta = {kControlSize, kControlSize};
  control.AddComponent<engine::Image>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.4f);
  return control;
}

}  // namespace

GameObject& Box(std::string name, const Vector3& center, const Vector3& size, const Vector3& euler) {
  GameObject& box = GameObject::Create(std::move(name));
  box.transform().set_position(center);
  box.transform().set_eulerAngles(euler);
  box.AddComponent<engine::BoxCollider>().size = size;
  return box;
}

// The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0.
GameObject& Ground() { return Box("Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}); }

namespace {

void StrafeButtons(GameObject& controls) {
  auto& left = Control("StrafeLeft", controls, kStrafeLeftPosition).AddComponent<stock::AxisPressButton>();
  // Only the left button sets a value; the right one relies on the script's default pointing the
  // other way.
  left.axisValue = -1.0f;
  Control("StrafeRight", controls, kStrafeRightPosition).AddComponent<stock::AxisPressButton>();
}

void PaceBar(GameObject& controls) {
  GameObject& bar = Control("PaceBar", controls, kPaceBarPosition);
  bar.GetComponent<engine::RectTransform>()->sizeDelta = kPaceBarSize;
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  // Set without notifying, so that placing the handle in the middle does not count as a move of
  // the bar.
  scrollbar.SetValueWithoutNotify(0.5f);  // the middle: standing
  auto& bridge = bar.AddComponent<stock::ScrollbarAxisBridge>();
  bridge.axisName = std::string(stock::VerticalAxisName);
  scrollbar.onValueChanged.AddPersistentCall(engine::Ref<engine::Component>(&bridge), "OnValueChanged");
}

}  // namespace

GameObject& TouchControls(const ControlSet& extras) {
  GameObject& controls = GameObject::Create("TouchControls");
  controls.AddComponent<engine::Canvas>();
  GameObject& stick = Control("MoveStick", controls, kStickPosition);
  stick.AddComponent<stock::DragStick>();

  GameObject& jump = Control("JumpButton", controls, kJumpButtonPosition);
  auto& events = jump.AddComponent<stock::InputButtonEvents>();
  events.inputName = std::string(stock::JumpName);
  auto& trigger = jump.AddComponent<engine::EventTrigger>();
  // Press and release are wired as a pair; without the release the hub's jump button would stay
  // down after the finger lifts.
  trigger.Get(engine::EventTriggerType::PointerDown)
      .AddPersistentCall(engine::Ref<engine::Component>(&events), "OnPressed");
  trigger.Get(engine::EventTriggerType::PointerUp)
      .AddPersistentCall(engine::Ref<engine::Component>(&events), "OnReleased");

  if (extras.strafeButtons) StrafeButtons(controls);
  if (extras.paceBar) PaceBar(controls);
  if (extras.lookPad) {
    auto& pad = Control("LookPad", controls, kLookPadPosition).AddComponent<stock::SwipeArea>();
    pad.style = stock::SwipeStyle::Swipe;
    pad.horizontalAxisName = std::string(stock::MouseXAxisName);
    pad.verticalAxisName = std::string(stock::MouseYAxisName);
  }

  controls.AddComponent<stock::TouchControlsSwitch>();
  return controls;
}

void ReportPosition(GameObject& object, float seconds) {
  object.AddComponent<PositionReporter>().interval = seconds;
}

void PositionReporter::Update() {
  elapsed += engine::Time::deltaTime();
  if (elapsed < interval) return;
  // Subtracting keeps the overshoot, so the reports do not drift: at an interval of 0.5, an
  // elapsed 0.52 leaves 0.02 towards the next.
  elapsed -= interval;
  const Vector3 p = transform().position();
  // The remainder is taken after rounding, so 359.7 becomes 360 and then 0 rather than a heading
  // of 360.
  const int heading = static_cast<int>(std::lround(transform().eulerAngles().y)) % 360;
  std::string line = fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}) facing {}", name(), p.x, p.y, p.z, heading);
  // The rounded text is compared, so a move too small to change the second decimal logs nothing.
  if (line == lastLine) return;
  lastLine = std::move(line);
  engine::Debug::Log(lastLine);
}

void MouseLookFeed::Update() {
  // Leaves the hub's look axes untouched, so that mouse motion does not overwrite what the look
  // pad puts there.
  if (engine::Input::touchCount() > 0) return;
  stock::VirtualInputHub::SetAxisValue(stock::MouseXAxisName, engine::Input::GetAxis(stock::MouseXAxisName));
  stock::VirtualInputHub::SetAxisValue(stock::MouseYAxisName, engine::Input::GetAxis(stock::MouseYAxisName));
}

void CursorReporter::Update() {
  const bool now = engine::Cursor::lockState == engine::CursorLockMode::Locked;
  if (now == locked) return;
  locked = now;
  engine::Debug::Log(locked ? "Cursor locked" : "Cursor freed");
}

}  // namespace scenes::stock_demo
