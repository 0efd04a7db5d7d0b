#pragma once
// The pet-care record: every preference key the game keeps between runs, declared once.
// Per-pet keys are a prefix followed by the slot's decimal index ("Food3"); see PetKey. Slots are
// 0 to 8; loops that look for pets test 0 to 9, so index 9 is read (and stays missing).
// A missing key reads 0, 0.0 or "" and means the initial state. Care values (floats) are bar
// fills, nominally 0..1; additions are not capped, and a bar shows a value above 1 as full.

#include <string>
#include <string_view>

namespace game {

inline constexpr int kPetSlots = 9;
inline constexpr int kPetSlotsSearched = 10;
inline constexpr int kSelectedViewLast = 11;  // the last SelectedPetKey value: the second view

// Global keys.
inline constexpr std::string_view CoinsKey = "Coins";  // int, balance
inline constexpr std::string_view CoinsEarnedTotalKey = "CoinsEarnedTotal";
inline constexpr std::string_view TutorialStepKey = "TutorialStep";  // int, 0 = first run
inline constexpr std::string_view SelectedPetKey = "SelectedPet";    // int, slot 0..8, or 10/11 for views
inline constexpr std::string_view FreePlayModeKey = "FreePlayMode";  // int 0/1
inline constexpr std::string_view TrainingModeKey = "TrainingMode";
inline constexpr std::string_view BathingModeKey = "BathingMode";
inline constexpr std::string_view TrackingModeKey = "TrackingMode";
inline constexpr std::string_view DragTaskModeKey = "DragTaskMode";
inline constexpr std::string_view AnimationDriverKey = "AnimationDriver";
inline constexpr std::string_view BathDoneKey = "BathDone";
inline constexpr std::string_view PetsOwnedKey = "PetsOwned";  // int 1..9, 0 = not yet counted
inline constexpr std::string_view PlayTimeKey = "PlayTime";    // float seconds
inline constexpr std::string_view DayCountKey = "DayCount";
inline constexpr std::string_view DayCountSeenKey = "DayCountSeen";
inline constexpr std::string_view LevelKey = "Level";
inline constexpr std::string_view LevelProgressKey = "LevelProgress";  // float, level-up at 1.0
inline constexpr std::string_view ExperienceKey = "Experience";
inline constexpr std::string_view CurrentStageKey = "CurrentStage";  // int 1..3, 0 = 1
inline constexpr std::string_view SoundOnKey = "SoundOn";
inline constexpr std::string_view MusicMutedKey = "MusicMuted";
inline constexpr std::string_view NextRewardTimeKey = "NextRewardTime";  // string, 64-bit binary date

// Per-pet prefixes.
inline constexpr std::string_view PetFlagKeyPrefix = "PetUnlocked";          // int 0/1, slot unlocked
inline constexpr std::string_view CollectibleFoundKeyPrefix = "PetCreated";  // int 0/1, a pet lives here
inline constexpr std::string_view PetCounterKeyPrefix = "PetPrefab";         // int, prefab index
inline constexpr std::string_view PetNameKeyPrefix = "PetName";              // string
inline constexpr std::string_view EnergyKeyPrefix = "Energy";                // float
inline constexpr std::string_view FoodKeyPrefix = "Food";
inline constexpr std::string_view TrainingKeyPrefix = "Training";
inline constexpr std::string_view BathingKeyPrefix = "Bathing";
inline constexpr std::string_view EntertainmentKeyPrefix = "Entertainment";
inline constexpr std::string_view SearchingKeyPrefix = "Searching";
// Care item A's key prefix is also the name of its object; item B's key and object differ.
inline constexpr std::string_view CareItemAName = "CareItemA";
inline constexpr std::string_view CareItemBKeyPrefix = "CareItemBPlaced";

// The guest pet becomes slot 0's pet: its keys are slot 0's keys, so its arrival writes the
// record of a new pet in slot 0.
inline constexpr std::string_view GuestPetPrefabKey = "PetPrefab0";
inline constexpr std::string_view GuestPetNameKey = "PetName0";
inline constexpr std::string_view GuestPetFoodKey = "Food0";
inline constexpr std::string_view GuestPetTrainingKey = "Training0";
inline constexpr std::string_view GuestPetBathingKey = "Bathing0";
inline constexpr std::string_view GuestPetEnergyKey = "Energy0";

// Found items, stages and shop offers of the other screens.
inline constexpr std::string_view FoundItemKeyPrefix = "FoundItem";  // FoundItemKey(n) for n = 1..10
inline constexpr std::string_view Stage2UnlockedKey = "StageUnlocked2";
inline constexpr std::string_view Stage3UnlockedKey = "StageUnlocked3";
inline constexpr std::string_view StageUnlockedKeyPrefix = "StageUnlocked";
inline constexpr std::string_view ShopOffer2Key = "ShopOffer2";
inline constexpr std::string_view ShopOffer3Key = "ShopOffer3";
inline constexpr std::string_view ShopOffer4Key = "ShopOffer4";
inline constexpr std::string_view ShopOffer5Key = "ShopOffer5";
inline constexpr std::string_view ShopOffer2GateKey = "ShopOffer2Gate";

// The per-pet key of `slot`: the prefix followed by the index's decimal digits.
[[nodiscard]] inline std::string PetKey(std::string_view prefix, int slot) {
  return std::string(prefix) + std::to_string(slot);
}

// FoundItemKey1 .. FoundItemKey10.
[[nodiscard]] inline std::string FoundItemKey(int n) { return PetKey(FoundItemKeyPrefix, n); }

}  // namespace game
