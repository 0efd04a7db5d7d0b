#pragma once
// PetRouteMover: walks the training dog (child 0 of PetHolderName) over the 32 waypoints of the
// course, numbered from 1 in triples: run waypoints 3k+1 (and 32), hurdle waypoints 3k+2 (up to
// 29), walk waypoints 3k. After a run waypoint the dog goes around the hurdle (the walk waypoint)
// unless the player gave the hurdle's command in time (within 2 units of the run waypoint): then it
// takes the hurdle waypoint with the command's animation. The dog steers by turning toward the
// target and moving along its own forward axis.
//
// Only while TrainingModeKey reads 1. Start shows the countdown; the walk begins 3.5 s later, with
// the command indicators shown, all blue until a hurdle's command turns its indicator white. At
// waypoint 31 (or 32) the route ends once: finish animation and props, the task-done panel, and
// ShowResult 2 s later with the hurdles the dog took. CloseResult (a button) ends the route and
// re-arms the end. A training run again in the same scene brings the route back on: it starts
// afresh, as at its first start.

#include <string>

#include "platform/animation/animator.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace tasks {

class PetRouteMover : public engine::Script {
 public:
  ENGINE_COMPONENT(PetRouteMover)

  static constexpr int kRouteEnd = 31;
  static constexpr int kLastWaypoint = 32;

  engine::Array<engine::Ref<engine::GameObject>> waypoints;  // waypoint i is element i - 1
  engine::Ref<engine::Transform> pet;
  std::string countdownText;
  int waypointIndex = 0;  // 0: not walking
  float runSpeed = 3.0f;  // units per second
  float walkSpeed = 1.0f;
  float turnRate = 2.5f;  // per second
  float countdown = 4.5f;
  engine::Ref<engine::GameObject> mainController;
  engine::Ref<engine::GameObject> commandIndicators;  // children 1, 2, 3: the indicator images
  engine::Ref<engine::GameObject> resultPanel;        // children 0, 1: texts; an Animator
  std::string petName;
  float crossFadeTime = 0.25f;
  bool walkArmed = true;
  bool runArmed = true;
  bool jumpArmed = true;
  bool trotArmed = true;
  // The route end runs once per route (armed by Start and CloseResult).
  bool routeEndArmed = true;

  // The hurdles the dog took on this route (hurdle waypoints reached): the result shows it.
  static inline int resultCount = 0;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  engine::Coroutine BeginRoute();
  // One frame of the walk toward waypoint `index`; the new waypoint number.
  int StepAlongRoute(int index);

  void PlayRun();
  void PlayWalk();
  void PlayTrot();
  void PlayJump();
  void PlayFinish();

  void ShowResult();
  void CloseResult();
  void DecreaseEnergy();
  void SkipObstacleExit();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  [[nodiscard]] engine::Animator& PetAnimator() const;
  void Steer(const engine::Vector3& target, float speed);
  void FadeIndicators(int command);
  void ResetIndicators();
  void EndRoute();
};

}  // namespace tasks
