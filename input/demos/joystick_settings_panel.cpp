/*
 * Draws an immediate-mode panel that uses the joystick itself as its store: each control is given
 * the current value and its result is written straight back, so there is no apply step. Start has
 * to find the joystick before OnGUI draws the open panel.
 */
#include "input/demos/joystick_settings_panel.h"

#include <string>

#include "input/demos/demo_names.h"
#include "input/virtual_controls/control_messages.h"
#include "platform/gui/gui.h"
#include "platform/runtime/text.h"

namespace input {
namespace {

using engine::GUI;
using engine::Rect;

constexpr float kSliderMax = 200.0f;
constexpr float kSpeedYMax = 20.0f;

// The label "Speed X: " with 50 gives "Speed X: 50.0".
std::string ValueLabel(std::string_view label, float value) {
  return std::string(label) + engine::FormatValue(value, SliderNumberFormat);
}

}  // namespace

void JoystickSettingsPanel::Start() {
  joystick = engine::GameObject::Find(MoveJoystickName)->GetComponent<VirtualJoystick>();
}

void JoystickSettingsPanel::OnGUI() {
  // Drawn before the visibility check, so that a closed panel can be opened again.
  panelVisible = GUI::Toggle(Rect(5, 5, 320, 20), panelVisible, JoystickPanelToggleText);
  if (!panelVisible) return;
  VirtualJoystick& stick = *joystick;
  GUI::Box(Rect(5, 25, 260, 200), "");

  stick.smoothValue = GUI::Toggle(Rect(10, 30, 200, 20), stick.smoothValue, SmoothingToggleText);
  // The rows have fixed positions, so hiding these two leaves a gap and the speed rows stay where
  // they are.
  if (stick.smoothValue) {
    GUI::Label(Rect(10, 50, 200, 25), ValueLabel(SmoothingXLabel, stick.Smoothing().x));
    const float x = GUI::HorizontalSlider(Rect(130, 55, 125, 20), stick.Smoothing().x, 0.0f, kSliderMax);
    // Replaces x alone and passes the current y back unchanged. A slider dragged to 0 is stored as
    // 1, so the next label drawn for x reads 1.0.
    stick.set_Smoothing(engine::Vector2(x, stick.Smoothing().y));
    GUI::Label(Rect(10, 75, 200, 25), ValueLabel(SmoothingYLabel, stick.Smoothing().y));
    const float y = GUI::HorizontalSlider(Rect(130, 80, 125, 20), stick.Smoothing().y, 0.0f, kSliderMax);
    stick.set_Smoothing(engine::Vector2(stick.Smoothing().x, y));
  }

  GUI::Label(Rect(10, 105, 200, 25), ValueLabel(SpeedXLabel, stick.speed.x));
  stick.speed.x = GUI::HorizontalSlider(Rect(130, 110, 125, 20), stick.speed.x, 0.0f, kSliderMax);
  GUI::Label(Rect(10, 130, 200, 25), ValueLabel(SpeedYLabel, stick.speed.y));
  stick.speed.y = GUI::HorizontalSlider(Rect(130, 135, 125, 20), stick.speed.y, 0.0f, kSpeedYMax);

  stick.xInverted = GUI::Toggle(Rect(10, 160, 200, 20), stick.xInverted, InvertXToggleText);
  stick.yInverted = GUI::Toggle(Rect(10, 185, 200, 20), stick.yInverted, InvertYToggleText);
}

}  // namespace input
