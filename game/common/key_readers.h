#pragma once
// The save's keys the game reads every frame (the modes, the tutorial step, the selected pet, the
// coin balance), each with one reader kept for the run and named after its key: FreePlayModeReader
// reads FreePlayModeKey. A reader finds its key in the store again only when the store's keys
// change (engine::PrefsKeyReader), where a read by the key's text hashes it at every read.
// StoredInt(FreePlayModeReader) gives what StoredInt(FreePlayModeKey) gives; keys read less often
// are read by their text.

#include <string>

#include "game/common/pet_care_record.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

namespace game {

inline engine::PrefsKeyReader TutorialStepReader{std::string(TutorialStepKey)};
inline engine::PrefsKeyReader SelectedPetReader{std::string(SelectedPetKey)};
inline engine::PrefsKeyReader FreePlayModeReader{std::string(FreePlayModeKey)};
inline engine::PrefsKeyReader TrainingModeReader{std::string(TrainingModeKey)};
inline engine::PrefsKeyReader BathingModeReader{std::string(BathingModeKey)};
inline engine::PrefsKeyReader TrackingModeReader{std::string(TrackingModeKey)};
inline engine::PrefsKeyReader DragTaskModeReader{std::string(DragTaskModeKey)};
inline engine::PrefsKeyReader AnimationDriverReader{std::string(AnimationDriverKey)};
inline engine::PrefsKeyReader BathDoneReader{std::string(BathDoneKey)};
inline engine::PrefsKeyReader CoinsReader{std::string(CoinsKey)};

// The reader's key in the current store, as StoredInt(key) reads it.
[[nodiscard]] inline int StoredInt(engine::PrefsKeyReader& reader) {
  return reader.GetInt(engine::PlayerPrefs::Store());
}

}  // namespace game
