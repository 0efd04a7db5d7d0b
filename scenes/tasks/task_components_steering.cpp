// The steered dog of the task components scene. The dog (child 0 of the holder the shadow looks
// for) stands on the floor below and left of the main view's centre; the joystick moves it by
// translation, x sideways and y forward, at kStickSpeed units per second at full stick. The gate
// stands kGateAhead units in front of the dog's start, so a push up walks the dog into it.
//
// The running figure is a child of the dog, so it moves with it; the resting figure is an object
// of its own that the figure swap puts where the dog stopped. The dog itself is never hidden: its
// joystick animator, which tells the swap that the stick moves, hears the stick only while it is
// enabled.

#include "scenes/tasks/task_components_steering.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "platform/animation/animator.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/state_reporter.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/common/task_names.h"
#include "tasks/small/task_scene_behaviours.h"
#include "tasks/tracking/countdown_task.h"
#include "tasks/walk/pet_joystick_animator.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using kit::Node;

constexpr Vector3 kDogStart{-3.0f, -1.5f, 3.0f};
constexpr Vector3 kRunningFigureAt{0.0f, 0.5f, 0.0f};  // on the dog
constexpr Vector3 kShadowOffset{0.0f, -0.5f, -1.0f};
constexpr float kGateAhead = 1.5f;
constexpr Vector3 kGateSize{2.0f, 2.0f, 0.5f};
constexpr float kStickSpeed = 2.0f;
constexpr float kStateSeconds = 1.0f;

constexpr std::array kDogStates{tasks::IdleStateSuffix, tasks::MoveStateSuffix, tasks::RunStateSuffix,
                                tasks::BackStateSuffix};

GameObject& Shape(std::string name, const Vector3& position, GameObject* parent = nullptr) {
  GameObject& object = Node(std::move(name), parent, position);
  object.AddComponent<engine::MeshRenderer>();
  return object;
}

GameObject& BuildDog() {
  GameObject& holder = Node(std::string(tasks::PetHolderName), nullptr, kDogStart);
  GameObject& dog = Node(std::string(SteeredDogName), &holder);
  dog.tag = std::string(tasks::PlayerTag);  // for the gate
  auto& animator = dog.AddComponent<engine::Animator>();
  for (const std::string_view suffix : kDogStates)
    animator.AddState(std::string(SteeredDogName) + std::string(suffix), kStateSeconds, true);
  animator.AddParameter(std::string(tasks::SpeedParam), engine::AnimatorParameterType::Float);
  dog.AddComponent<engine::BoxCollider>();
  auto& body = dog.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  GameObject& flag = Node("DogFlag", &dog);
  flag.AddComponent<tasks::TaskFlag>();
  dog.AddComponent<tasks::PetJoystickAnimator>().target = flag;
  return dog;
}

void BuildStick(GameObject& dog) {
  Node("Gestures").AddComponent<input::TouchGestureEngine>();
  auto& stick = Node(std::string(input::MoveJoystickName)).AddComponent<input::VirtualJoystick>();
  stick.isActivated = true;
  stick.set_Interaction(input::JoystickInteraction::DirectActionAndEvents);
  stick.speed = engine::Vector2(kStickSpeed, kStickSpeed);
  const Ref<engine::Transform> moved(&dog.transform());
  stick.set_XTarget(moved);
  stick.set_XAction(input::AxisAction::TranslateWorld);
  stick.xActionAxis = input::ActionAxis::X;
  stick.set_YTarget(moved);
  stick.set_YAction(input::AxisAction::TranslateWorld);
  stick.yActionAxis = input::ActionAxis::Z;
}

GameObject& BuildFigureSwap(GameObject& dog) {
  Shape(std::string(tasks::SwapTargetName), kRunningFigureAt, &dog);
  GameObject& resting = Shape(std::string(RestingDogName), kDogStart);
  Node("FigureSwap").AddComponent<tasks::ObjectFinderTeleport>().idleProxy = resting;
  return resting;
}

void BuildGate() {
  GameObject& gate = Node(std::string(DogGateName), nullptr, kDogStart + Vector3{0.0f, 0.0f, kGateAhead});
  auto& box = gate.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = kGateSize;
  gate.AddComponent<tasks::TagFlagTrigger>();
}

void BuildReport(GameObject& dog, GameObject& resting, GameObject& shadow) {
  auto& report = Node("SteeringReport").AddComponent<StateReporter>();
  report.Watch(std::string(SteeredDogName), [dog = Ref<GameObject>(&dog)] {
    const auto& animator = *dog->GetComponent<engine::Animator>();
    return fmt::format("{}, speed {:.1f}, at {}", animator.currentStateName(),
                       animator.GetFloat(tasks::SpeedParam), dog->transform().position().ToString());
  });
  report.Watch(std::string(RestingDogName), [resting = Ref<GameObject>(&resting)] {
    return resting->activeSelf() ? "shown at " + resting->transform().position().ToString()
                                 : std::string("hidden, the running figure shows");
  });
  report.Watch(std::string(DogShadowName), [dog = Ref<GameObject>(&dog), shadow = Ref<GameObject>(&shadow)] {
    return (shadow->transform().position() - dog->transform().position()).ToString() + " from the dog";
  });
}

}  // namespace

void BuildSteeredDog() {
  GameObject& dog = BuildDog();
  BuildStick(dog);
  GameObject& resting = BuildFigureSwap(dog);
  GameObject& shadow = Shape(std::string(DogShadowName), kDogStart + kShadowOffset);
  shadow.AddComponent<tasks::ChildFollower>();
  BuildGate();
  BuildReport(dog, resting, shadow);
}

}  // namespace scenes
