/*
 * Forwards to SelectedPet(), so callers get the slot already clamped.
 */
#include "game/common/saved_int_reader.h"

#include "game/common/scene_access.h"

namespace game {

int SavedIntReader::GetSelectedPet() { return SelectedPet(); }

}  // namespace game
