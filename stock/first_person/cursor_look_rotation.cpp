/*
 * Keeps two target rotations, one for the character's yaw and one for the camera's pitch, and
 * moves the transforms to them. Capture takes the starting rotations and should come before the
 * first ApplyLook, which adds the axis input, clamps the pitch, applies the result and then
 * updates the cursor.
 */
#include "stock/first_person/cursor_look_rotation.h"

#include <cmath>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {
namespace {

constexpr float kTwiceRadToDeg = 114.59156f;   // 2 x 180 / pi: the full angle from a half-angle tangent
constexpr float kHalfDegToRad = 0.008726646f;  // pi / 360

void ApplyCursor(bool locked) {
  engine::Cursor::lockState = locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
  engine::Cursor::visible = !locked;
}

}  // namespace

void CursorLookRotation::Capture(const engine::Transform& character, const engine::Transform& camera) {
  characterTarget = character.localRotation();
  cameraTarget = camera.localRotation();
}

void CursorLookRotation::ApplyLook(engine::Transform& character, engine::Transform& camera) {
  const float yaw = VirtualInputHub::GetAxis(MouseXAxisName) * sensitivityX;
  const float pitch = VirtualInputHub::GetAxis(MouseYAxisName) * sensitivityY;
  characterTarget = characterTarget * engine::Quaternion::Euler(0.0f, yaw, 0.0f);
  cameraTarget = cameraTarget * engine::Quaternion::Euler(-pitch, 0.0f, 0.0f);
  if (clampVertical) cameraTarget = ClampPitch(cameraTarget);
  if (smooth) {
    // At the default speed of 5 and a frame of 0.02 s, t is 0.1: a tenth of the remaining turn.
    const float t = smoothSpeed * engine::Time::deltaTime();
    character.set_localRotation(engine::Quaternion::Slerp(character.localRotation(), characterTarget, t));
    camera.set_localRotation(engine::Quaternion::Slerp(camera.localRotation(), cameraTarget, t));
  } else {
    character.set_localRotation(characterTarget.normalized());
    camera.set_localRotation(cameraTarget.normalized());
  }
  UpdateCursorLock();
}

void CursorLookRotation::SetCursorLock(bool value) {
  lockCursor = value;
  // Turning the lock on changes nothing here; the next UpdateCursorLock applies it.
  if (!value) ApplyCursor(false);
}

void CursorLookRotation::UpdateCursorLock() {
  if (lockCursor) PollCursorKeys();
}

void CursorLookRotation::PollCursorKeys() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape))
    cursorLocked = false;
  else if (engine::Input::GetMouseButtonUp(0))
    cursorLocked = true;
  ApplyCursor(cursorLocked);
}

engine::Quaternion CursorLookRotation::ClampPitch(engine::Quaternion q) const {
  // Dividing by w makes x the tangent of half the pitch. For 60 degrees, x = 0.5 and w = 0.866
  // give 0.577, whose arctangent times kTwiceRadToDeg is 60 again. It needs a w other than zero.
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  const float angle = engine::Mathf::Clamp(kTwiceRadToDeg * std::atan(q.x), minimumPitch, maximumPitch);
  q.x = std::tan(kHalfDegToRad * angle);
  return q;
}

}  // namespace stock
