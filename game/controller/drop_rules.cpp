/*
 * Answers, from stored keys and the controller's flags, whether a drag or drop counts at this
 * moment; each call reads afresh and changes nothing.
 */
#include "game/controller/drop_rules.h"

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/care_item_table.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_menu.h"

namespace game {

using engine::GameObject;

bool InFreePlay() { return StoredInt(FreePlayModeReader) == 1; }
bool InBathMode() { return StoredInt(BathingModeReader) == 1; }
bool DragTaskRunning() { return StoredInt(DragTaskModeReader) == 1; }

bool detail::SelectedInFreePlay(int slot) {
  // Mode and selection are tested first, so the slot's own keys are built and read only for the
  // selected slot in free play.
  return InFreePlay() && SelectedPet() == slot &&
         (StoredInt(PetKey(PetFlagKeyPrefix, slot)) == 1 || PetCreatedIn(slot));
}

bool detail::PetCreatedIn(int slot) { return StoredInt(PetKey(CollectibleFoundKeyPrefix, slot)) == 1; }

bool Bathing(const MainGameController& c) { return InBathMode() && c.taskObject && !c.bathLeaving; }

bool BathDone() { return StoredInt(BathDoneReader) == 1; }

bool LastBathToolWaits() { return !StageMenu::hintStepDone; }

Ref<GameObject> BathToolOverThePet(const MainGameController& c) {
  if (BathDone()) return {};
  if (c.bathStepB) return c.bathToolB;
  // Step D's flag alone yields an empty reference until the hint step has run.
  if (c.bathStepD && !LastBathToolWaits()) return c.bathToolD;
  return {};
}

Ref<GameObject> BathToolOverTheZone(const MainGameController& c) {
  if (BathDone()) return {};
  if (c.bathStepA) return c.bathToolA;
  if (c.bathStepC) return c.bathToolC;
  return {};
}

bool CareItemPlaceable(const MainGameController& c, std::string_view keyPrefix, int pet) {
  // Any prefix other than item A's selects item B's row.
  const CareItemRow& r = keyPrefix == kCareItemA.keyPrefix ? kCareItemA : kCareItemB;
  // With done at 1 and the recorded pet 2, pet 2 is refused even while its key is 0, yet pet 3
  // with key 0 passes.
  return StoredInt(PetKey(r.keyPrefix, pet)) == 0 && !(c.*r.done == 1 && c.*r.pet == pet);
}

}  // namespace game
