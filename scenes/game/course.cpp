// Game scene: the training course. The route mover walks the training dog over the route's 32
// waypoints (children of the controller's training waypoints root); under the hurdles root stand
// the dog's holder with its spawner, the course parent with the second mover (the spawned hurdles
// become its children 0 to 9), the hurdle spawner with its 11 spawn points, the finish look
// target and the checkpoint sound. In the in-game interface: the second mover's countdown label
// (the route mover counts down on the controller's), and the course's extras, which the second
// mover shows 2 s into the course and the training's end hides: the command buttons (the route's
// indicators) and the two result panels. The route's end shows the task-done panel, child 0 of
// the controller's object, which closing the route's summary hides again.
//
// Each training brings the roots back on, and with them a fresh course: a new dog of the
// selected pet, new hurdles, nothing counted.
//
// Course layout (units, along +z from the roots): hurdle k (0..9) repeats every 16 units. Its run
// waypoint 3k+1 stands at z = 16k, its hurdle waypoint 3k+2 six units on, its walk waypoint 3k+3
// beside that, 4 units to the right. The hurdle's command trigger covers z -5..6.5 of its stretch
// (the approach to the run waypoint and the hurdle way, both paths): the dog meets it about 1.2 s
// before the command must be in (2 units before the run waypoint), so the command buttons show
// which command the hurdle asks while there is still time to give it. It begins past the previous
// hurdle's checkpoint, a narrow strip at 8..8.5 on the hurdle way only (so only a hurdle taken
// counts), and past the end of the previous command trigger. The dog starts 8 units before hurdle
// 0, out of its trigger. The finish line crosses at z 155.25, before the route's end waypoint 31.

#include <array>
#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "platform/object/prefab.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "scenes/game/interface_animators.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/collectibles/pet_spawners.h"
#include "tasks/common/task_names.h"
#include "tasks/course/training_course_trigger.h"
#include "tasks/course/training_hurdle_spawner.h"
#include "tasks/routes/pet_route_mover.h"
#include "tasks/routes/pet_route_mover_alt.h"
#include "tasks/walk/pet_joystick_animator.h"

