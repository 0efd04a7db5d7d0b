/*
 * Links the widgets scene to the stored integers: CoinGift writes on a click, SelectedPetLabel
 * reads on every update.
 */
#include "scenes/screens/store_demo_scripts.h"

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/saved_int_reader.h"
#include "game/common/scene_access.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace scenes {

void CoinGift::Give() { game::AddToStoredInt(game::CoinsKey, kCoins); }

const engine::MethodTable& CoinGift::Table() {
  // Persistent calls name their handler by string, so this must match the "Give" passed to
  // AddPersistentCall.
  static const engine::MethodTable table = engine::MethodTable::Of<CoinGift>().Add("Give", &CoinGift::Give);
  return table;
}

void SelectedPetLabel::Update() {
  gameObject().GetComponent<engine::Text>()->text =
      "Selected pet: " + std::to_string(game::SavedIntReader::GetSelectedPet());
}

}  // namespace scenes
