// Game scene: each pet slot's scene sets (home spot and spots, the places of care items A and B,
// two sets shown once the slot is owned) and the end-of-day route targets.
//
// Slot 0 is always shown; slots 1 to 8 start hidden and the controller shows the owned ones.

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Vector3;
using ObjectArray = game::Array<game::Ref<GameObject>>;

namespace {

// Slot set children: 1 the home spot, 3 to 5 the three spots a pet can be placed on.
GameObject& BuildSlotSet(int slot, const Vector3& at, bool active) {
  GameObject& set = Node(game::PetKey(game::PetSpotObjectPrefix, slot), nullptr, at, active);
  Node("Bed", &set, {0, 0, 1.5f});
  Node("Home", &set);
  Node("Bowl", &set, {1.5f, 0, 0.5f});
  Node("SpotA", &set, {-1.5f, 0, -1.5f});
  Node("SpotB", &set, {0, 0, -2.0f});
  Node("SpotC", &set, {1.5f, 0, -1.5f});
  return set;
}

// Care item A's set: 3 where the item is placed, 4 where the pet stands to eat it.
GameObject& BuildCareSetA(int slot, const Vector3& at, bool active) {
  GameObject& set = Node("CareSpotA" + std::to_string(slot), nullptr, at, active);
  Node("Mat", &set);
  Node("Decor", &set, {-0.5f, 0, 0.5f});
  Node("Sign", &set, {0.5f, 0, 0.5f});
  Node("ItemAPlace", &set, {-2.5f, 0, 2.5f});
  Node("ItemAStand", &set, {-2.5f, 0, 1.5f});
  return set;
}

// Care item B's set: 2 where the item is placed, 3 where the pet stands.
GameObject& BuildCareSetB(int slot, const Vector3& at, bool active) {
  GameObject& set = Node("CareSpotB" + std::to_string(slot), nullptr, at, active);
  Node("Mat", &set);
  Node("Decor", &set, {0.5f, 0, 0.5f});
  Node("ItemBPlace", &set, {2.5f, 0, 2.5f});
  Node("ItemBStand", &set, {2.5f, 0, 1.5f});
  return set;
}

}  // namespace

void BuildSlots(game::SlotRefs& c) {
  c.slotObjectsA = ObjectArray(game::kPetSlots);
  c.slotObjectsB = ObjectArray(game::kPetSlots);
  // Ten slot sets: the searched slot 9 has one too (hidden; no pet is ever created there).
  c.petSlots = ObjectArray(game::kPetSlotsSearched);
  c.slotObjectsC = ObjectArray(game::kPetSlots);
  c.slotObjectsD = ObjectArray(game::kPetSlots);
  c.routeWaypoints = ObjectArray(game::kPetSlots);
  GameObject& routes = Node("DayRoutes");
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    const Vector3 at = SlotPosition(slot);
    const bool shown = slot == 0;
    c.petSlots[slot] = BuildSlotSet(slot, at, shown);
    c.slotObjectsA[slot] = BuildCareSetA(slot, at, shown);
    c.slotObjectsB[slot] = BuildCareSetB(slot, at, shown);
    c.slotObjectsC[slot] = Node("SlotFence" + std::to_string(slot), nullptr, at + Vector3{0, 0, 3}, shown);
    c.slotObjectsD[slot] = Node("SlotLamp" + std::to_string(slot), nullptr, at + Vector3{2, 0, 3}, shown);
    c.routeWaypoints[slot] = Node("DayRoute" + std::to_string(slot), &routes, at + Vector3{0, 0, 8});
  }
  c.petSlots[game::kPetSlots] = BuildSlotSet(game::kPetSlots, SlotPosition(game::kPetSlots), false);
}

}  // namespace scenes::game_scene