namespace scenes::game_scene {

using engine::Prefab;
using engine::Vector3;

namespace {

constexpr float kStretch = 16.0f;          // one hurdle's length of the course
constexpr float kHurdleWayAt = 6.0f;       // the hurdle waypoint, from the run waypoint
constexpr float kWalkWayAside = 4.0f;      // the walk waypoint's offset to the right
constexpr float kRouteEndAt = 160.0f;      // waypoint 31
constexpr float kLastWaypointAt = 164.0f;  // waypoint 32
constexpr Vector3 kDogStart{0, 0, -8};
constexpr Vector3 kFinishSpawn{-2, 0, 153.25f};  // plus the spawner's finish offset (2, 0, 2)
constexpr Vector3 kFinishLookAt{0, 1, 170};
constexpr Vector3 kCommandTriggerCenter{0, 1, 0.75f};
constexpr Vector3 kCommandTriggerSize{12, 2, 11.5f};
constexpr Vector3 kCheckpointCenter{0, 1, 8.25f};
constexpr Vector3 kCheckpointSize{1, 2, 0.5f};
constexpr Vector3 kFinishSize{12, 2, 0.5f};
constexpr Vector3 kDogBodyCenter{0, 0.5f, 0};
constexpr Vector3 kDogBodySize{1, 1, 1.4f};
constexpr float kCheckpointSoundSeconds = 0.5f;
// The command buttons' row on the screen (pixels): its middle, and from one button to the next.
// Each is drawn with its image, so none may cover another's middle.
constexpr Vector3 kCommandRowAt{512, 200, 0};
constexpr float kCommandSpacing = 120.0f;

// The training dogs, one per breed in the controller's prefab order (a dog's PetCounterKeyPrefix
// value indexes both lists).
constexpr std::array<std::string_view, 3> kBreeds = {"Puppy", "Kitten", "Bunny"};
struct DogState {
  std::string_view suffix;
  float seconds;
  bool loop;
};
constexpr std::array<DogState, 7> kDogStates = {{
    {game::IdleStateSuffix, 2.0f, true},
    {game::MoveStateSuffix, 1.0f, true},
    {tasks::RunStateSuffix, 0.6f, true},
    {tasks::TrotStateSuffix, 0.8f, true},
    {tasks::JumpName, 1.0f, false},
    {tasks::FinishStateSuffix, 2.0f, false},
    {tasks::BackStateSuffix, 1.0f, true},
}};
// The dog's children: 0..8 body parts, 9 the finish props, 10 its shadow, 11 the course extras.
constexpr int kDogParts = 9;

// The command tag of each hurdle kind (prefabs 0 to 2).
constexpr std::array<std::string_view, 3> kHurdleTags = {game::MoveStateSuffix, tasks::JumpName,
                                                         tasks::TrotCommandTag};

Vector3 WaypointAt(int number) {
  if (number == tasks::PetRouteMover::kLastWaypoint) return {0, 0, kLastWaypointAt};
  if (number == tasks::PetRouteMover::kRouteEnd) return {0, 0, kRouteEndAt};
  const int k = (number - 1) / 3;
  const float z = kStretch * static_cast<float>(k);
  switch ((number - 1) % 3) {
    case 0: return {0, 0, z};
    case 1: return {0, 0, z + kHurdleWayAt};
    default: return {kWalkWayAside, 0, z + kHurdleWayAt};
  }
}

engine::BoxCollider& AddBox(GameObject& object, const Vector3& center, const Vector3& size, bool trigger) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.center = center;
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

// Trigger volumes carry a kinematic body, so they meet the dog once its own body is gone.
void AddStillBody(GameObject& object) {
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
}

GameObject& BuildHurdle(int kind) {
  GameObject& hurdle = GameObject::Create("Hurdle");
  hurdle.tag = std::string(kHurdleTags[static_cast<std::size_t>(kind)]);
  AddBox(hurdle, kCommandTriggerCenter, kCommandTriggerSize, true);
  AddStillBody(hurdle);
  Node("Bar", &hurdle, {0, 0, kHurdleWayAt});
  Node("PassedPart", &hurdle, {0, 0.5f, kHurdleWayAt});
  GameObject& checkpoint = Node("CheckpointVolume", &hurdle);
  checkpoint.tag = std::string(tasks::CheckpointTag);
  AddBox(checkpoint, kCheckpointCenter, kCheckpointSize, true);
  return hurdle;
}

GameObject& BuildFinishLine() {
  GameObject& finish = GameObject::Create(std::string(tasks::FinishLineName));
  finish.tag = std::string(tasks::FinishTag);
  AddBox(finish, {0, 1, 0}, kFinishSize, true);
  AddStillBody(finish);
  Node("Banner", &finish, {0, 3, 0});
  Node("Posts", &finish);
  Node("Confetti", &finish, {0, 3, 0}, false);
  return finish;
}

Prefab MarkerPrefab() {
  return Prefab{"CheckpointMarker", []() -> GameObject& { return GameObject::Create("CheckpointMarker"); }};
}

GameObject& BuildTrainingDog(const std::string& breed) {
  GameObject& dog = GameObject::Create(breed);
  auto& animator = dog.AddComponent<engine::Animator>();
  for (const DogState& state : kDogStates)
    animator.AddState(breed + std::string(state.suffix), state.seconds, state.loop);
  animator.AddParameter(std::string(game::SpeedParam), engine::AnimatorParameterType::Float);
  AddBox(dog, kDogBodyCenter, kDogBodySize, false);
  auto& body = dog.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  Children(dog, "Part", kDogParts);
  GameObject& props = Node("FinishProps", &dog, {0, 1.5f, 0}, false);
  AddAnimator(Node("Cheer", &props), {game::TaskBoolA});
  Node("Rosette", &props);
  Node("Shadow", &dog);
  GameObject& extras = Node("CourseExtras", &dog, {}, false);
  Node("Vest", &extras);
  GameObject& flag = Node("CourseFlag", &extras);
  flag.AddComponent<tasks::TaskFlag>();
  dog.AddComponent<game::PetToggledBehaviour>();
  dog.AddComponent<tasks::EmptyTaskBehaviour>().set_enabled(false);
  dog.AddComponent<tasks::TrainingCourseTrigger>().markerPrefab = MarkerPrefab();
  dog.AddComponent<tasks::PetJoystickAnimator>().target = flag;
  return dog;
}

void BuildRoute(tasks::PetRouteMover& mover, GameObject& root) {
  mover.waypoints = engine::Array<engine::Ref<GameObject>>(tasks::PetRouteMover::kLastWaypoint);
  for (int n = 1; n <= tasks::PetRouteMover::kLastWaypoint; ++n)
    mover.waypoints[n - 1] = Node("RouteWaypoint" + std::to_string(n), &root, WaypointAt(n));
}

tasks::TrainingHurdleSpawner& BuildHurdleSpawner(GameObject& root, GameObject& courseParent) {
  GameObject& object = Node(std::string(tasks::HurdleSpawnerName), &root);
  auto& spawner = object.AddComponent<tasks::TrainingHurdleSpawner>();
  spawner.hurdlePrefabs = engine::Array<Prefab>(tasks::TrainingHurdleSpawner::kHurdleKinds + 1);
  for (int kind = 0; kind < tasks::TrainingHurdleSpawner::kHurdleKinds; ++kind)
    spawner.hurdlePrefabs[kind] = Prefab{"Hurdle", [kind]() -> GameObject& { return BuildHurdle(kind); }};
  spawner.hurdlePrefabs[tasks::TrainingHurdleSpawner::kFinishPrefab] =
      Prefab{std::string(tasks::FinishLineName), []() -> GameObject& { return BuildFinishLine(); }};
  const int points = tasks::TrainingHurdleSpawner::kHurdles + 1;
  spawner.spawnPoints = engine::Array<engine::Ref<GameObject>>(points);
  for (int i = 0; i < tasks::TrainingHurdleSpawner::kHurdles; ++i)
    spawner.spawnPoints[i] =
        Node("HurdleSpot" + std::to_string(i), &object, {0, 0, kStretch * static_cast<float>(i)});
  spawner.spawnPoints[points - 1] = Node("FinishSpot", &object, kFinishSpawn);
  spawner.courseParent = courseParent;
  return spawner;
}

// On the command buttons: when they show, as the walk begins, the course dog gets its collider
// back (its course mover took it 2 s into the course), so the hurdles' triggers and the finish
// line sense the dog whether or not the player gives a command.
class CourseSensing final : public engine::Script {
 public:
  ENGINE_COMPONENT(CourseSensing)

