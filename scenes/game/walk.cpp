// Game scene: the walk of the second special area. Its dog stands at waypoint 1 of a five-point
// path; the walk focus sends it out to waypoint 5, the controller's tutorial brings it back.
//
// With no picture to watch, the walk report logs every half second what changed in the walks: the
// selected pet's place or where it walks (its care-item walks, the way home, the guest's arrival,
// a placement on a spot), and the walk's dog.

#include <array>
#include <memory>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "platform/animation/animator.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "scenes/kit/state_reporter.h"
#include "tasks/common/task_names.h"
#include "tasks/walk/pet_waypoint_mover.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

constexpr std::array<Vector3, tasks::PetWaypointMover::kWalkEnd> kWalkPoints = {{
    {-3, 0, -2},
    {-3, 0, 4},
    {0, 0, 7},
    {3, 0, 4},
    {3, 0, -2},
}};

// A pet within this distance of a place is there (the walks' own arrival distance); a spot is
// smaller.
constexpr float kAtPlace = 1.0f;
constexpr float kOnSpot = 0.5f;
constexpr int kHomeChild = 1;        // of a slot set
constexpr int kSpots[] = {3, 4, 5};  // of a slot set
constexpr int kItemAStandChild = 4;  // of care set A
constexpr int kItemBStandChild = 3;  // of care set B
constexpr int kGuestGateChild = 1;   // of the guest root: where it waits on arrival

bool Near(const engine::Transform& walker, const game::Ref<GameObject>& set, int child, float within) {
  return Vector3::Distance(walker.position(), set->transform().GetChild(child).position()) <= within;
}

// Where the selected pet walks to, or where it is.
std::string DescribePet(const game::MainGameController& c, int slot) {
  const engine::Transform& pet = c.pets[slot]->transform();
  const std::string name = engine::PlayerPrefs::GetString(game::PetKey(game::PetNameKeyPrefix, slot));
  // A care-item walk runs from its placement until the pet has eaten; the way home until it is in.
  if (c.routeAWalking)
    return name + (Near(pet, c.slotObjectsA[slot], kItemAStandChild, kAtPlace) ? " is at" : " walks to") +
           " care item A";
  if (c.routeBWalking)
    return name + (Near(pet, c.slotObjectsB[slot], kItemBStandChild, kAtPlace) ? " is at" : " walks to") +
           " care item B";
  if (c.routeCArmed == 1.0f) return name + " walks home";
  // The guest's arrival: in to the gate, where it waits for the tutorial, to the door, then home.
  if (c.guestPetOn && slot == 0) {
    if (c.guestPetState == 1.0f)
      return name +
             (Near(pet, c.guestPetRoot, kGuestGateChild, kAtPlace) ? " waits at the gate" : " walks in");
    if (c.guestPetState == 2.0f) return name + " walks to the door";
    if (c.guestPetState == 3.0f) return name + " walks home";
  }
  if (game::PetAnimator(c.pets[slot]).GetFloat(game::SpeedParam) > 0.0f) return name + " walks";
  if (Near(pet, c.petSlots[slot], kHomeChild, kAtPlace)) return name + " is at home";
  for (int spot : kSpots)
    if (Near(pet, c.petSlots[slot], spot, kOnSpot)) return name + " is on spot " + std::to_string(spot);
  return name + " stands";
}

std::string DescribeWalkDog(const tasks::PetWaypointMover& mover) {
  const int waypoint = game::WaypointState::waypointIndex;
  if (waypoint <= 0) return "waits";
  if (game::AnimatorOf(*mover.pet).GetFloat(tasks::WalkBlendParam) > 0.0f)
    return "walks to waypoint " + std::to_string(waypoint);
  return "stands at waypoint " + std::to_string(waypoint);
}

void BuildWalkReport(game::MainGameController& c, tasks::PetWaypointMover& mover) {
  auto& report = Node("WalkReport").AddComponent<StateReporter>();
  // A special area's selection (10, 11) names no pet: the last pet's line stands.
  report.Watch("pet", [controller = game::Ref<game::MainGameController>(c),
                       last = std::make_shared<std::string>("none")] {
    const int slot = game::StoredInt(game::SelectedPetReader);
    if (slot >= 0 && slot < game::kPetSlots)
      *last = controller->pets[slot] ? DescribePet(*controller, slot) : "none";
    return *last;
  });
  report.Watch("walk dog",
               [walk = game::Ref<tasks::PetWaypointMover>(mover)] { return DescribeWalkDog(*walk); });
}

}  // namespace

void BuildWalkRoute(game::MainGameController& c) {
  GameObject& walk = Node("WalkRoute", nullptr, kSpecialArea);
  auto& mover = walk.AddComponent<tasks::PetWaypointMover>();
  mover.waypoints = engine::Array<engine::Ref<GameObject>>(static_cast<int>(kWalkPoints.size()));
  for (std::size_t i = 0; i < kWalkPoints.size(); ++i)
    mover.waypoints[static_cast<int>(i)] = Node("WalkPoint" + std::to_string(i + 1), &walk, kWalkPoints[i]);

  GameObject& dog = Node("WalkDog", &walk, kWalkPoints[0]);
  auto& animator = dog.AddComponent<engine::Animator>();
  animator.AddState("WalkDog" + std::string(tasks::IdleStateSuffix), 2.0f, true);
  animator.AddParameter(std::string(tasks::WalkBlendParam), engine::AnimatorParameterType::Float);
  animator.AddParameter(std::string(tasks::PoseParam), engine::AnimatorParameterType::Int);
  animator.AddParameter(std::string(tasks::SpeedParam), engine::AnimatorParameterType::Float);
  mover.pet = dog;
  BuildWalkReport(c, mover);
}

}  // namespace scenes::game_scene
