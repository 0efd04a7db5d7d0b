#pragma once
// CountdownTask: the tracking task. A countdown on the controller's countdown label, then four
// stages: while the player points at the scene (one touch, or the left mouse button held, with the
// pointer's ray hitting something) in tracking mode, the controller's tracking object is measured
// against the current stage's waypoint. Within 1 unit the stage advances (checked again next
// frame); stages 1 to 3 fail when it strays 12 to 15 units away (stage 6, the energy bar drops by
// 0.25 on screen only); stage 4 succeeds within 1.5 units (success object shown, energy lowered
// and saved, stage 0). While nobody points, the tracking object plays its clip.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace tasks {

class CountdownTask : public engine::Script {
 public:
  ENGINE_COMPONENT(CountdownTask)

  static constexpr float kFailedStage = 6.0f;

  engine::Ref<engine::GameObject> mainController;
  engine::Array<engine::Ref<engine::GameObject>> waypoints;  // the four stage waypoints
  engine::Ref<engine::GameObject> successObject;
  engine::Ref<engine::GameObject> stageObject;
  float stage = 0.0f;  // 0 idle, 1..4 heading for waypoint `stage`, 6 failed
  float countdown = 4.0f;

  void Start() override;
  void Update() override;
  engine::Coroutine BeginTracking();
  void DecreaseEnergy();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void PlayTrackClip() const;
};

// WaypointFollower: walks its object round four waypoints once begun; at the fourth it vanishes,
// goes back to the first and shows again 1 s later.
class WaypointFollower : public engine::Script {
 public:
  ENGINE_COMPONENT(WaypointFollower)

  engine::Array<engine::Ref<engine::GameObject>> waypoints;
  float moveSpeed = 4.0f;
  float turnRate = 2.5f;
  float stage = 0.0f;  // 0 idle, 1..4 heading for waypoint `stage`

  void Update() override { StepRoute(); }
  void StepRoute();
  void Begin() { stage = 1.0f; }
  void ShowRenderer();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// ChildFollower: keeps its object at the offset from the training dog (child 0 of PetHolderName)
// it had on its first frame, easing toward it by speed x frame time per frame.
class ChildFollower : public engine::Script {
 public:
  ENGINE_COMPONENT(ChildFollower)

  engine::Ref<engine::Transform> target;
  float speed = 5.0f;
  engine::Vector3 offset{};

  void Update() override;

 private:
  bool offsetTaken_ = false;
};

}  // namespace tasks