  engine::Ref<tasks::PetRouteMoverAlt> course;

  void OnEnable() override { course->EnablePetCollider(); }
};

GameObject& Named(const GameObject& parent, std::string_view name) {
  return parent.transform().Find(name)->gameObject();
}

// Gives a result panel its two text lines as children 0 and 1, named `prefix` 0 and 1.
GameObject& ResultTexts(GameObject& panel, const std::string& prefix) {
  for (int i = 0; i < 2; ++i) {
    GameObject& line = Node(prefix + std::to_string(i), &panel);
    AddText(line);
    line.transform().SetSiblingIndex(i);
  }
  return panel;
}

}  // namespace

void BuildCourse(game::MainGameController& c) {
  GameObject& ui = *c.gameUi;
  GameObject& hurdlesRoot = *c.trainingHurdlesRoot;

  // The dog first: its holder's spawner starts before the movers look for it.
  GameObject& holder = Node(std::string(tasks::PetHolderName), &hurdlesRoot, kDogStart);
  auto& dogSpawner = holder.AddComponent<tasks::TrainingPetSpawner>();
  dogSpawner.petPrefabs = engine::Array<Prefab>(static_cast<int>(kBreeds.size()));
  for (int i = 0; i < dogSpawner.petPrefabs.Length(); ++i) {
    const std::string breed(kBreeds[static_cast<std::size_t>(i)]);
    dogSpawner.petPrefabs[i] = Prefab{breed, [breed]() -> GameObject& { return BuildTrainingDog(breed); }};
  }
  dogSpawner.parent = holder;

  GameObject& extras = Node(std::string(game::TrainingExtraObjectName), &ui, {}, false);

  // The course result is the controller's route result panel (its close button stays last): hidden
  // until a course ends, it slides in and out on its bool. The route's own summary closes with its
  // mover.
  GameObject& courseResult = ResultTexts(Named(ui, game::RouteResultObjectName), "CourseResultLine");
  courseResult.transform().SetParent(&extras.transform(), false);
  AddSlide(courseResult, game::TaskBoolB, false);
  courseResult.SetActive(false);
  GameObject& summary = ResultTexts(Node("RouteSummary", &extras, {}, false), "RouteSummaryLine");
  AddAnimator(summary, {game::TaskBoolB});

  GameObject& courseParent = Node(std::string(tasks::CourseParentName), &hurdlesRoot);
  auto& alt = courseParent.AddComponent<tasks::PetRouteMoverAlt>();
  alt.mainController = c.gameObject();
  alt.countdownLabel = AddText(Node("CourseCountdown", &ui, {}, false));
  alt.courseExtras = extras;
  alt.resultPanel = courseResult;
  alt.petHolder = holder;
  BuildHurdleSpawner(hurdlesRoot, courseParent);
  Node(std::string(tasks::FinishLookTargetName), &hurdlesRoot, kFinishLookAt);
  AddSound(Node(std::string(tasks::CheckpointSoundName), &hurdlesRoot), "checkpoint",
           kCheckpointSoundSeconds);

  GameObject& route = *c.trainingWaypointsRoot;
  auto& mover = route.AddComponent<tasks::PetRouteMover>();
  BuildRoute(mover, route);
  mover.mainController = c.gameObject();
  mover.resultPanel = summary;
  AddButton(Node("RouteSummaryClose", &summary), mover, "CloseResult");

  // The command buttons, which are also the route's indicators: 1 jump (command 2), 2 walk
  // (command 1), 3 trot (command 3), side by side. Blue until a hurdle asks for one: its button
  // turns white. They show when the walk begins, and then the dog gets its collider back.
  GameObject& commands = Node("CommandButtons", &extras, kCommandRowAt, false);
  Node("CommandFrame", &commands);
  float offset = -kCommandSpacing;
  const std::array<std::pair<std::string_view, std::string_view>, 3> buttons = {{
      {"JumpCommand", "MarkTrainingStartedA"},
      {"WalkCommand", "MarkUiRequestC"},
      {"TrotCommand", "MarkTrainingStartedB"},
  }};
  for (const auto& [name, method] : buttons) {
    GameObject& button = Node(std::string(name), &commands, {offset, 0, 0});
    offset += kCommandSpacing;
    AddImage(button).color = engine::Color::blue;
    AddButton(button, c, method);
  }
  commands.AddComponent<CourseSensing>().course = alt;
  mover.commandIndicators = commands;

  // The route's end shows the task-done panel; closing the route's summary hides the controller
  // object's child 0, which is this panel.
  GameObject& taskDone = Node("TaskDonePanel", &c.gameObject(), {}, false);
  taskDone.transform().SetSiblingIndex(0);
  c.taskDonePanel = taskDone;
}

}  // namespace scenes::game_scene
