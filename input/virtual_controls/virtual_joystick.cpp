// VirtualJoystick: accessors, layout, touch handlers, reports and lifecycle. The frame work is in
// virtual_joystick_update.cpp, the GUI pass in virtual_joystick_gui.cpp.
#include "input/virtual_controls/virtual_joystick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/input/application.h"
#include "platform/input/screen.h"
#include "platform/runtime/log.h"

namespace input {

// ---- Accessors ----

engine::Vector2 VirtualJoystick::NormalizedThumb() const { return thumbOffset / stickRadius; }

// Takes the thumb position as a fraction of the radius and clamps each component separately. With
// stickRadius 100, (2, -0.5) becomes (100, -50).
void VirtualJoystick::set_NormalizedThumb(const engine::Vector2& value) {
  thumbOffset = {std::clamp(value.x, -1.0f, 1.0f) * stickRadius,
                 std::clamp(value.y, -1.0f, 1.0f) * stickRadius};
}

// The distance the thumb's center must keep from the zone's edge; zero when the thumb may overhang
// it.
float VirtualJoystick::ThumbLimit() const noexcept { return keepThumbInside ? thumbRadius : 0.0f; }

void VirtualJoystick::set_Anchor(JoystickAnchor value) {
  anchor = value;
  Layout(anchor);
}

void VirtualJoystick::set_Offset(const engine::Vector2& value) {
  offset = value;
  // The frame work puts a static joystick's centre at its offset; doing it now keeps the zone
  // drawn and reserved where touches are taken.
  if (!isDynamic) center = offset;
  Layout(anchor);
}

void VirtualJoystick::set_StickRadius(float value) {
  stickRadius = value;
  Layout(anchor);
}

void VirtualJoystick::set_ThumbRadius(float value) {
  thumbRadius = value;
  // Capping at half the stick radius leaves the thumb room to travel: with stickRadius 100, a
  // value of 80 becomes 50 and ThumbReach is still 50.
  if (keepThumbInside && thumbRadius > stickRadius / 2) thumbRadius = stickRadius / 2;
  Layout(anchor);
}

void VirtualJoystick::set_KeepThumbInside(bool value) {
  keepThumbInside = value;
  Layout(anchor);
}

void VirtualJoystick::set_Interaction(JoystickInteraction value) {
  interaction = value;
  // These two modes turn message delivery off. Switching back to another mode does not turn it on
  // again.
  if (value == JoystickInteraction::DirectAction || value == JoystickInteraction::PollOnly)
    useMessages = false;
}

void VirtualJoystick::set_IsDynamic(bool value) {
  // The kind of joystick is fixed during play, so a call then changes nothing.
  if (engine::Application::isPlaying()) return;
  fingerIndex = -1;
  isDynamic = value;
  if (isDynamic) {
    isVisible = false;
  } else {
    isVisible = true;
    center = offset;
  }
}

namespace {

// Shared by both axes. The character controller is looked up once here and kept beside the target,
// so the two must change together. Clearing the target also zeroes the axis's gravity, while a new
// target leaves gravity as set.
void SetTarget(const engine::Ref<engine::Transform>& value, engine::Ref<engine::Transform>& target,
               engine::Ref<engine::CharacterController>& character, float& gravity) {
  target = value;
  if (const engine::Transform* t = target.Get()) {
    character = t->gameObject().GetComponent<engine::CharacterController>();
  } else {
    character = nullptr;
    gravity = 0.0f;
  }
}

void SetAction(AxisAction value, AxisAction& action, bool& clampRotation, bool& returnToRest) {
  action = value;
  // Clamping and returning to rest are kept for RotateLocal alone. Any other action clears both
  // flags, and choosing RotateLocal again does not bring them back.
  if (action != AxisAction::RotateLocal) {
    clampRotation = false;
    returnToRest = false;
  }
}

}  // namespace

void VirtualJoystick::set_XTarget(const engine::Ref<engine::Transform>& target) {
  SetTarget(target, xTarget, xCharacter, xGravity);
}
void VirtualJoystick::set_YTarget(const engine::Ref<engine::Transform>& target) {
  SetTarget(target, yTarget, yCharacter, yGravity);
}
void VirtualJoystick::set_XAction(AxisAction value) {
  SetAction(value, xAction, xClampRotation, xReturnToRest);
}
void VirtualJoystick::set_YAction(AxisAction value) {
  SetAction(value, yAction, yClampRotation, yReturnToRest);
}
// The rest settings are magnitudes, so a negative input loses its sign: -5 is stored as 5.
void VirtualJoystick::set_XRestThreshold(float value) { xRestThreshold = std::fabs(value); }
void VirtualJoystick::set_YRestThreshold(float value) { yRestThreshold = std::fabs(value); }
void VirtualJoystick::set_XRestSpeed(float value) { xRestSpeed = std::fabs(value); }
void VirtualJoystick::set_YRestSpeed(float value) { yRestSpeed = std::fabs(value); }

void VirtualJoystick::set_ThumbDecay(const engine::Vector2& value) {
  // Negative decay becomes 0, separately for each axis.
  thumbDecay = {std::max(value.x, 0.0f), std::max(value.y, 0.0f)};
}

void VirtualJoystick::set_Smoothing(const engine::Vector2& value) {
  // Divisors below 1 would overshoot (below 0.5 diverge); NaN fails the test and becomes 1 too.
  smoothing = {value.x >= 1.0f ? value.x : 1.0f, value.y >= 1.0f ? value.y : 1.0f};
}

// ---- Layout ----

void VirtualJoystick::Layout(JoystickAnchor at) {
  // Extra margin for a thumb that may overhang the zone, so it stays on screen at the edges. With
  // radius 100, thumb 30 and an 800 by 600 virtual screen, BottomRight puts the anchor point at
  // (670, 470), or at (700, 500) when the thumb is kept inside.
  const float m = keepThumbInside ? 0.0f : thumbRadius;
  const float R = stickRadius;
  const float W = GuiScaler::virtualWidth;
  const float H = GuiScaler::virtualHeight;
  switch (at) {
    // With the anchor at the origin, center alone places the joystick; a dynamic one relies on
    // this.
    case JoystickAnchor::None: anchorPoint = {0.0f, 0.0f}; break;
    case JoystickAnchor::TopLeft: anchorPoint = {m + R, m + R}; break;
    case JoystickAnchor::TopCenter: anchorPoint = {W / 2, m + R}; break;
    case JoystickAnchor::TopRight: anchorPoint = {W - R - m, m + R}; break;
    case JoystickAnchor::MiddleLeft: anchorPoint = {m + R, H / 2}; break;
    case JoystickAnchor::MiddleCenter: anchorPoint = {W / 2, H / 2}; break;
    case JoystickAnchor::MiddleRight: anchorPoint = {W - R - m, H / 2}; break;
    case JoystickAnchor::BottomLeft: anchorPoint = {m + R, H - R - m}; break;
    case JoystickAnchor::BottomCenter: anchorPoint = {W / 2, H - R - m}; break;
    case JoystickAnchor::BottomRight: anchorPoint = {W - R - m, H - R - m}; break;
  }
  // center is relative to the anchor point, so it must be up to date before Layout is called. Both
  // rectangles share this middle.
  const engine::Vector2 c = anchorPoint + center;
  zoneRect = engine::Rect(c.x - R, c.y - R, 2 * R, 2 * R);
  deadZoneRect = engine::Rect(c.x - deadZone, c.y - deadZone, 2 * deadZone, 2 * deadZone);
}

engine::Vector2 VirtualJoystick::ScreenCenter() const {
  // Virtual y runs down and touch y runs up, hence the flip. With virtual height 600, a summed y
  // of 470 and yRatio 2, the result is (600 - 470) * 2 = 260 pixels from the bottom.
  return {(anchorPoint.x + center.x) * GuiScaler::xRatio,
          (GuiScaler::virtualHeight - anchorPoint.y - center.y) * GuiScaler::yRatio};
}

// How far the thumb's center may move from the middle, in virtual units. The floor of 0 covers a
// thumb wider than the stick.
float VirtualJoystick::ThumbReach() const { return std::max(stickRadius - ThumbLimit(), 0.0f); }

// ---- Touches ----

bool VirtualJoystick::Ignores(const GestureInfo& info) const {
  // The reserved-area test is limited to dynamic joysticks because a static one reserves its own
  // zone and would reject its own touches. A dynamic joystick's lift over a reserved area is
  // ignored here as well; Update releases it once IsFingerDown turns false.
  return (info.isOverReservedArea && isDynamic) || !isActivated || info.fingerIndex != fingerIndex;
}

bool VirtualJoystick::AcceptsDynamicTouch(const engine::Vector2& p) const {
  // Whole-number halves: a width of 1001 gives 500. The comparisons below are strict, so a touch
  // exactly on a middle line belongs to neither side; FullScreen is the one area that takes it.
  const float halfW = static_cast<float>(engine::Screen::width() / 2);
  const float halfH = static_cast<float>(engine::Screen::height() / 2);
  switch (dynamicArea) {
    case DynamicArea::FullScreen: return true;
    case DynamicArea::LeftHalf: return p.x < halfW;
    case DynamicArea::RightHalf: return p.x > halfW;
    case DynamicArea::TopHalf: return p.y > halfH;
    case DynamicArea::BottomHalf: return p.y < halfH;
    case DynamicArea::TopLeftQuarter: return p.y > halfH && p.x < halfW;
    case DynamicArea::TopRightQuarter: return p.y > halfH && p.x > halfW;
    case DynamicArea::BottomLeftQuarter: return p.y < halfH && p.x < halfW;
    case DynamicArea::BottomRightQuarter: return p.y < halfH && p.x > halfW;
  }
  // Reached when the value is none of the listed areas; no touch is accepted then.
  return false;
}

void VirtualJoystick::OnFingerBegan(const GestureInfoPtr& info) {
  if ((info->isOverReservedArea && isDynamic) || !isActivated) return;
  if (!isDynamic) {
    const float reach = stickRadius * GuiScaler::xRatio;
    // Squared lengths avoid a square root. The edge itself is outside, matching the test in
    // OnFingerHeld. A finger already holding the stick is not checked for, so a new one landing in
    // the zone takes over.
    if ((info->position - ScreenCenter()).sqrMagnitude() < reach * reach) {
      fingerIndex = info->fingerIndex;
      RaiseJoystickEvent(JoystickEventKind::StickTouchBegan);
    }
    return;
  }
  // For a dynamic joystick, visible means in use: a second finger cannot move it until Release
  // hides it again.
  if (isVisible || !AcceptsDynamicTouch(info->position)) return;
  isVisible = true;
  // The inverse of ScreenCenter for an anchor point of (0, 0). With both ratios 2 and virtual
  // height 600, a touch at (300, 200) gives center (150, 500).
  center = {info->position.x / GuiScaler::xRatio,
            GuiScaler::virtualHeight - info->position.y / GuiScaler::yRatio};
  // Must precede Layout, otherwise the old anchor point would be added to the touch position.
  anchor = JoystickAnchor::None;
  Layout(anchor);
  fingerIndex = info->fingerIndex;
}

void VirtualJoystick::OnFingerHeld(const GestureInfoPtr& info) {
  if (Ignores(*info)) return;
  const engine::Vector2 c = ScreenCenter();
  const float zone = stickRadius * GuiScaler::xRatio;
  // Without releaseOutside the finger keeps the stick beyond the zone, and the thumb is held at
  // its reach below.
  if ((info->position - c).sqrMagnitude() >= zone * zone && releaseOutside) {
    Release();
    return;
  }
  // The finger's distance from the middle in virtual units, with y up.
  thumbOffset = {(info->position.x - c.x) / GuiScaler::xRatio, (info->position.y - c.y) / GuiScaler::yRatio};
  // Disabled axes are zeroed before the length limit so they use up none of the reach. With x off
  // and reach 100, (300, 40) becomes (0, 40); limiting first would leave y at about 13.
  if (!xAxisEnabled) thumbOffset.x = 0.0f;
  if (!yAxisEnabled) thumbOffset.y = 0.0f;
  const float reach = ThumbReach();
  // Shortens the offset but keeps its direction: (120, 160) has length 200 and becomes (60, 80)
  // for a reach of 100.
  if (thumbOffset.sqrMagnitude() > reach * reach) thumbOffset = thumbOffset.normalized() * reach;
}

// Common end of a hold, whether the finger lifts, leaves the zone or vanishes. The finger is
// cleared before the report, so handlers already see the joystick free. thumbOffset is not changed
// here.
void VirtualJoystick::Release() {
  fingerIndex = -1;
  if (isDynamic) isVisible = false;
  RaiseJoystickEvent(JoystickEventKind::StickTouchEnded);
}

void VirtualJoystick::OnFingerEnded(const GestureInfoPtr& info) {
  if (Ignores(*info)) return;
  Release();
}

void VirtualJoystick::OnFingerTapped(const GestureInfoPtr& info) {
  // A tap counts while its finger still holds the joystick; after Release, fingerIndex no longer
  // matches and the tap is dropped.
  if (Ignores(*info)) return;
  RaiseJoystickEvent(JoystickEventKind::StickTapped);
}

void VirtualJoystick::OnFingerDoubleTapped(const GestureInfoPtr& info) {
  if (Ignores(*info)) return;
  RaiseJoystickEvent(JoystickEventKind::StickDoubleTapped);
}

// ---- Reports ----

void VirtualJoystick::RaiseJoystickEvent(JoystickEventKind kind) {
  const int k = static_cast<int>(kind);
  // Stops numbers that are no kind before the info is built, as the switch below has no default.
  if (k < 0 || k >= static_cast<int>(kJoystickEventKindCount)) return;
  StickEventInfo info;
  info.joystickName = gameObject().name;
  // Axis and value are copied as they stand at this moment; raising a report does not recompute
  // them.
  info.joystickAxis = stickAxis;
  info.joystickValue = stickValue;
  info.joystick = engine::Ref<VirtualJoystick>(this);

  if (!useMessages) {
    switch (kind) {
      case JoystickEventKind::StickMoveBegan: StickMoveBegan.Raise(info); break;
      case JoystickEventKind::StickTouchBegan: StickTouchBegan.Raise(info); break;
      case JoystickEventKind::StickTouchEnded: StickTouchEnded.Raise(info); break;
      case JoystickEventKind::StickMoved: StickMoved.Raise(info); break;
      case JoystickEventKind::StickMoveEnded: StickMoveEnded.Raise(info); break;
      case JoystickEventKind::StickTapped: StickTapped.Raise(info); break;
      case JoystickEventKind::StickDoubleTapped: StickDoubleTapped.Raise(info); break;
    }
    return;
  }
  if (const engine::GameObject* target = receiver.Get()) {
    SendControlMessage(*target, messageMode, NameOf(kind), engine::MessageArg(info));
  } else {
    engine::Debug::LogError(std::string(JoystickMissingReceiverPrefix) + info.joystickName +
                            std::string(MissingReceiverSuffix));
  }
}

// ---- Lifecycle ----

void VirtualJoystick::OnEnable() {
  TouchGestureEngine::FingerBegan.Add({this, &VirtualJoystick::OnFingerBegan});
  TouchGestureEngine::FingerHeld.Add({this, &VirtualJoystick::OnFingerHeld});
  TouchGestureEngine::FingerEnded.Add({this, &VirtualJoystick::OnFingerEnded});
  TouchGestureEngine::FingerTapped.Add({this, &VirtualJoystick::OnFingerTapped});
  TouchGestureEngine::FingerDoubleTapped.Add({this, &VirtualJoystick::OnFingerDoubleTapped});
}

// Mirrors OnEnable pair by pair, and gives the reserved area back as well, since removing handlers
// does not free it.
void VirtualJoystick::Unsubscribe() {
  TouchGestureEngine::FingerBegan.Remove({this, &VirtualJoystick::OnFingerBegan});
  TouchGestureEngine::FingerHeld.Remove({this, &VirtualJoystick::OnFingerHeld});
  TouchGestureEngine::FingerEnded.Remove({this, &VirtualJoystick::OnFingerEnded});
  TouchGestureEngine::FingerTapped.Remove({this, &VirtualJoystick::OnFingerTapped});
  TouchGestureEngine::FingerDoubleTapped.Remove({this, &VirtualJoystick::OnFingerDoubleTapped});
  reserved_.Clear();
}

void VirtualJoystick::OnDisable() { Unsubscribe(); }

void VirtualJoystick::OnDestroy() { Unsubscribe(); }

void VirtualJoystick::Start() {
  GuiScaler::ComputeRatiosStatic();
  if (!isDynamic) {
    // Layout reads center, so the offset is copied first. A dynamic joystick skips this and is
    // laid out by the touch that summons it.
    center = offset;
    Layout(anchor);
    isVisible = true;
  } else {
    isVisible = false;
  }
  // Taken once at start, each from its own axis's target and action axis.
  xRestAngle = GetRestAngle(xTarget, xActionAxis);
  yRestAngle = GetRestAngle(yTarget, yActionAxis);
}

void VirtualJoystick::Update() {
  // Runs before the stick work and regardless of joystickEnabled, so a vanished finger is let go
  // even when the stick itself is not being updated.
  if (fingerIndex >= 0 && !IsFingerDown(fingerIndex)) Release();
  if (!useAlternateUpdate && joystickEnabled) UpdateStick();
}

void VirtualJoystick::LateUpdate() {
  // The opposite test to the one in Update, so the flag moves the stick work to after the scripts'
  // Update calls instead of running it twice.
  if (useAlternateUpdate && joystickEnabled) UpdateStick();
}

}  // namespace input
