#pragma once
// What the on-screen controls of the joystick and button demonstrations do, as log lines, since
// the headless screen shows neither (they draw GUI textures, not texts or GUI buttons):
//   stick NAME: centre at X Y        a static stick, once it is laid out (screen pixels)
//   stick NAME: shown at X Y         a dynamic stick appears under a finger
//   stick NAME: axis x A, y B        its axis changed (one decimal, so a steady push is one line)
//   stick NAME: released             its axis went back to zero
//   stick NAME: hidden               a dynamic stick went away
//   button NAME: at X Y              a button, once it is laid out: the centre a tap presses
//   button NAME: pressed | held | released   the button's events, as any listener hears them
//   button NAME: active look | normal look   the look it is drawn with changed

#include <string>
#include <vector>

#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"
#include "platform/runtime/event.h"

namespace scenes {

// A plain white square to draw a control's parts with.
[[nodiscard]] engine::AssetRef<engine::Texture> PlainTexture(std::string name, int side);

// Makes `stick` (activated) move `mover` over the ground, x sideways and y forward, drawn with
// plain textures of `side` pixels.
void SteerOverTheGround(input::VirtualJoystick& stick, engine::Transform& mover, int side);

// Logs the stick lines of one joystick, read every frame; create it after the joystick.
class StickReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(StickReporter)

  engine::Ref<input::VirtualJoystick> stick;

  void Start() override;
  void Update() override;

 private:
  std::string axisShown_;
  bool shown_ = false;
};

// Logs the button lines of its buttons; create it after them. It listens to VirtualButton's
// events while enabled.
class ButtonReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(ButtonReporter)

  std::vector<engine::Ref<input::VirtualButton>> buttons;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void OnButtonPressed(const std::string& buttonName);
  void OnButtonHeld(const std::string& buttonName);
  void OnButtonReleased(const std::string& buttonName);

  std::vector<engine::EventSubscription> subscriptions_;
  std::vector<bool> active_;  // per button: drawn with its active look when last reported
};

}  // namespace scenes
