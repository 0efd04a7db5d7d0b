#pragma once
// TrainingCourseTrigger: on the training dog, judges the course from its trigger volumes. Each
// course has a dog of its own, so the trigger's start begins a course: no command, no command
// flags given, no markers of an earlier course standing.
//   entering a hurdle's command trigger (training mode only) writes the command it asks for
//     (TrotCommandTag 3, JumpName 2, MoveStateSuffix 1) to CourseCommandKey;
//   leaving it clears the command, re-arms PetRouteMoverAlt's step flags and remembers the hurdle
//     (its object's name is its number);
//   leaving a checkpoint counts the hurdle passed (once per hurdle), clears the training commands,
//     hides the hurdle's passed part, places a marker and plays the checkpoint sound;
//   leaving the finish ends the course: complete with 10 checkpoints (finish animation, routeDone,
//     and 2 s later one interstitial and the result), else the incomplete result at once.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/checked.h"

namespace tasks {

class PetRouteMoverAlt;

class TrainingCourseTrigger : public engine::Script {
 public:
  ENGINE_COMPONENT(TrainingCourseTrigger)

  static constexpr int kCourseSteps = 10;

  int lastHurdle = 0;
  engine::Prefab markerPrefab;
  // The hurdle whose checkpoint was counted last (-1: none this run): a checkpoint left twice, as
  // when the dog turns back, counts once.
  int countedHurdle = -1;

  // Marker k is the (k + 1)-th checkpoint's; the course-end advertisement of this run is shown.
  static inline engine::Array<engine::Ref<engine::GameObject>> markers =
      engine::Array<engine::Ref<engine::GameObject>>(kCourseSteps);
  static inline bool adShown = false;
  static void ResetStatics();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void ShowCourseResult();
  void ClearMarkers();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void LeaveCheckpoint();
  void LeaveCommandTrigger(const engine::GameObject& trigger);
  void LeaveFinish();
};

// The PetRouteMoverAlt on the course parent (CourseParentName).
[[nodiscard]] PetRouteMoverAlt& CourseMover();

}  // namespace tasks
