#include "game/common/saved_int_reader.h"

#include "game/common/pet_care_record.h"
#include "platform/prefs/player_prefs.h"

namespace game {

int SavedIntReader::GetSelectedPet() { return engine::PlayerPrefs::GetInt(SelectedPetKey); }

}  // namespace game
