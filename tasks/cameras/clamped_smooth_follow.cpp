/*
 * Places the camera late in the frame from two stored mode settings and three shared view flags.
 * The tracking clamp comes first and does not end the step, so with both settings at 1 the
 * training part starts from the clamped position.
 */
#include "tasks/cameras/clamped_smooth_follow.h"

#include "game/common/pet_care_record.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "tasks/cameras/camera_names.h"

namespace tasks {

using engine::Mathf;
using engine::PlayerPrefs;
using engine::Vector3;

void ClampedSmoothFollow::ResetStatics() {
  viewA = false;
  viewB = false;
  viewC = false;
}

// Leaves the other flags alone, but viewA is tested first and so wins until it is cleared.
void ClampedSmoothFollow::Start() { viewA = true; }

void ClampedSmoothFollow::LateUpdate() {
  engine::Transform& holder = engine::GameObject::Find(PetHolderName)->transform();
  target = holder.GetChild(0);
  if (PlayerPrefs::GetInt(game::TrackingModeKey) == 1) {
    const Vector3 p = transform().position();
    transform().set_position({Mathf::Clamp(p.x, kMinimumX, kMaximumX),
                              Mathf::Clamp(p.y, kMinimumY, kMaximumY),
                              Mathf::Clamp(p.z, kMinimumZ, kMaximumZ)});
  }
  if (PlayerPrefs::GetInt(game::TrainingModeKey) != 1) return;
  transform().LookAt(*target);

  int child = -1;
  if (viewA)
    child = kViewpointChildA;
  else if (viewB)
    child = kViewpointChildB;
  else if (viewC)
    child = kViewpointChildC;
  // With no flag set the camera still looks at the target but does not move toward a viewpoint.
  if (child < 0) return;
  const engine::Transform& viewpoint = anchorRig->transform().GetChild(0).GetChild(child);
  // A viewpoint 8 units away is 6 away after this step and, if it stays put, 4.5 after the next.
  transform().set_position(Vector3::Lerp(transform().position(), viewpoint.position(), kEasingShare));
  // The blend starts from the rotation LookAt has just set, not from last frame's result.
  transform().set_rotation(
      engine::Quaternion::Slerp(transform().rotation(), viewpoint.rotation(), kEasingShare));
}

}  // namespace tasks
