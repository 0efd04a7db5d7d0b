/*
 * Feeds each frame's finger drag into a remaining delta and pays it out to the position in
 * shrinking shares. The gate defined here is also the one the zoom asks.
 */
#include "tasks/cameras/touch_camera_pan.h"

#include <cmath>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "platform/kits/touchkit/touch_kit.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"

namespace tasks {

using engine::Mathf;
using engine::Vector3;
using engine::touchkit::TouchKit;
using engine::touchkit::TouchKitGestures;

bool TouchCamerasGated() {
  return game::GameFlags::busy || game::StoredTutorialStep() == game::TutorialStep::NotBegun;
}

void TouchCameraPan::Update() {
  if (TouchCamerasGated()) return;
  const auto fingers = TouchKit::GetFingers(ignoreGuiFingers, requiredFingerCount);
  remainingDelta -= TouchKitGestures::GetWorldDelta(fingers, panCamera, dragDistance);

  // The exponential makes the glide independent of the frame rate: with dampening 10, 0.1 seconds
  // keep about 37 percent, in one frame or in ten.
  const float factor = std::exp(-dampening * engine::Time::deltaTime());
  const Vector3 kept = remainingDelta * factor;
  const Vector3 before = transform().position();
  const Vector3 moved = before + (remainingDelta - kept);
  transform().set_position(
      {Mathf::Clamp(moved.x, kMinimumX, kMaximumX), before.y, Mathf::Clamp(moved.z, kMinimumZ, kMaximumZ)});
  // Stored without regard to the clamp, so at an edge the rest still runs down.
  remainingDelta = kept;
}

}  // namespace tasks
