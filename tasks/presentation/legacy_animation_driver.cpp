/*
 * Moves the object from waypoint to waypoint with legacy animation clips while the stored driver
 * setting is 1. Update looks for state among the served states, and Serve turns and moves the
 * object toward the matching waypoint. Once it is near, Serve draws the next state, which is 12 or
 * higher, so a draw never returns to state 1.
 */
#include "tasks/presentation/legacy_animation_driver.h"

#include <array>
#include <string>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/animation/animation.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"
#include "tasks/presentation/presentation_names.h"

namespace tasks {

using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kSelectedSlotState = 1;
constexpr std::array<int, 7> kServedStates{1, 12, 13, 14, 15, 16, 17};
constexpr int kFirstWaypointState = 12;
constexpr int kWidestDrawFrom = 16;

}  // namespace

int LegacyAnimationDriver::DrawNextState(int from) {
  // 17 can be drawn only from 16; the range's upper bound is exclusive, hence the + 1 below.
  const int last = from == kWidestDrawFrom ? 17 : 16;
  return engine::Random::Range(kFirstWaypointState, last + 1);
}

void LegacyAnimationDriver::Update() {
  if (game::StoredInt(game::AnimationDriverReader) != 1) return;
  // A state drawn during this pass is served in the same frame when it stands later in the list,
  // as when 12 draws 14.
  for (const int served : kServedStates)
    if (state == static_cast<float>(served)) Serve(served);
}

void LegacyAnimationDriver::Serve(int served) {
  // State 12 uses waypoints[11] and state 17 waypoints[16]; state 1 takes the selected pet's slot.
  const int index = served == kSelectedSlotState ? PlayerPrefs::GetInt(game::SelectedPetKey) : served - 1;
  const engine::Transform& waypoint = waypoints[index]->transform();
  engine::Transform& self = transform();
  const Vector3 toWaypoint = waypoint.position() - self.position();
  const float d = toWaypoint.magnitude();
  if (d > kArrivalDistance) {
    engine::Animation& animation = game::Require<engine::Animation>(gameObject(), "Animation");
    const std::string clip(served == 15 || served == 17 ? DriverClipB : DriverClipA);
    animation[clip].speed = 1.0f;
    animation.Play(clip);
    const float dt = engine::Time::deltaTime();
    self.set_rotation(
        Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(toWaypoint), turnSpeed * dt));
    self.set_position(self.position() + self.forward() * moveSpeed * dt);
  }
  if (d < kArrivalDistance) state = static_cast<float>(DrawNextState(served));
}

}  // namespace tasks
