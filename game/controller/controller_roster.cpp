// MainGameController: the pet roster. New pets (random breed, name and starting values), the
// owned pets recreated at a scene load, task averages and bars, the pet card, the idle animations,
// the placement of the selected pet on a spot of its slot, and the pet-shop panel.
//
// The pet of slot s is a copy of petPrefabs[PetCounterKeyPrefix + s] at petSpawnPoints[s], under
// petsParent, named as its prefab: that name is the prefix of its animator's state names.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/common/pet_state_names.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/math/vector.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using engine::PlayerPrefs;
using engine::Random;

namespace {

// Starting care values of a new pet (both bounds drawn inclusive).
constexpr float kNewFoodMin = 0.25f;
constexpr float kNewFoodMax = 1.0f;
constexpr float kNewCareMin = 0.0f;
constexpr float kNewCareMax = 0.8f;
constexpr float kNewEnergy = 1.0f;

// A state that has played this many times may be replaced by another idle.
constexpr float kIdleReplayPlays = 2.0f;  // normalised time
// The placement's interpolation parameter: above 1, so the clamped slerp lands on the spot.
constexpr float kPlacementT = 1.5f;

// Children addressed by index.
constexpr int kIntroContent = 0;  // pet intro panel: content, with caption and name plate
constexpr int kIntroCaption = 1;
constexpr int kIntroNamePlate = 2;
constexpr int kPetCardName = 13;
constexpr int kAverageBarFrame = 1;  // task-average bar: frame, with the fill image as child 0
constexpr int kShopCountFrame = 0;   // pet shop panel: frame, with the count text as child 0
// The pet-shop panel's buttons on the shop button bar.
constexpr int kShopOpenButton = 4;
constexpr int kShopCloseButton = 5;
constexpr int kShopHudButton = 1;
constexpr int kShopBackButton = 0;

float GetFloat(std::string_view prefix, int slot) { return PlayerPrefs::GetFloat(PetKey(prefix, slot)); }

void ShowValue(const Ref<GameObject>& bar, float value) { ImageOf(*bar).set_fillAmount(value); }

// The fill image of a task-average bar.
engine::Image& AverageImage(const Ref<GameObject>& bar) {
  return ImageOf(Child(Child(*bar, kAverageBarFrame), 0));
}

// The first unlocked slot that has no pet yet, or -1.
int FirstSlotAwaitingPet() {
  for (int slot = 0; slot < kPetSlots; ++slot)
    if (SavedPetUnlocked(slot) == 1 && SavedPetCreated(slot) == 0) return slot;
  return -1;
}

// A name for a new pet: drawn among the names no owned pet has, so that two pets are told apart by
// name while a free one is left; only once all are taken is any name drawn.
std::string DrawNewPetName(const Array<std::string>& names) {
  std::vector<const std::string*> free;
  for (const std::string& name : names) {
    bool taken = false;
    for (int slot = 0; slot < kPetSlots && !taken; ++slot)
      taken = SavedPetCreated(slot) == 1 && PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, slot)) == name;
    if (!taken) free.push_back(&name);
  }
  if (free.empty()) return names[Random::Range(0, names.Length())];
  return *free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

// Creates the pet of `slot` from its stored prefab index.
void CreatePet(MainGameController& c, int slot) {
  const engine::Prefab& prefab = c.petPrefabs[SavedPrefabIndex(slot, c.petPrefabs.Length())];
  const engine::Transform& spawn = c.petSpawnPoints[slot]->transform();
  engine::Transform& parent = c.petsParent->transform();
  Ref<GameObject> pet = engine::Object::Instantiate(prefab, spawn.position(), spawn.rotation(), &parent);
  pet->name = prefab.name;
  c.pets[slot] = pet;
}

// The three care bars show the values of `slot`.
void ShowCareBars(const MainGameController& c, int slot) {
  ShowValue(c.foodBar, GetFloat(FoodKeyPrefix, slot));
  ShowValue(c.bathingBar, GetFloat(BathingKeyPrefix, slot));
  ShowValue(c.trainingBar, GetFloat(TrainingKeyPrefix, slot));
}

}  // namespace

int MainGameController::SpawnPet(int previous) {
  const int slot = FirstSlotAwaitingPet();
  if (slot < 0) return previous;
  const int prefabCount = petPrefabs.Length();
  if (prefabCount == 0) {
    engine::Debug::LogError(fmt::format("{}{}", NoPetPrefabsErrorText, slot));
    return previous;
  }
  // The new pet's breed differs from `previous` unless there is no other breed to draw.
  int prefab = Random::Range(0, prefabCount);
  while (prefab == previous && prefabCount > 1) prefab = Random::Range(0, prefabCount);
  const std::string name = DrawNewPetName(petNames);

  PlayerPrefs::SetInt(PetKey(PetCounterKeyPrefix, slot), prefab);
  PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, slot), name);
  PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, slot), Random::Range(kNewFoodMin, kNewFoodMax));
  PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, slot), Random::Range(kNewCareMin, kNewCareMax));
  PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, slot), Random::Range(kNewCareMin, kNewCareMax));
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, slot), kNewEnergy);

  CreatePet(*this, slot);
  // The slot now holds a pet: the next call fills the next slot instead of rewriting this one.
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, slot), 1);

  ShowCareBars(*this, slot);
  RefreshTaskAverages();

  petIntroPanel->SetActive(true);
  GameObject& content = Child(*petIntroPanel, kIntroContent);
  TextOf(Child(content, kIntroNamePlate)).text = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, slot));
  TextOf(Child(content, kIntroCaption)).text = std::string(PetIntroCaption);
  AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, true);
  return previous;
}

