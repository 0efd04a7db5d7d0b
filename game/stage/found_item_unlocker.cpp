/*
 * Turns an item's entry into a stored flag: the tag is tested first, then the name is compared
 * with each item's name. Repeated entries just store 1 again.
 */
#include "game/stage/found_item_unlocker.h"

#include "game/common/pet_care_record.h"
#include "game/stage/stage_names.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"

namespace game {

void FoundItemUnlocker::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& item = other.gameObject();
  if (!item.CompareTag(FoundItemTag)) return;
  for (int n = 1; n <= kFoundItems; ++n)
    if (item.name == FoundItemName(n)) engine::PlayerPrefs::SetInt(FoundItemKey(n), 1);
}

}  // namespace game
