#pragma once
// PetRouteMoverAlt: the training course's second mover, on the course parent (CourseParentName).
// It does not move the dog: each frame it plays the animation that the current hurdle's command
// (CourseCommandKey, written by the course trigger) asks for, once per arming of the step flags,
// which the course trigger re-arms when the dog leaves a hurdle's command trigger. It shows the
// result the course trigger counts. Its statics carry the course's state to the trigger and to
// the controller (routeDone and stepCount, declared with the controller's shared flags).
//
// Start shows the countdown on its own label; the route mover counts down on the controller's from
// the same start, so the two labels show the same count. 2 s later the course extras appear and
// the dog's collider and rigid body go until EnablePetCollider (by name) brings the collider back.
// A training run again in the same scene brings the course back on: it starts afresh, with
// nothing counted and nothing done.

#include <array>
#include <string>

#include "game/common/shared_state.h"
#include "platform/animation/animator.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace tasks {

class PetRouteMoverAlt : public engine::Script, public game::PetRouteMoverAltStatics {
 public:
  ENGINE_COMPONENT(PetRouteMoverAlt)

  engine::Ref<engine::GameObject> pet;
  std::string countdownText;
  float countdown = 4.5f;
  engine::Ref<engine::Text> countdownLabel;
  engine::Ref<engine::GameObject> mainController;
  engine::Ref<engine::GameObject> courseExtras;
  engine::Ref<engine::GameObject> resultPanel;  // children 0, 1: texts; an Animator
  engine::Ref<engine::GameObject> petHolder;    // child 0 is the dog
  std::string petName;
  float crossFadeTime = 0.01f;

  enum StepFlag { kWalk, kRun, kJump, kTrot };
  static inline std::string lastTriggerName;
  // One-shot guards of the walk, run, jump and trot changes.
  static inline std::array<bool, 4> stepFlags = {true, true, true, true};

  static void ArmStepFlags() { stepFlags = {true, true, true, true}; }
  static void ResetStatics();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  engine::Coroutine BeginRoute();
  // Plays the change the course command asks for (any mode).
  void ApplyCourseCommand();
  void PlayWalk();
  void PlayRun();
  void PlayJump();
  void PlayTrot();
  void PlayAnimation();
  void ShowResult();
  void DecreaseEnergy();
  void EnablePetCollider();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  [[nodiscard]] engine::Animator& PetAnimator() const;
};

}  // namespace tasks
