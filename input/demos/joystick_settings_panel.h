#pragma once
// JoystickSettingsPanel: edits the scene's move joystick (the VirtualJoystick on the object named
// MoveJoystickName, found at start) live, in plain screen pixels (no GUI matrix), every GUI pass:
//   toggle (5, 5, 320, 20)        panelVisible; when off, nothing else is drawn
//   box (5, 25, 260, 200)         the panel's background
//   toggle (10, 30, 200, 20)      smoothValue
//   while smoothing is on: label (10, 50) and slider (130, 55) 0..200 for smoothing x, label
//                                 (10, 75) and slider (130, 80) 0..200 for smoothing y, through
//                                 the joystick's smoothing accessor (values below 1 become 1)
//   label (10, 105), slider (130, 110) 0..200   speed x
//   label (10, 130), slider (130, 135) 0..20    speed y
//   toggles (10, 160) and (10, 185)             xInverted, yInverted
// Each slider shows the joystick's value and writes back what it returns, in every pass (so a
// speed y above 20 becomes 20). Without the joystick the start or the GUI pass fails with
// MissingReferenceError.

#include "input/virtual_controls/virtual_joystick.h"
#include "platform/object/component.h"

namespace input {

class JoystickSettingsPanel final : public engine::Script {
 public:
  ENGINE_COMPONENT(JoystickSettingsPanel)

  bool panelVisible = true;
  engine::Ref<VirtualJoystick> joystick;

  void Start() override;
  void OnGUI() override;
};

}  // namespace input
