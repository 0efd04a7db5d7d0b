// Game scene: the pet breeds and the companion (prefabs), where pets are created, and the guest
// pet's arrival path with its gate and door.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/animation/animator.h"
#include "platform/display/world_label.h"
#include "platform/object/prefab.h"
#include "platform/runtime/kept.h"
#include "scenes/game/parameter_kept.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Prefab;
using engine::Vector3;

namespace {

// The breeds, in prefab-index order. A pet's object is named after its breed, and its animator
// states are that name followed by a state suffix.
constexpr std::array<std::string_view, 3> kBreeds = {"Puppy", "Kitten", "Bunny"};
constexpr std::string_view kCompanionName = "Courier";

struct PetState {
  std::string_view suffix;
  float seconds;  // clip length
  bool loop;
};
// The first state is the default: a new pet starts idle.
constexpr std::array<PetState, 10> kPetStates = {{
    {game::IdleStateSuffix, 2.0f, true},
    {game::MoveStateSuffix, 1.0f, true},
    {game::StateSuffixA, 3.0f, false},
    {game::StateSuffixB, 2.5f, false},
    {game::StateSuffixC, 2.0f, false},
    {game::StateSuffixD, 2.5f, false},
    {game::StateSuffixE, 1.5f, true},
    {game::RouteAEndStateSuffix, 4.0f, false},
    {game::RouteBEndStateSuffix, 4.0f, false},
    {game::TaskDoneStateSuffix, 2.0f, false},
}};

// A pet's children: 9 holds its reaction icons (child 1 the one the walks hide), 10 its bath foam.
constexpr int kPetParts = 9;
constexpr int kReactionIcons = 2;

// Where an icon's animator was looked for: its component list stays while the hierarchy version holds.
struct IconSearch {
  engine::detail::Handle icon;
  std::uint64_t hierarchy = 0;
  friend bool operator==(const IconSearch&, const IconSearch&) = default;
};

// The first reaction icon is the bath pet's cheer at the end of its bath (its animator's
// TaskBoolA, which only the finished bath sets): the screen names it while it cheers. Asked every
// frame for each pet that shows, so the label keeps the icon's animator (while no component was
// added or removed anywhere) and the bool's place among its parameters.
void LabelBathCheer(GameObject& heart) {
  auto& label = heart.AddComponent<engine::WorldLabel>();
  label.touch = engine::WorldLabel::Touch::None;
  label.textFor = [self = engine::Ref<GameObject>(heart),
                   found = engine::Kept<engine::Ref<engine::Animator>, IconSearch>(),
                   cheer = ParameterKept(game::TaskBoolA, engine::AnimatorParameterType::Bool)]() mutable {
    if (!self) return std::string();
    const engine::Ref<engine::Animator>& animator =
        found.Get(IconSearch{self.handle(), engine::detail::HierarchyVersion()},
                  [&] { return self->GetComponent<engine::Animator>(); });
    if (!animator) return std::string();
    const engine::AnimatorParameter* kept = cheer.Of(*animator);
    const bool cheers = kept ? kept->boolValue
                             : animator->HasParameter(game::TaskBoolA) && animator->GetBool(game::TaskBoolA);
    return cheers ? std::string("bath pet's cheer") : std::string();
  };
}

GameObject& BuildPet(const std::string& breed) {
  GameObject& pet = GameObject::Create(breed);
  pet.tag = std::string(game::CollectibleTag);
  auto& animator = pet.AddComponent<engine::Animator>();
  for (const PetState& state : kPetStates)
    animator.AddState(breed + std::string(state.suffix), state.seconds, state.loop);
  animator.AddParameter(std::string(game::SpeedParam), engine::AnimatorParameterType::Float);
  Children(pet, "Part", kPetParts);
  GameObject& reactions = Node("Reactions", &pet, {0, 1.5f, 0});
  LabelBathCheer(Node("Heart", &reactions));
  Node("ReactionIcon", &reactions, {}, false);
  static_assert(kReactionIcons == 2);
  Node("BathFoam", &pet, {}, false);
  return pet;
}

GameObject& BuildCompanion() {
  GameObject& companion = GameObject::Create(std::string(kCompanionName));
  auto& animator = AddAnimator(companion, {game::CompanionIdleBool, game::CompanionWalkBool});
  animator.AddState(std::string(kCompanionName) + std::string(game::IdleStateSuffix), 2.0f, true);
  animator.AddState(std::string(kCompanionName) + std::string(game::MoveStateSuffix), 1.0f, true);
  return companion;
}

}  // namespace

void BuildPets(game::PetRefs& c) {
  c.petPrefabs = game::Array<Prefab>(static_cast<int>(kBreeds.size()));
  for (int i = 0; i < c.petPrefabs.Length(); ++i) {
    const std::string breed(kBreeds[static_cast<std::size_t>(i)]);
    c.petPrefabs[i] = Prefab{breed, [breed]() -> GameObject& { return BuildPet(breed); }};
  }
  c.guestCompanionPrefab =
      Prefab{std::string(kCompanionName), []() -> GameObject& { return BuildCompanion(); }};

  c.petsParent = Node("Pets");
  GameObject& spawns = Node("PetSpawnPoints");
  c.petSpawnPoints = game::Array<game::Ref<GameObject>>(game::kPetSlots);
  for (int slot = 0; slot < game::kPetSlots; ++slot)
    c.petSpawnPoints[slot] = Node("PetSpawn" + std::to_string(slot), &spawns, SlotPosition(slot));

  // Children: 0 where the guest pet appears, 1 where it stops on arrival, 2 its door point.
  GameObject& guest = Node("GuestArrival");
  Node("GuestSpawn", &guest, kGuestSpawn);
  Node("GuestArrivalPoint", &guest, kGuestArrival);
  Node("GuestDoorPoint", &guest, kGuestDoor);
  c.guestPetRoot = guest;
  // The companion's path: 0 start, 1 where it waits, 2 where it leaves.
  GameObject& path = Node("CompanionPath");
  c.guestWaypoints = game::Array<game::Ref<GameObject>>(3);
  c.guestWaypoints[0] = Node("CompanionStart", &path, kCompanionStart);
  c.guestWaypoints[1] = Node("CompanionStop", &path, kCompanionStop);
  c.guestWaypoints[2] = Node("CompanionExit", &path, kCompanionExit);

  AddAnimator(Node(std::string(game::ArrivalObjectNameA), nullptr, kGuestArrival + Vector3{0, 0, 2}),
              {game::ArrivalBoolA});
  AddAnimator(Node(std::string(game::ArrivalObjectNameB), nullptr, kGuestDoor + Vector3{0, 0, 1}),
              {game::ArrivalBoolB});
}

}  // namespace scenes::game_scene
