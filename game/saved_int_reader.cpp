/*
 * Reads the integer stored under SelectedPetKey afresh on each call.
 */
#include "game/saved_int_reader.h"

#include "game/pet_care_record.h"
#include "platform/prefs/player_prefs.h"

namespace game {

int SavedIntReader::GetSelectedPet() { return engine::PlayerPrefs::GetInt(SelectedPetKey); }

}  // namespace game
