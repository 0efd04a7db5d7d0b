// VirtualJoystick's frame work: the axis, the value, the reports and the direct actions.
#include <algorithm>
#include <cmath>

#include "input/virtual_controls/virtual_joystick.h"
#include "platform/input/application.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"

namespace input {
namespace {

// Squared thumb offset at or below which a gliding thumb snaps to the centre.
constexpr float kGlideSnapSqr = 0.0001f;
// Shortest thumb offset the dead-zone factor divides by.
constexpr float kMinOffsetLength = 0.1f;

engine::Vector3 ActionVector(ActionAxis axis) {
  switch (axis) {
    case ActionAxis::X: return {1.0f, 0.0f, 0.0f};
    case ActionAxis::Y: return {0.0f, 1.0f, 0.0f};
    case ActionAxis::Z: return {0.0f, 0.0f, 1.0f};
    case ActionAxis::All: return {1.0f, 1.0f, 1.0f};
  }
  return {0.0f, 0.0f, 0.0f};
}

// An Euler angle in [0, 360) as a signed angle: 180 and above count down from 0.
float Signed(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }

// The local Euler angle of `axis`, signed; 0 for All (or a value that is no axis).
float LocalAngle(const engine::Transform& target, ActionAxis axis) {
  const engine::Vector3 euler = target.localEulerAngles();
  switch (axis) {
    case ActionAxis::X: return Signed(euler.x);
    case ActionAxis::Y: return Signed(euler.y);
    case ActionAxis::Z: return Signed(euler.z);
    case ActionAxis::All: break;
  }
  return 0.0f;
}

// The component of `euler` that `axis` names, or nullptr for All.
float* AngleOf(engine::Vector3& euler, ActionAxis axis) {
  switch (axis) {
    case ActionAxis::X: return &euler.x;
    case ActionAxis::Y: return &euler.y;
    case ActionAxis::Z: return &euler.z;
    case ActionAxis::All: break;
  }
  return nullptr;
}

// A smoothing divisor as the approach uses it: below 1 (or NaN) it would overshoot, so it is 1.
float Divisor(float smoothing) { return smoothing >= 1.0f ? smoothing : 1.0f; }

// A thumb decay as the glide uses it: never negative, and never carrying the thumb past the
// centre in one frame (a long frame or a large decay would otherwise reverse or diverge it).
float GlideFactor(float decay, float dt) { return std::max(1.0f - std::max(decay, 0.0f) * dt, 0.0f); }

}  // namespace

VirtualJoystick::AxisBlock VirtualJoystick::XBlock() const {
  return {xTarget,        xCharacter,     xGravity,      xAction,        xActionAxis, xClampRotation,
          xClampNegative, xClampPositive, xReturnToRest, xRestThreshold, xRestSpeed,  xRestAngle};
}

VirtualJoystick::AxisBlock VirtualJoystick::YBlock() const {
  return {yTarget,        yCharacter,     yGravity,      yAction,        yActionAxis, yClampRotation,
          yClampNegative, yClampPositive, yReturnToRest, yRestThreshold, yRestSpeed,  yRestAngle};
}

float VirtualJoystick::DeadZoneFactor() const {
  const float m = std::max(thumbOffset.magnitude(), kMinOffsetLength);
  const float reach = keepThumbInside ? stickRadius - thumbRadius : stickRadius;
  const float span = reach - deadZone;
  // A dead zone at or beyond the reach leaves no travel: the axis stays zero (not NaN, not
  // reversed). Beyond the reach the length stays 1.
  if (!(span > 0.0f)) return 0.0f;
  return std::clamp(m - deadZone, 0.0f, span) / span / m;
}

void VirtualJoystick::UpdateStick() {
  if (!engine::Application::isPlaying() || !isActivated) return;
  const float dt = engine::Time::deltaTime();
  const bool held = fingerIndex != -1;

  if (!held || stickAxis == engine::Vector2::zero) {
    if (xReturnToRest) ReturnToRest(XBlock());
    if (yReturnToRest) ReturnToRest(YBlock());
  }
  if (!isDynamic) center = offset;

  if (!held) {
    if (thumbInertia && thumbOffset.sqrMagnitude() > kGlideSnapSqr) {
      thumbOffset.x *= GlideFactor(thumbDecay.x, dt);
      thumbOffset.y *= GlideFactor(thumbDecay.y, dt);
    } else {
      thumbOffset = engine::Vector2::zero;
    }
  }

  const engine::Vector2 previousAxis = stickAxis;
  stickAxis = thumbOffset * DeadZoneFactor();
  if (xInverted) stickAxis.x = -stickAxis.x;
  if (yInverted) stickAxis.y = -stickAxis.y;

  const engine::Vector2 target = speed * stickAxis;
  if (smoothValue) {
    stickValue.x += (target.x - stickValue.x) / Divisor(smoothing.x);
    stickValue.y += (target.y - stickValue.y) / Divisor(smoothing.y);
  } else {
    stickValue = target;
  }

  const bool moving = stickAxis != engine::Vector2::zero;
  const bool events =
      interaction == JoystickInteraction::Events || interaction == JoystickInteraction::DirectActionAndEvents;
  if (previousAxis == engine::Vector2::zero && moving && events)
    RaiseJoystickEvent(JoystickEventKind::StickMoveBegan);

  for (const AxisBlock& block : {XBlock(), YBlock()}) {
    if (engine::CharacterController* character = block.character.Get(); character && block.gravity > 0.0f)
      character->Move(engine::Vector3::down * block.gravity * dt);
  }

  if (moving) {
    moveEndReported = false;
    switch (interaction) {
      case JoystickInteraction::DirectAction: ApplyDirectActions(); break;
      case JoystickInteraction::Events: RaiseJoystickEvent(JoystickEventKind::StickMoved); break;
      case JoystickInteraction::DirectActionAndEvents:
        ApplyDirectActions();
        RaiseJoystickEvent(JoystickEventKind::StickMoved);
        break;
      case JoystickInteraction::PollOnly: break;
    }
  } else if (!moveEndReported) {
    // Marked first, so a handler that fails does not have the end reported again next frame.
    moveEndReported = true;
    RaiseJoystickEvent(JoystickEventKind::StickMoveEnded);
  }
}

void VirtualJoystick::ApplyDirectActions() {
  ApplyDirectAction(XBlock(), stickValue.x);
  ApplyDirectAction(YBlock(), stickValue.y);
}

void VirtualJoystick::ApplyDirectAction(const AxisBlock& block, float amount) {
  engine::Transform* target = block.target.Get();
  if (!target) return;
  const engine::Vector3 step = ActionVector(block.actionAxis) * amount * engine::Time::deltaTime();
  engine::CharacterController* character = block.character.Get();
  switch (block.action) {
    case AxisAction::RotateWorld: target->Rotate(step, engine::Space::World); break;
    case AxisAction::RotateLocal:
      target->Rotate(step, engine::Space::Self);
      if (block.clampRotation) ClampRotation(block);
      break;
    case AxisAction::TranslateWorld:
      if (character)
        character->Move(step);
      else
        target->Translate(step, engine::Space::World);
      break;
    case AxisAction::TranslateLocal:
      if (character)
        character->Move(character->transform().TransformDirection(ActionVector(block.actionAxis)) * amount *
                        engine::Time::deltaTime());
      else
        target->Translate(step, engine::Space::Self);
      break;
    case AxisAction::Scale: target->set_localScale(target->localScale() + step); break;
  }
}

void VirtualJoystick::ClampRotation(const AxisBlock& block) {
  engine::Transform& target = *block.target;
  engine::Vector3 euler = target.localEulerAngles();
  float* angle = AngleOf(euler, block.actionAxis);
  if (!angle) return;
  *angle = std::clamp(Signed(*angle), -block.clampNegative, block.clampPositive);
  target.set_localEulerAngles(euler);
}

float VirtualJoystick::GetRestAngle(const engine::Ref<engine::Transform>& target, ActionAxis axis) {
  const engine::Transform* t = target.Get();
  return t ? LocalAngle(*t, axis) : 0.0f;
}

void VirtualJoystick::ReturnToRest(const AxisBlock& block) {
  engine::Transform* target = block.target.Get();
  if (!target) return;
  const float g = LocalAngle(*target, block.actionAxis);
  const float r = block.restAngle;
  const float b = block.restThreshold;
  const float k = block.restSpeed / 100.0f;
  const float t = engine::Time::deltaTime();
  // Within the band both rules hold and the upward one wins: the target creeps up by at most
  // b * k degrees per second there, as the rule is defined.
  float next = g;
  if (g > r - b) next = g - k * std::fabs(g - r) * t;
  if (g < r + b) next = g + k * std::fabs(g - r) * t;

  engine::Vector3 euler = target->localEulerAngles();
  float* angle = AngleOf(euler, block.actionAxis);
  if (!angle) {
    target->set_localRotation(engine::Quaternion::identity);
    return;
  }
  *angle = next;
  target->set_localEulerAngles(euler);
}

}  // namespace input
