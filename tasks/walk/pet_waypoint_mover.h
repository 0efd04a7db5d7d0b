#pragma once
// PetWaypointMover: the dog's short walk over five waypoints, steered by the process-wide
// WaypointState: outbound (followSecond) 1 to 5, inbound 5 to 1; no walk while the index is 0 or
// less. The dog turns toward the waypoint and moves along its own forward axis; at the walk's end
// waypoint it stands (WalkBlendParam 0, PoseParam 76, every frame it stands there).

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace tasks {

class PetWaypointMover : public engine::Script {
 public:
  ENGINE_COMPONENT(PetWaypointMover)

  static constexpr int kWalkEnd = 5;
  static constexpr int kStandingPose = 76;

  engine::Array<engine::Ref<engine::GameObject>> waypoints;  // waypoint i is element i - 1
  float moveSpeed = 4.0f;                                    // units per second
  float turnRate = 2.5f;                                     // per second
  engine::Ref<engine::GameObject> pet;                       // carries an Animator

  void LateUpdate() override;
  // One frame of the walk toward waypoint `index`; the new waypoint number.
  int StepAlongWalk(int index);
  // The dog goes back to the start of the current direction's walk: waypoint 1 when outbound,
  // else waypoint 5.
  void PlaceAtRouteEnd();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void Stand();
};

}  // namespace tasks
