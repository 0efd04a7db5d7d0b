/*
 * Draws two toggles and passes their states to the gesture engine's static setters, so they act on
 * recognition as a whole, not on one object.
 */
#include "input/demos/gesture_settings_panel.h"

#include "input/demos/demo_names.h"
#include "input/gestures/touch_gesture_engine.h"
#include "platform/gui/gui_layout.h"

namespace input {

using engine::GUILayout;

void GestureSettingsPanel::DrawContent() {
  GUILayout::Label(GestureSettingsTitleText);
  GUILayout::Space(15.0f);
  // Toggle returns the new state, which must be stored and passed in again next pass, or a click
  // would not last.
  twistOn = GUILayout::Toggle(twistOn, TwistToggleText);
  TouchGestureEngine::set_TwistEnabled(twistOn);
  GUILayout::Space(15.0f);
  pinchOn = GUILayout::Toggle(pinchOn, PinchToggleText);
  TouchGestureEngine::set_PinchEnabled(pinchOn);
}

}  // namespace input
