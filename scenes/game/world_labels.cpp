// Game scene: what a player calls the pets and the care items' spots, for the headless screen
// and the program's touchable listing. A pet is named while its slot is unlocked; a spot while its
// slot's pet is the one in focus and its item is not yet placed there.

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/display/world_label.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/game/scene_parts.h"
#include "tasks/common/task_names.h"

namespace scenes::game_scene {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

std::string PetName(int slot) {
  if (PlayerPrefs::GetInt(game::PetKey(game::PetFlagKeyPrefix, slot)) != 1) return {};
  const std::string name = PlayerPrefs::GetString(game::PetKey(game::PetNameKeyPrefix, slot));
  return name.empty() ? "in slot " + std::to_string(slot) : name;
}

// As the task tick sees the spots: in free play, with this slot's pet focused.
bool SpotInUse(int slot, std::string_view placedKeyPrefix) {
  return game::GameFlags::busy && PlayerPrefs::GetInt(std::string(game::FreePlayModeKey)) == 1 &&
         PlayerPrefs::GetInt(std::string(game::SelectedPetKey)) == slot && !PetName(slot).empty() &&
         PlayerPrefs::GetInt(game::PetKey(placedKeyPrefix, slot)) != 1;
}

void LabelSpot(GameObject& set, int slot, std::string_view spotPrefix, std::string_view placedKeyPrefix,
               const game::Ref<GameObject>& item, std::string_view itemName) {
  const engine::Ref<engine::Transform> spot = set.transform().Find(game::PetKey(spotPrefix, slot));
  if (!spot) return;
  auto& label = spot->gameObject().AddComponent<engine::WorldLabel>();
  label.dragFrom = item;
  label.textFor = [slot, placedKeyPrefix, itemName = std::string(itemName)] {
    return SpotInUse(slot, placedKeyPrefix) ? itemName + " to its spot" : std::string();
  };
}

}  // namespace

void LabelWorldObjects(game::MainGameController& c) {
  const engine::Ref<GameObject> picks = engine::GameObject::Find("PickAreas");
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    const engine::Ref<engine::Transform> area =
        picks ? picks->transform().Find(game::PetKey(tasks::PetObjectNamePrefix, slot))
              : engine::Ref<engine::Transform>();
    if (area)
      area->gameObject().AddComponent<engine::WorldLabel>().textFor = [slot] {
        const std::string name = PetName(slot);
        return name.empty() ? name : "pet " + name;
      };
    LabelSpot(*c.slotObjectsA[slot], slot, game::CareItemAName, game::CareItemAName, c.careItemA,
              "care item A");
    LabelSpot(*c.slotObjectsB[slot], slot, game::CareItemBName, game::CareItemBKeyPrefix, c.careItemB,
              "care item B");
  }
}

}  // namespace scenes::game_scene
