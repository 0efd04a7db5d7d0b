/*
 * Walks the dog along numbered waypoints, one step per frame, with its place on the route kept in
 * the shared WaypointState. LateUpdate passes the index to StepAlongWalk and stores what comes
 * back, so other code can start, redirect or stop the walk by setting the index.
 */
#include "tasks/walk/pet_waypoint_mover.h"

#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "tasks/common/steering.h"
#include "tasks/common/task_names.h"

namespace tasks {

using game::WaypointState;

namespace {
// A waypoint is reached within 1 unit, 1 included: the dog moves only while farther than that, so
// a dog standing exactly 1 unit off would otherwise neither move nor arrive, and stall for good.
constexpr float kReachedWithin = 1.0f;
constexpr float kWalkingBlend = 3.0f;
}  // namespace

void PetWaypointMover::LateUpdate() {
  if (WaypointState::waypointIndex > 0)
    WaypointState::waypointIndex = StepAlongWalk(WaypointState::waypointIndex);
}

int PetWaypointMover::StepAlongWalk(int index) {
  if (WaypointState::waypointIndex != index) return index;
  // Needs an index from 1 to the number of waypoints.
  const engine::Vector3 target = waypoints[index - 1]->transform().position();
  engine::Transform& body = pet->transform();
  // Measured before the step, so an arrival made by this frame's move is noticed on the next
  // frame.
  const float d = engine::Vector3::Distance(body.position(), target);
  if (d > kReachedWithin) {
    engine::Animator& animator = game::AnimatorOf(*pet);
    animator.SetFloat(WalkBlendParam, kWalkingBlend);
    // Replaces the pose set by Stand, so a dog that sets off again from a walk's end leaves it.
    animator.SetInteger(PoseParam, 0);
    SteerToward(body, target, turnRate, moveSpeed);
  }
  if (d <= kReachedWithin && WaypointState::waypointIndex == index) {
    if (WaypointState::followSecond) {
      // Outbound, 2 gives 3; at 5 the index stays, so the next frame comes here again.
      if (index >= 1 && index < kWalkEnd) return index + 1;
      if (index == kWalkEnd) Stand();
      return index;
    }
    const int v = WaypointState::waypointIndex;
    // Inbound, 3 gives 2, and 1 is the end.
    if (v >= 2 && v <= kWalkEnd) return v - 1;
    if (v == 1) Stand();
    return index;
  }
  return index;
}

void PetWaypointMover::Stand() {
  engine::Animator& animator = game::AnimatorOf(*pet);
  animator.SetFloat(WalkBlendParam, 0.0f);
  animator.SetInteger(PoseParam, kStandingPose);
}

void PetWaypointMover::PlaceAtRouteEnd() {
  // Only the dog is moved; waypointIndex keeps its value.
  const int waypoint = WaypointState::followSecond ? 1 : kWalkEnd;
  pet->transform().set_position(waypoints[waypoint - 1]->transform().position());
}

const engine::MethodTable& PetWaypointMover::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<PetWaypointMover>().Add("PlaceAtRouteEnd", &PetWaypointMover::PlaceAtRouteEnd);
  return table;
}

}  // namespace tasks
