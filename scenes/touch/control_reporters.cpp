/*
 * Turns the state of on-screen controls into log lines by comparing it with what was last logged,
 * so a steady state adds nothing. The stick reporter polls its joystick in Update. The button
 * reporter hears presses, holds and releases through event subscriptions but polls the look in
 * LateUpdate, using a list that Start sizes. Two free functions prepare a joystick and its
 * textures for the demonstration scenes.
 */
#include "scenes/touch/control_reporters.h"

#include <fmt/format.h>

#include "input/virtual_screen/gui_scaler.h"
#include "platform/input/screen.h"
#include "platform/runtime/log.h"

namespace scenes {

engine::AssetRef<engine::Texture> PlainTexture(std::string name, int side) {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(side, side);
  texture->name = std::move(name);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) texture->SetPixel(x, y, engine::Color::white);
  texture->Apply();
  return texture;
}

// Both stick axes drive the same transform along world axes, so the directions do not turn with
// the mover: stick y goes to world Z, not to height.
void SteerOverTheGround(input::VirtualJoystick& stick, engine::Transform& mover, int side) {
  stick.isActivated = true;
  stick.speed = engine::Vector2(5.0f, 5.0f);
  stick.set_XTarget(engine::Ref<engine::Transform>(&mover));
  stick.set_XAction(input::AxisAction::TranslateWorld);
  stick.xActionAxis = input::ActionAxis::X;
  stick.set_YTarget(engine::Ref<engine::Transform>(&mover));
  stick.set_YAction(input::AxisAction::TranslateWorld);
  stick.yActionAxis = input::ActionAxis::Z;
  stick.zoneTexture = PlainTexture("JoystickZone", side);
  stick.thumbTexture = PlainTexture("JoystickThumb", side);
  stick.deadZoneTexture = PlainTexture("JoystickDeadZone", side);
  stick.zoneColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);
}

// ---- StickReporter ----

void StickReporter::Start() {
  // A dynamic stick has its place reported by Update when it appears.
  if (stick->isDynamic) return;
  const engine::Vector2 centre = stick->ScreenCenter();
  engine::Debug::Log(
      fmt::format("stick {}: centre at {:.0f} {:.0f}", stick->gameObject().name, centre.x, centre.y));
}

void StickReporter::Update() {
  const std::string& name = stick->gameObject().name;
  // Until the last line of Update, shown_ holds the previous frame's visibility, so this is true
  // just on the frame of appearing.
  if (stick->isDynamic && stick->isVisible && !shown_) {
    const engine::Vector2 centre = stick->ScreenCenter();
    engine::Debug::Log(fmt::format("stick {}: shown at {:.0f} {:.0f}", name, centre.x, centre.y));
  }
  const engine::Vector2 axis = stick->stickAxis;
  // An empty axisShown_ means at rest. A tiny push such as 0.04 is not zero: it logs "x 0.0, y
  // 0.0" and still gets a released line later.
  if (axis == engine::Vector2::zero) {
    if (!axisShown_.empty()) engine::Debug::Log(fmt::format("stick {}: released", name));
    axisShown_.clear();
  } else if (std::string text = fmt::format("x {:.1f}, y {:.1f}", axis.x, axis.y); text != axisShown_) {
    engine::Debug::Log(fmt::format("stick {}: axis {}", name, text));
    axisShown_ = std::move(text);
  }
  // Tested after the axis, so a stick let go and hidden in one frame logs "released" before
  // "hidden".
  if (stick->isDynamic && !stick->isVisible && shown_)
    engine::Debug::Log(fmt::format("stick {}: hidden", name));
  shown_ = stick->isDynamic && stick->isVisible;
}

// ---- ButtonReporter ----

void ButtonReporter::OnEnable() {
  // The events belong to the VirtualButton class, not to one button, so presses of buttons outside
  // the list are logged too.
  subscriptions_.push_back(
      input::VirtualButton::ButtonPressed.Subscribe({this, &ButtonReporter::OnButtonPressed}));
  subscriptions_.push_back(input::VirtualButton::ButtonHeld.Subscribe({this, &ButtonReporter::OnButtonHeld}));
  subscriptions_.push_back(
      input::VirtualButton::ButtonReleased.Subscribe({this, &ButtonReporter::OnButtonReleased}));
}

void ButtonReporter::OnDisable() { subscriptions_.clear(); }
void ButtonReporter::OnDestroy() { subscriptions_.clear(); }

void ButtonReporter::Start() {
  const float height = static_cast<float>(engine::Screen::height());
  for (const engine::Ref<input::VirtualButton>& button : buttons) {
    const engine::Rect r = input::GuiScaler::ScaleRect(button->buttonRect);
    // The rectangle's y runs down from the top, while the log counts up from the bottom: with
    // height 768, y 700 and a 64 pixel button, the centre is 768 - 700 - 32 = 36.
    engine::Debug::Log(fmt::format("button {}: at {:.0f} {:.0f}", button->gameObject().name,
                                   r.x + r.width / 2, height - r.y - r.height / 2));
  }
  // LateUpdate indexes this by button, so the button list must not grow after Start.
  active_.assign(buttons.size(), false);
}

void ButtonReporter::LateUpdate() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const input::VirtualButton& button = *buttons[i];
    // The first test keeps a button with no textures at all from counting as active.
    const bool active = button.currentTexture && button.currentTexture == button.activeTexture;
    if (active == active_[i]) continue;
    active_[i] = active;
    engine::Debug::Log(
        fmt::format("button {}: {} look", button.gameObject().name, active ? "active" : "normal"));
  }
}

void ButtonReporter::OnButtonPressed(const std::string& buttonName) {
  engine::Debug::Log(fmt::format("button {}: pressed", buttonName));
}

void ButtonReporter::OnButtonHeld(const std::string& buttonName) {
  engine::Debug::Log(fmt::format("button {}: held", buttonName));
}

void ButtonReporter::OnButtonReleased(const std::string& buttonName) {
  engine::Debug::Log(fmt::format("button {}: released", buttonName));
}

}  // namespace scenes
