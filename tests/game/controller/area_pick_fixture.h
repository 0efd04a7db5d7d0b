#pragma once
// What the task scene controller's picks do (task scripts not yet in the game), played by tests:
// the player taps a pet's area, or one of the two special areas (10 and 11).

#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace game::testing {

inline constexpr int kFirstSpecialArea = 10;
inline constexpr int kSecondSpecialArea = 11;

namespace detail {

// Sets a bool on the animator of the active object of that name, when there is one.
inline void RaiseNamedBool(std::string_view objectName, std::string_view boolName) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Find(objectName);
  if (!object) return;
  if (const engine::Ref<engine::Animator> animator = object->GetComponent<engine::Animator>())
    animator->SetBool(boolName, true);
}

inline void HideHintPointer(const MainGameController& c) {
  if (const engine::Ref<engine::Animator> animator = c.hintPointer->GetComponent<engine::Animator>())
    animator->SetBool(HintPointerBool, false);
}

}  // namespace detail

// The pick of pet slot `slot`'s area: only in free play once the tutorial has begun, and only for
// an unlocked slot. True when the pick took place.
inline bool PickPetArea(MainGameController& c, int slot) {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(FreePlayModeKey) != 1 || PlayerPrefs::GetInt(TutorialStepKey) == 0) return false;
  if (PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, slot)) != 1) return false;
  GameFlags::busy = true;
  PlayerPrefs::SetInt(SelectedPetKey, slot);
  detail::RaiseNamedBool(PetKey(IndexedObjectPrefixA, slot), PetKey(IndexedNamePrefixA, slot));
  detail::RaiseNamedBool(PetKey(IndexedObjectPrefixB, slot), PetKey(IndexedNamePrefixB, slot));
  c.RefreshPetItemA();
  c.RefreshPetItemB();
  const int step = PlayerPrefs::GetInt(TutorialStepKey);
  if (step >= 6 && step <= 12) {
    PlayerPrefs::SetInt(TutorialStepKey, 7);
    detail::HideHintPointer(c);
  }
  return true;
}

// The pick of special area 10 or 11 (any other value does nothing).
inline void PickSpecialArea(MainGameController& c, int area) {
  using engine::PlayerPrefs;
  if (area == kFirstSpecialArea) {
    PlayerPrefs::SetInt(SelectedPetKey, kFirstSpecialArea);
    GameFlags::busy = true;
    GameFlags::focusOpen = false;
  } else if (area == kSecondSpecialArea) {
    PlayerPrefs::SetInt(SelectedPetKey, kSecondSpecialArea);
    GameFlags::busy = true;
    MainGameController::itemPicked = true;
    if (const engine::Ref<engine::Animator> animator = c.hintPointer->GetComponent<engine::Animator>())
      animator->SetBool(HintPointerBool, true);
    PlayerPrefs::SetInt(TutorialStepKey, 14);
  }
}

inline void PickSpecialAreaA(MainGameController& c) { PickSpecialArea(c, kFirstSpecialArea); }
inline void PickSpecialAreaB(MainGameController& c) { PickSpecialArea(c, kSecondSpecialArea); }

}  // namespace game::testing
