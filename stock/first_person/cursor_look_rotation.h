#pragma once
// CursorLookRotation: mouse look for a first-person walker, a plain object the walker owns. Each
// look step turns the character about its vertical axis by the hub's MouseXAxisName and pitches
// its camera by MouseYAxisName (degrees per axis unit), keeping the pitch within the limits, and
// jumps or (smooth) slerps the two local rotations toward their targets. The targets accumulate
// from Capture on and are never reset.
//
// Cursor: locked and hidden, or unlocked and shown. Releasing Escape unlocks it; the next release
// of mouse button 0 locks it again.

#include "platform/math/quaternion.h"
#include "platform/object/transform.h"

namespace stock {

class CursorLookRotation {
 public:
  float sensitivityX = 2.0f;
  float sensitivityY = 2.0f;
  bool clampVertical = true;
  float minimumPitch = -90.0f;  // degrees
  float maximumPitch = 90.0f;
  bool smooth = false;
  float smoothSpeed = 5.0f;  // share per second
  bool lockCursor = true;
  engine::Quaternion characterTarget;
  engine::Quaternion cameraTarget;
  bool cursorLocked = true;

  void Capture(const engine::Transform& character, const engine::Transform& camera);
  void ApplyLook(engine::Transform& character, engine::Transform& camera);
  // Off unlocks and shows the cursor.
  void SetCursorLock(bool value);
  void UpdateCursorLock();
  void PollCursorKeys();
  // The rotation with its pitch about x clamped to the limits; left un-normalised (transforms
  // normalise it when it is assigned).
  [[nodiscard]] engine::Quaternion ClampPitch(engine::Quaternion q) const;
};

}  // namespace stock
