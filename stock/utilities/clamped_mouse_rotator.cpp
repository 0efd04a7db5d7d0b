/*
 * Each Update turns input into targetAngles, damps followAngles towards them and builds the local
 * rotation from originalRotation. As it starts from the stored rotation and not the current one,
 * turns do not pile up, and changes made to the local rotation elsewhere are overwritten.
 * followAngles and followVelocity carry the smoothing from frame to frame.
 */
#include "stock/utilities/clamped_mouse_rotator.h"

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/transform.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

using engine::Mathf;

void ClampedMouseRotator::Start() { originalRotation = transform().localRotation(); }

void ClampedMouseRotator::Update() {
  transform().set_localRotation(originalRotation);
  if (relative)
    TargetFromAxes();
  else
    TargetFromMousePosition();
  followAngles = engine::Vector3::SmoothDamp(followAngles, targetAngles, followVelocity, dampingTime,
                                             Mathf::Infinity, engine::Time::deltaTime());
  // The pitch changes sign only here; targetAngles and followAngles both hold it unflipped.
  transform().set_localRotation(originalRotation *
                                engine::Quaternion::Euler(-followAngles.x, followAngles.y, 0.0f));
}

void ClampedMouseRotator::TargetFromAxes() {
  const float h = VirtualInputHub::GetAxis(MouseXAxisName);
  const float v = VirtualInputHub::GetAxis(MouseYAxisName);
  // Keeps the angles within one turn, the followed ones with them.
  const auto shift = [](float& target, float& follow, float by) {
    // Both angles move by the same full turn, so the gap between them, which the smoothing works
    // on, stays as it was: 190 and 170 become -170 and -190.
    target += by;
    follow += by;
  };
  if (targetAngles.y > 180.0f) shift(targetAngles.y, followAngles.y, -360.0f);
  if (targetAngles.x > 180.0f) shift(targetAngles.x, followAngles.x, -360.0f);
  if (targetAngles.y < -180.0f) shift(targetAngles.y, followAngles.y, 360.0f);
  if (targetAngles.x < -180.0f) shift(targetAngles.x, followAngles.x, 360.0f);

  const float halfYaw = rotationRange.y / 2.0f;
  const float halfPitch = rotationRange.x / 2.0f;
  // Moves an axis value from -1..1 to 0..1 for the Lerp: with a range of 70, 0 gives 0 degrees and
  // 1 gives 35.
  if (mapHorizontalDirectly)
    targetAngles.y = Mathf::Lerp(-halfYaw, halfYaw, h * 0.5f + 0.5f);
  else
    targetAngles.y += h * rotationSpeed;
  if (mapVerticalDirectly)
    targetAngles.x = Mathf::Lerp(-halfPitch, halfPitch, v * 0.5f + 0.5f);
  else
    targetAngles.x += v * rotationSpeed;
  // Stops an accumulated angle from growing past half the range while the axis is held.
  targetAngles.y = Mathf::Clamp(targetAngles.y, -halfYaw, halfYaw);
  targetAngles.x = Mathf::Clamp(targetAngles.x, -halfPitch, halfPitch);
}

void ClampedMouseRotator::TargetFromMousePosition() {
  const engine::Vector3 p = engine::Input::mousePosition();
  targetAngles.y = Mathf::Lerp(-rotationRange.y / 2.0f, rotationRange.y / 2.0f,
                               p.x / static_cast<float>(engine::Screen::width()));
  targetAngles.x = Mathf::Lerp(-rotationRange.x / 2.0f, rotationRange.x / 2.0f,
                               p.y / static_cast<float>(engine::Screen::height()));
}

}  // namespace stock