void MainGameController::SpawnOwnedPets() {
  for (int slot = 0; slot < kPetSlots; ++slot) {
    if (SavedPetUnlocked(slot) != 1 || SavedPetCreated(slot) != 1) continue;
    CreatePet(*this, slot);
    ShowCareBars(*this, slot);
    ShowValue(energyFill, GetFloat(EnergyKeyPrefix, SelectedPet()));
  }
}

void MainGameController::RefreshTaskAverages() {
  // Only up to the selected slot, re-read at each step: later slots keep their last average.
  for (int slot = 0; slot <= SelectedPet() && slot < kPetSlotsSearched; ++slot) {
    const float average = (GetFloat(FoodKeyPrefix, slot) + GetFloat(TrainingKeyPrefix, slot) +
                           GetFloat(BathingKeyPrefix, slot)) /
                          3.0f;
    taskAverages[slot] = average;
    AverageImage(totalTasksBar).set_fillAmount(average);
    AverageImage(tasksBar).set_fillAmount(average);
  }
}

void MainGameController::ShowPetCard(int slot) {
  petCardPanel->SetActive(true);
  const std::string name = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, slot));
  TextOf(Child(*petCardPanel, kPetCardName)).text = name;
  Ref<GameObject> label = GameObject::Find(PetNameLabelName);
  TextOf(*label).text = name;
  ShowValue(foodBar, GetFloat(FoodKeyPrefix, slot));
  ShowValue(entertainmentBar, GetFloat(EntertainmentKeyPrefix, slot));
  ShowValue(bathingBar, GetFloat(BathingKeyPrefix, slot));
  ShowValue(trainingBar, GetFloat(TrainingKeyPrefix, slot));
  ShowValue(searchingBar, GetFloat(SearchingKeyPrefix, slot));
}

void MainGameController::PlayRandomIdle() {
  if (StoredInt(FreePlayModeReader) != 1 || StoredInt(DragTaskModeReader) != 0) return;
  for (int slot = 0; slot < petSlots.Length(); ++slot) {
    if (SavedPetCreated(slot) != 1) continue;
    engine::Animator& animator = PetAnimator(pets[slot]);
    idleStateInfo = animator.GetCurrentAnimatorStateInfo(idleLayer);
    petStatePrefix = animator.gameObject().name;
    // A pet in the middle of its first two plays of a state is left alone.
    if (idleStateInfo.normalizedTime < kIdleReplayPlays) continue;
    animator.SetFloat(SpeedParam, 0.0f);
    animator.CrossFade(petStatePrefix + idleStates[Random::Range(0, idleStates.Length())], crossFadeTime);
  }
}

void MainGameController::PlacePetAtRouteStart(int spot) {
  const int selected = SelectedPet();
  // Finds see active objects only: an inactive spot set is not found.
  if (!GameObject::Find(PetKey(PetSpotObjectPrefix, selected))) return;
  const Ref<GameObject>& pet = pets[selected];
  // A press before the owned pets are back has no pet to place: nothing happens.
  if (!pet) return;
  CrossFadePetState(PetAnimator(pet), MoveStateSuffix, crossFadeTime);
  const engine::Vector3 target = petSlots[selected]->transform().GetChild(spot).position();
  engine::Transform& walker = pet->transform();
  walker.set_position(engine::Vector3::Slerp(walker.position(), target, kPlacementT));
}

void MainGameController::ShowPetsOwnedPanel() {
  itemPicked = false;
  PlayClick(*this);
  const GameObject& bar = *shopButtonBar;
  Child(bar, kShopOpenButton).SetActive(false);
  Child(bar, kShopCloseButton).SetActive(true);
  Child(bar, kShopHudButton).SetActive(false);
  Child(bar, kShopBackButton).SetActive(true);
  if (SavedPetsOwned() == 0) PlayerPrefs::SetInt(PetsOwnedKey, 1);
  TextOf(Child(Child(*petShopPanel, kShopCountFrame), 0)).text = std::to_string(SavedPetsOwned());
  mainHudGroup->SetActive(false);
  petShopPanel->SetActive(true);
}

void MainGameController::HidePetsOwnedPanel() {
  itemPicked = true;
  PlayClick(*this);
  const GameObject& bar = *shopButtonBar;
  Child(bar, kShopBackButton).SetActive(false);
  Child(bar, kShopHudButton).SetActive(true);
  Child(bar, kShopCloseButton).SetActive(false);
  Child(bar, kShopOpenButton).SetActive(true);
  petShopPanel->SetActive(false);
  mainHudGroup->SetActive(true);
}

}  // namespace game
