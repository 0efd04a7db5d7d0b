#pragma once
// A small scene for the task script tests: the controller's object with only the fields the task
// scripts address (the object stays inactive, so the controller's own start-up never runs; an
// active stand-in of the same name answers name look-ups), a dog under PetHolderName, and helpers
// to read the scene back.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/common/task_names.h"
#include "tasks/course/training_course_trigger.h"
#include "tasks/routes/pet_route_mover_alt.h"
#include "tasks/walk/pet_joystick_animator.h"

namespace tasks::testing {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

inline const std::string kDog = "Puppy";

inline void ResetTaskStatics() {
  game::ResetSharedState();
  game::MainGameController::ResetStatics();
  game::RewardedAdManager::ResetStatics();
  PetRouteMoverAlt::ResetStatics();
  TrainingCourseTrigger::ResetStatics();
  ClampedSmoothFollow::ResetStatics();
  PetJoystickAnimator::stickActive = false;
}

class TaskRig : public ::testing::Test {
 protected:
  TaskRig() { ResetTaskStatics(); }
  ~TaskRig() override { ResetTaskStatics(); }

  GameObject& Node(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& object = world.Create(name, parent);
    if (!active) object.SetActive(false);
    return object;
  }
  GameObject& Bools(const std::string& name, std::initializer_list<std::string_view> bools,
                    GameObject* parent = nullptr) {
    GameObject& object = Node(name, parent);
    auto& animator = object.AddComponent<engine::Animator>();
    for (std::string_view b : bools)
      animator.AddParameter(std::string(b), engine::AnimatorParameterType::Bool);
    return object;
  }
  GameObject& Label(const std::string& name, GameObject* parent = nullptr) {
    GameObject& object = Node(name, parent);
    object.AddComponent<engine::Text>();
    return object;
  }

  // The controller with the fields the task scripts use.
  game::MainGameController& BuildController() {
    GameObject& object = Node(std::string(game::MainControllerObjectName), nullptr, false);
    Node("ControllerChild0", &object);
    c = &object.AddComponent<game::MainGameController>();
    c->taskTimerText = Label("TaskTimer").GetComponent<engine::Text>();
    GameObject& energy = Node("EnergyFill");
    energy.AddComponent<engine::Image>().set_fillAmount(1.0f);
    c->energyFill = energy;
    c->taskDonePanel = Node("TaskDonePanel", nullptr, false);
    GameObject& tracked = Node("TrackedObject");
    tracked.AddComponent<engine::Animation>().AddClip(std::string(TrackAnimationName), 1.0f, true);
    c->trackingObject = tracked;
    // The stand-in that name look-ups of the controller's object find.
    Node("ControllerStandIn0", &Node(std::string(game::MainControllerObjectName)));
    return *c;
  }

  // A dog under PetHolderName at `at`, with the states and children the route scripts address.
  GameObject& BuildDog(const engine::Vector3& at = {}) {
    GameObject& holder = Node(std::string(PetHolderName));
    GameObject& dog = Node(kDog, &holder);
    dog.transform().set_position(at);
    auto& animator = dog.AddComponent<engine::Animator>();
    for (std::string_view suffix : {game::IdleStateSuffix, game::MoveStateSuffix, RunStateSuffix,
                                    TrotStateSuffix, JumpName, FinishStateSuffix, BackStateSuffix})
      animator.AddState(kDog + std::string(suffix), 1.0f, true);
    animator.AddParameter(std::string(SpeedParam), engine::AnimatorParameterType::Float);
    for (int i = 0; i < 9; ++i) Node("Part" + std::to_string(i), &dog);
    GameObject& props = Node("FinishProps", &dog, false);
    Bools("Cheer", {game::TaskBoolA}, &props);
    Node("Rosette", &props);
    Node("Shadow", &dog);
    GameObject& extras = Node("Extras", &dog, false);
    Node("Vest", &extras);
    Node("Flag", &extras);
    return dog;
  }

  // A result panel: two texts and the TaskBoolB animator.
  GameObject& BuildResultPanel(const std::string& name) {
    GameObject& panel = Bools(name, {game::TaskBoolB});
    Label(name + "Line0", &panel);
    Label(name + "Line1", &panel);
    return panel;
  }

  static GameObject& ChildOf(const GameObject& object, int index) {
    return object.transform().GetChild(index).gameObject();
  }
  static std::string TextOf(const GameObject& object) { return object.GetComponent<engine::Text>()->text; }
  static engine::Animator& AnimatorOf(const GameObject& object) {
    return *object.GetComponent<engine::Animator>();
  }
  // The controller's energy fill.
  float Fill() const { return c->energyFill->GetComponent<engine::Image>()->fillAmount(); }

  engine::testing::HeadlessWorld world;
  game::MainGameController* c = nullptr;
};

}  // namespace tasks::testing
