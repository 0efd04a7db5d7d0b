#pragma once
// Counts and indexes of the save, read checked before they index or count anything. A value the
// game never writes (a hand-edited or damaged save) is read as the nearest value it does write,
// with one warning per key a run; the stored value stays as it is, so the save keeps what it holds.

#include <string_view>

namespace engine {
class PrefsKeyReader;
}

namespace game {

// A stored int read within [low, high] (low <= high); a value outside reads as the nearer bound.
[[nodiscard]] int SavedIntWithin(std::string_view key, int low, int high);
// The same, of a key read every frame (key_readers.h).
[[nodiscard]] int SavedIntWithin(engine::PrefsKeyReader& reader, int low, int high);

// TutorialStepKey, 0 or more. A step below 0 in a save whose slots hold a pet reads as the
// tutorial done, so the pets are restored and no first run's guest pet takes slot 0's place;
// without a pet it reads as not begun.
[[nodiscard]] int SavedTutorialStep();
// PetsOwnedKey, 0 to 9 (0: not yet counted).
[[nodiscard]] int SavedPetsOwned();
// CollectibleFoundKeyPrefix + slot, the stored flag; a slot outside 0 to 8 holds no pet and reads 0.
[[nodiscard]] int SavedPetCreated(int slot);
// PetFlagKeyPrefix + slot, the stored flag; a slot that holds a pet is unlocked and reads 1.
[[nodiscard]] int SavedPetUnlocked(int slot);
// PetCounterKeyPrefix + slot: an index into a prefab list of `prefabCount` entries (0 when empty).
[[nodiscard]] int SavedPrefabIndex(int slot, int prefabCount);

// Forgets which keys were warned about, so that the next bad read warns again (for tests).
void ResetSavedValueWarnings();

}  // namespace game
