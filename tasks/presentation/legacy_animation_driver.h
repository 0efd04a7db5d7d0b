#pragma once
// LegacyAnimationDriver: walks a dog animated by the legacy animation component from waypoint to
// waypoint while AnimationDriverKey reads 1. Its state selects the waypoint: state 1 the
// waypoint of the selected slot (SelectedPetKey), states 12 to 17 waypoint state - 1. Farther
// than 1 unit away the dog plays its clip (DriverClipB toward 15 and 17, DriverClipA otherwise),
// turns toward the waypoint and walks along its forward axis; within 1 unit it draws its next
// state. States are served in the order 1, 12, ..., 17 within one frame, so a higher state drawn
// on arrival is served in the same frame.
//
// Draws are whole states that select a waypoint: 12 to 16 from states 1, 12 to 15 and 17, and
// 12 to 17 from state 16, each equally likely.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace tasks {

class LegacyAnimationDriver : public engine::Script {
 public:
  ENGINE_COMPONENT(LegacyAnimationDriver)

  static constexpr float kArrivalDistance = 1.0f;

  engine::List<engine::Ref<engine::GameObject>> waypoints;  // at least 17
  float state = 1.0f;
  float turnSpeed = 1.0f;
  float moveSpeed = 2.0f;

  // The state drawn on arrival from `from`.
  [[nodiscard]] static int DrawNextState(int from);

  void Update() override;

 private:
  void Serve(int served);
};

}  // namespace tasks
