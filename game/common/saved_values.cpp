/*
 * Reads ints from the save and corrects impossible ones on the way out, without writing back. The
 * readers fetch the stored int, work out the value to use and pass both to ReadAs, which compares
 * them and returns the second. The set of warned keys is shared, so a key reported through one
 * reader stays quiet through the others.
 */
#include "game/common/saved_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "game/common/tutorial_step.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"

namespace game {

namespace {

// std::less<> lets ReadAs look up a string_view without building a std::string.
std::set<std::string, std::less<>>& WarnedKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

// `stored` is read as `read`; when they differ the key is warned about once a run. `range` says
// what the key holds, written only for the warning.
template <class Range>
int ReadAs(std::string_view key, int stored, int read, const Range& range) {
  // Comparing first spares a good value the set lookup.
  if (stored != read && !WarnedKeys().contains(key)) {
    WarnedKeys().emplace(key);
    engine::Debug::LogWarning(
        fmt::format("save: '{}' holds {}, which is not {}; it is read as {}", key, stored, range(), read));
  }
  return read;
}

// `stored`, the int at `key`, read within [low, high].
int Within(std::string_view key, int stored, int low, int high) {
  return ReadAs(key, stored, std::clamp(stored, low, high), [&] {
    return high == INT32_MAX ? fmt::format("{} or more", low) : fmt::format("{} to {}", low, high);
  });
}

}  // namespace

int SavedIntWithin(std::string_view key, int low, int high) {
  return Within(key, engine::PlayerPrefs::GetInt(key), low, high);
}

int SavedIntWithin(engine::PrefsKeyReader& reader, int low, int high) {
  return Within(reader.key(), StoredInt(reader), low, high);
}

int SavedTutorialStep() {
  const int stored = StoredInt(TutorialStepReader);
  if (stored >= 0) return stored;
  bool holdsAPet = false;
  // Only a flag of exactly 1 counts as a pet.
  for (int slot = 0; slot < kPetSlots; ++slot) holdsAPet = holdsAPet || SavedPetCreated(slot) == 1;
  // A stored -2 reads as 25 with a pet in slot 3, and as 0 with none.
  const int read = holdsAPet ? static_cast<int>(TutorialStep::SecondStageDone) : 0;
  return ReadAs(TutorialStepKey, stored, read, [] { return std::string("0 or more"); });
}

int SavedPetsOwned() { return SavedIntWithin(PetsOwnedKey, 0, kPetSlots); }

int SavedPetCreated(int slot) {
  const std::string key = PetKey(CollectibleFoundKeyPrefix, slot);
  const int stored = engine::PlayerPrefs::GetInt(key);
  if (slot >= 0 && slot < kPetSlots) return stored;
  return ReadAs(key, stored, 0, [] { return fmt::format("0 outside the pet slots 0 to {}", kPetSlots - 1); });
}

int SavedPetUnlocked(int slot) {
  const std::string key = PetKey(PetFlagKeyPrefix, slot);
  const int stored = engine::PlayerPrefs::GetInt(key);
  // Without a pet the flag passes through unchecked.
  if (SavedPetCreated(slot) != 1) return stored;
  return ReadAs(key, stored, 1, [] { return std::string("1 in a slot that holds a pet"); });
}

int SavedPrefabIndex(int slot, int prefabCount) {
  // An empty list gives the range 0 to 0, since std::clamp needs low <= high; with 5 prefabs, a
  // stored 7 reads as 4.
  return SavedIntWithin(PetKey(PetCounterKeyPrefix, slot), 0, std::max(prefabCount, 1) - 1);
}

void ResetSavedValueWarnings() { WarnedKeys().clear(); }

}  // namespace game
