/*
 * Runs an on-screen button from finger events to reports and drawing. The finger handlers move the
 * press state, switch the look and call RaiseButtonEvent, which picks static events or messages.
 * LateUpdate ends the released state and catches fingers that vanished, while OnGUI lays the
 * button out again, draws it and renews its reserved area. The handlers test touches against the
 * rectangle from the latest layout, and fingerIndex ties the later reports of a press to the
 * finger that began it.
 */
#include "input/virtual_controls/virtual_button.h"

#include <string>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/control_touch.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/gui/gui.h"
#include "platform/input/application.h"
#include "platform/runtime/log.h"

namespace input {
namespace {

// Alpha of a deactivated control's tint.
constexpr float kDeactivatedAlpha = 0.2f;

}  // namespace

void VirtualButton::set_Anchor(ButtonAnchor value) {
  anchor = value;
  ComputeButtonRect(anchor);
}

void VirtualButton::set_Offset(const engine::Vector2& value) {
  offset = value;
  ComputeButtonRect(anchor);
}

void VirtualButton::set_Scale(const engine::Vector2& value) {
  scale = value;
  ComputeButtonRect(anchor);
}

void VirtualButton::set_NormalTexture(engine::AssetRef<engine::Texture> texture) {
  normalTexture = std::move(texture);
  // An empty texture is stored, but the rectangle and the look drawn now stay as they were.
  if (!normalTexture) return;
  ComputeButtonRect(anchor);
  currentTexture = normalTexture;
}

void VirtualButton::ComputeButtonRect(ButtonAnchor at) {
  // The texture gives the size, so without one the previous rectangle is kept.
  if (!normalTexture) return;
  const float w = static_cast<float>(normalTexture->width()) * scale.x;
  const float h = static_cast<float>(normalTexture->height()) * scale.y;
  const float W = GuiScaler::virtualWidth;
  const float H = GuiScaler::virtualHeight;
  // Positions count from the top left with y down. On an 800 by 600 virtual screen, a 100 by 50
  // texture at scale 1 anchored BottomRight starts at (700, 550); an offset of (-10, -10) moves it
  // to (690, 540).
  engine::Vector2 position;
  switch (at) {
    case ButtonAnchor::TopLeft: position = {0.0f, 0.0f}; break;
    case ButtonAnchor::TopCenter: position = {W / 2 - w / 2, 0.0f}; break;
    case ButtonAnchor::TopRight: position = {W - w, 0.0f}; break;
    case ButtonAnchor::MiddleLeft: position = {0.0f, H / 2 - h / 2}; break;
    case ButtonAnchor::MiddleCenter: position = {W / 2 - w / 2, H / 2 - h / 2}; break;
    case ButtonAnchor::MiddleRight: position = {W - w, H / 2 - h / 2}; break;
    case ButtonAnchor::BottomLeft: position = {0.0f, H - h}; break;
    case ButtonAnchor::BottomCenter: position = {W / 2 - w / 2, H - h}; break;
    case ButtonAnchor::BottomRight: position = {W - w, H - h}; break;
  }
  buttonRect = engine::Rect(position.x + offset.x, position.y + offset.y, w, h);
}

void VirtualButton::RaiseButtonEvent(ButtonEventKind kind) {
  const int k = static_cast<int>(kind);
  // The switches below have no default, so a number cast to the enum is stopped here before it can
  // select a name or event.
  if (k < 0 || k >= static_cast<int>(kButtonEventKindCount)) return;
  // Silences events and messages alike; the callers have already moved the press state.
  if (interaction != 0) return;
  const std::string& buttonName = gameObject().name;

  if (!useMessages) {
    switch (kind) {
      case ButtonEventKind::ButtonPressed: ButtonPressed.Raise(buttonName); break;
      case ButtonEventKind::ButtonHeld: ButtonHeld.Raise(buttonName); break;
      case ButtonEventKind::ButtonReleased: ButtonReleased.Raise(buttonName); break;
    }
    return;
  }

  std::string message(NameOf(kind));
  if (useCustomMessageNames) {
    const std::string* custom = nullptr;
    switch (kind) {
      case ButtonEventKind::ButtonPressed: custom = &pressedMessageName; break;
      case ButtonEventKind::ButtonHeld: custom = &heldMessageName; break;
      case ButtonEventKind::ButtonReleased: custom = &releasedMessageName; break;
    }
    // An empty custom name falls back to the kind's own name, so one message can be renamed
    // without filling in the others.
    if (custom && !custom->empty()) message = *custom;
  }
  if (const engine::GameObject* target = receiver.Get()) {
    SendControlMessage(*target, messageMode, message, engine::MessageArg(buttonName));
  } else {
    engine::Debug::LogError(std::string(ButtonMissingReceiverPrefix) + buttonName +
                            std::string(MissingReceiverSuffix));
  }
}

bool VirtualButton::Contains(const GestureInfo& info) const {
  return info.IsInRect(true, GuiScaler::ScaleRect(buttonRect));
}

void VirtualButton::ShowNormal() {
  currentTexture = normalTexture;
  currentColor = normalColor;
}

void VirtualButton::ShowActive() {
  currentTexture = activeTexture;
  currentColor = activeColor;
}

// The current state is not checked, so a second finger landing here replaces fingerIndex and
// restarts the count; the first finger's later end is then ignored.
void VirtualButton::OnFingerBegan(const GestureInfoPtr& info) {
  if (!Contains(*info) || !buttonEnabled || !isActivated) return;
  fingerIndex = info->fingerIndex;
  ShowActive();
  // State and look are set before the report, so a handler that polls the button already reads
  // Pressed.
  state = ButtonState::Pressed;
  heldCount = 0;
  RaiseButtonEvent(ButtonEventKind::ButtonPressed);
}

void VirtualButton::OnFingerHeld(const GestureInfoPtr& info) {
  // Reports of other fingers pass only while the button is idle and slideIn is on.
  if (info->fingerIndex != fingerIndex && !(slideIn && state == ButtonState::Idle)) return;

  if (Contains(*info) && buttonEnabled && isActivated) {
    ShowActive();
    // A finger that lands on the button counts 1 in its first frame, from the held report that
    // follows the press, and 2 in the next, which raises the first ButtonHeld.
    ++heldCount;
    if (state == ButtonState::Pressed || state == ButtonState::Held) {
      if (heldCount >= 2) {
        RaiseButtonEvent(ButtonEventKind::ButtonHeld);
        state = ButtonState::Held;
      }
    } else if (state == ButtonState::Idle) {
      fingerIndex = info->fingerIndex;
      state = ButtonState::Pressed;
      // Discards the count just added, so a press by sliding needs two further held reports before
      // ButtonHeld.
      heldCount = 0;
      RaiseButtonEvent(ButtonEventKind::ButtonPressed);
    }
    return;
  }

  // Outside, disabled or deactivated: a pressed button (before its second held report) stays
  // pressed; a held one follows keepPressedOutside.
  if (state != ButtonState::Held) return;
  if (keepPressedOutside) {
    if (buttonEnabled && isActivated) RaiseButtonEvent(ButtonEventKind::ButtonHeld);
    return;
  }
  // The finger is let go without a report. Its later lift no longer matches fingerIndex, so no
  // ButtonReleased follows, though with slideIn the same finger can press again by sliding back.
  state = ButtonState::Idle;
  fingerIndex = -1;
  ShowNormal();
}

void VirtualButton::OnFingerEnded(const GestureInfoPtr& info) {
  if (info->fingerIndex != fingerIndex) return;
  // The lifting finger's own position decides, not whichever finger holds the lowest slot: with a
  // thumb on the joystick, a release on the button is still a release.
  const bool report =
      buttonEnabled && isActivated && (Contains(*info) || (keepPressedOutside && state == ButtonState::Held));
  // Changed after the report decision, which still needs to see whether the state was Held.
  state = ButtonState::Released;
  fingerIndex = -1;
  ShowNormal();
  if (report) RaiseButtonEvent(ButtonEventKind::ButtonReleased);
}

void VirtualButton::LateUpdate() {
  // Has to come before the vanished-finger check. In the other order, a release made by that check
  // would turn idle in the same call and no script's Update could see it.
  if (state == ButtonState::Released) state = ButtonState::Idle;
  ReleaseVanishedFinger();
}

void VirtualButton::ReleaseVanishedFinger() {
  // With the gesture engine gone, IsFingerDown is false for any id, so a press in progress ends
  // here too.
  if (fingerIndex < 0 || IsFingerDown(fingerIndex)) return;
  const bool report =
      buttonEnabled && isActivated && (state == ButtonState::Pressed || state == ButtonState::Held);
  state = ButtonState::Released;
  fingerIndex = -1;
  ShowNormal();
  if (report) RaiseButtonEvent(ButtonEventKind::ButtonReleased);
}

void VirtualButton::Start() {
  // currentColor starts out clear and currentTexture empty, so the look must be set before the
  // button can show.
  ShowNormal();
  state = ButtonState::Idle;
  GuiScaler::ComputeRatiosStatic();
  ComputeButtonRect(anchor);
}

void VirtualButton::OnGUI() {
  if (!buttonEnabled) {
    // The area outlives a GUI pass, so leaving early without clearing would keep a hidden button's
    // rectangle reserved.
    reserved_.Clear();
    return;
  }
  engine::GUI::set_depth(guiDepth);
  useGUILayout = useGuiLayout;
  GuiScaler::ComputeRatiosStatic();
  GuiScaler::SetGuiMatrix();
  const bool playing = engine::Application::isPlaying();
  // Without both textures the button is neither drawn nor reserved (also when one goes away later).
  if (!normalTexture || !activeTexture) {
    reserved_.Clear();
    return;
  }

  ComputeButtonRect(anchor);
  const bool editing = engine::Application::isEditor() && !engine::Application::isPlaying();
  if (editing) currentTexture = normalTexture;
  if (engine::Application::isEditor() && showDebugArea) engine::GUI::Box(buttonRect, "");

  if (!currentTexture) {
    reserved_.Clear();
    return;
  }
  if (isActivated) {
    engine::GUI::set_color(currentColor);
    // Reserved in play mode only; a preview in the editor registers nothing.
    if (playing) reserved_.Set(buttonRect);
  } else {
    // The fade is applied to a copy, so currentColor keeps its own alpha for when the button is
    // activated again.
    engine::Color faded = currentColor;
    faded.a = kDeactivatedAlpha;
    engine::GUI::set_color(faded);
    reserved_.Clear();
  }
  engine::GUI::DrawTexture(buttonRect, *currentTexture, engine::ScaleMode::StretchToFill);
  // The GUI color is shared by whatever draws next, so the tint must not be left behind.
  engine::GUI::set_color(engine::Color::white);
}

void VirtualButton::OnEnable() {
  TouchGestureEngine::FingerBegan.Add({this, &VirtualButton::OnFingerBegan});
  TouchGestureEngine::FingerHeld.Add({this, &VirtualButton::OnFingerHeld});
  TouchGestureEngine::FingerEnded.Add({this, &VirtualButton::OnFingerEnded});
}

// Each Remove names the same object and method as its Add in OnEnable, so a handler added there
// needs its counterpart here. The press state is left alone; if the finger is gone when the button
// is enabled again, LateUpdate releases it.
void VirtualButton::Unsubscribe() {
  TouchGestureEngine::FingerBegan.Remove({this, &VirtualButton::OnFingerBegan});
  TouchGestureEngine::FingerHeld.Remove({this, &VirtualButton::OnFingerHeld});
  TouchGestureEngine::FingerEnded.Remove({this, &VirtualButton::OnFingerEnded});
  reserved_.Clear();
}

void VirtualButton::OnDisable() { Unsubscribe(); }

void VirtualButton::OnDestroy() { Unsubscribe(); }

}  // namespace input
