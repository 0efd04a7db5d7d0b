// The pet roster on the small controller rig: new pets, owned pets, task averages, the pet card,
// the idle animations, the placement on a spot and the pet-shop panel. The controller is disabled
// after its Awake, so each test calls the roster methods itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/loop/guard.h"
#include "platform/math/random.h"
#include "tests/game/controller/controller_rig_fixture.h"

namespace game {
namespace {

using engine::Animator;
using engine::LogLevel;
using engine::PlayerPrefs;

// Tests write the store after the controller's Awake, so nothing they write is acted on until they
// call a roster method. A slot awaits a pet when its unlock flag is 1 and its created flag is not;
// UnlockSlot gives exactly that on a cleared store.
class RosterTest : public testing::ControllerRig {
 protected:
  MainGameController& BuildRoster(int prefabs = 2) {
    Build({.prefabs = prefabs});
    c->set_enabled(false);
    return *c;
  }

  static void UnlockSlot(int slot) { PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, slot), 1); }
  // Looks for the six keys SpawnPet writes as a pet's record, and one of them is enough. The two
  // slot flags are not counted, so an unlocked empty slot gives false.
  static bool SlotHasRecord(int slot) {
    for (std::string_view prefix : {PetCounterKeyPrefix, PetNameKeyPrefix, FoodKeyPrefix, TrainingKeyPrefix,
                                    BathingKeyPrefix, EnergyKeyPrefix})
      if (PlayerPrefs::HasKey(PetKey(prefix, slot))) return true;
    return false;
  }
  bool IsPetName(const std::string& name) const {
    const std::vector<std::string> names = c->petNames.ToVector();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// --- SpawnPet

TEST_F(RosterTest, SpawnPetWithoutAnAwaitingSlotReturnsItsArgumentAndChangesNothing) {
  BuildRoster();
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);  // created, locked
  UnlockSlot(1);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 1), 1);  // created, unlocked
  const engine::PrefsImage before = world.prefs().Snapshot();
  EXPECT_EQ(c->SpawnPet(5), 5);
  EXPECT_EQ(world.prefs().Snapshot(), before);
  EXPECT_FALSE(c->petIntroPanel->activeSelf());
  for (int slot = 0; slot < kPetSlots; ++slot) EXPECT_FALSE(c->pets[slot]);
}

TEST_F(RosterTest, SpawnPetNeverDrawsTheAvoidedPrefabAndKeepsTheValuesInRange) {
  BuildRoster(2);
  // With two prefabs and index 0 to avoid, index 1 is the one choice left, whatever the draw.
  // Forty seeds vary the random values while keeping a failure repeatable.
  for (int round = 0; round < 40; ++round) {
    // Clearing the store removes the created flag of the last round, so slot 0 awaits a pet again.
    PlayerPrefs::DeleteAll();
    UnlockSlot(0);
    engine::Random::InitState(round);
    EXPECT_EQ(c->SpawnPet(0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 0)), 1) << round;
    const float food = PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0));
    const float training = PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0));
    const float bathing = PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 0));
    // Food starts at a quarter or more, while training and bathing may start at 0 and go no higher
    // than 0.8; energy starts full in every round.
    EXPECT_TRUE(food >= 0.25f && food <= 1.0f) << food;
    EXPECT_TRUE(training >= 0.0f && training <= 0.8f) << training;
    EXPECT_TRUE(bathing >= 0.0f && bathing <= 0.8f) << bathing;
    EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, 0)), 1.0f);
    EXPECT_TRUE(IsPetName(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0))));
  }
}

// A new pet is named apart from the owned pets while a name is free; with every name taken, any
// name does. Only owned pets count: a name stored in a slot without a pet is free.
TEST_F(RosterTest, SpawnPetTakesANameNoOwnedPetHasWhileOneIsFree) {
  BuildRoster(2);
  const std::vector<std::string> names = c->petNames.ToVector();
  ASSERT_EQ(names.size(), 7u);
  for (int round = 0; round < 30; ++round) {
    PlayerPrefs::DeleteAll();
    engine::Random::InitState(round);
    // Slots 0 to 5 own six of the names; slot 8 stores the seventh but holds no pet.
    for (int slot = 0; slot < 6; ++slot) {
      PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, slot), 1);
      PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, slot), names[static_cast<std::size_t>(slot)]);
    }
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, 8), names[6]);
    // Slots 0 to 5 are created but not unlocked, so slot 6 is the only one that awaits a pet.
    UnlockSlot(6);
    c->SpawnPet(0);
    EXPECT_EQ(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 6)), names[6]) << round;
    // All seven owned now: the next pet still gets one of them.
    UnlockSlot(7);
    c->SpawnPet(0);
    EXPECT_TRUE(IsPetName(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 7)))) << round;
  }
}

// The prefab's builder runs while the pet is created: the record is stored by then, and the
// slot is marked as holding a pet only afterwards.
TEST_F(RosterTest, SpawnPetStoresTheRecordThenCreatesThePetThenMarksTheSlot) {
  BuildRoster(2);
  UnlockSlot(0);
  std::vector<bool> storedAtCreation;
  // Starts as true so that the final check for false can pass only if the builder ran and found
  // the flag unset.
  bool createdFlagAtCreation = true;
  // A copy taken before the builder is replaced. The wrapper calls this copy, since calling
  // through petPrefabs[1] would call itself without end. Index 1 is the prefab SpawnPet must take
  // here, as it is told to avoid 0.
  const engine::Prefab inner = c->petPrefabs[1];
  c->petPrefabs[1].build = [&, inner]() -> GameObject& {
    for (std::string_view prefix : {PetCounterKeyPrefix, PetNameKeyPrefix, FoodKeyPrefix, TrainingKeyPrefix,
                                    BathingKeyPrefix, EnergyKeyPrefix})
      storedAtCreation.push_back(PlayerPrefs::HasKey(PetKey(prefix, 0)));
    createdFlagAtCreation = PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)) == 1;
    return inner.build();
  };
  c->SpawnPet(0);
  // The wrapper adds six entries a run, so equality also proves that the pet was created exactly
  // once.
  EXPECT_EQ(storedAtCreation, std::vector<bool>(6, true));
  EXPECT_FALSE(createdFlagAtCreation);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 1);
}

TEST_F(RosterTest, SpawnPetCreatesThePetAtItsSpawnPointUnderThePetsParentAndIntroducesIt) {
  BuildRoster(2);
  UnlockSlot(0);
  UnlockSlot(2);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);  // slot 0 already has its pet
  c->petSpawnPoints[2]->transform().set_rotation(engine::Quaternion::Euler({0, 90, 0}));
  // Slot 0 is filled and slot 1 locked, so slot 2 gets the pet. Avoiding index 1 of two leaves
  // index 0, Puppy.
  c->SpawnPet(1);

  const Ref<GameObject>& pet = c->pets[2];
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->name, "Puppy");  // the prefab's own name: the prefix of its states
  EXPECT_EQ(pet->transform().parent().Get(), &c->petsParent->transform());
  EXPECT_EQ(pet->transform().position(), c->petSpawnPoints[2]->transform().position());
  EXPECT_EQ(pet->transform().rotation(), c->petSpawnPoints[2]->transform().rotation());
  EXPECT_FLOAT_EQ(ImageOn(c->foodBar).fillAmount(), PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 2)));
  EXPECT_FLOAT_EQ(ImageOn(c->trainingBar).fillAmount(), PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 2)));
  EXPECT_FLOAT_EQ(ImageOn(c->bathingBar).fillAmount(), PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 2)));

  EXPECT_TRUE(c->petIntroPanel->activeSelf());
  EXPECT_TRUE(AnimatorOn(c->petIntroPanel).GetBool(PetIntroOpenBool));
  GameObject& content = ChildOf(c->petIntroPanel, 0);
  EXPECT_EQ(TextOn(content.transform().GetChild(2).gameObject()).text,
            PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 2)));
  EXPECT_EQ(TextOn(content.transform().GetChild(1).gameObject()).text, PetIntroCaption);
}

TEST_F(RosterTest, EachSpawnFillsTheNextAwaitingSlotInsteadOfRewritingTheLast) {
  BuildRoster(3);
  UnlockSlot(0);
  UnlockSlot(1);
  c->SpawnPet(0);
  const std::string firstName = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0));
  const float firstFood = PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0));
  c->SpawnPet(0);
  EXPECT_EQ(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0)), firstName);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0)), firstFood);
  EXPECT_TRUE(c->pets[1]);
  EXPECT_TRUE(SlotHasRecord(1));
  // With no slot awaiting a pet the call hands back its argument and must not spill over into the
  // locked slot 2.
  EXPECT_EQ(c->SpawnPet(0), 0);  // both unlocked slots hold pets now
  EXPECT_FALSE(SlotHasRecord(2));
}

TEST_F(RosterTest, WithOnePrefabSpawnPetTakesItEvenWhenItIsTheOneToAvoid) {
  BuildRoster(1);
  UnlockSlot(0);
  // A list of one leaves no other choice, so the rule against the given index gives way and index
  // 0 is stored.
  EXPECT_EQ(c->SpawnPet(0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 0)), 0);
  ASSERT_TRUE(c->pets[0]);
  EXPECT_EQ(c->pets[0]->name, "Puppy");
}

TEST_F(RosterTest, WithoutPrefabsSpawnPetLogsAnErrorAndWritesNothing) {
  BuildRoster(0);
  // Slot 0 awaits a pet, so it is the empty prefab list that ends the call. It has to end before
  // the first write, which leaves the slot still awaiting its pet.
  UnlockSlot(0);
  EXPECT_EQ(c->SpawnPet(3), 3);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, NoPetPrefabsErrorText));
  EXPECT_FALSE(SlotHasRecord(0));
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 0);
  EXPECT_FALSE(c->petIntroPanel->activeSelf());
}

// --- owned pets and averages

TEST_F(RosterTest, SpawnOwnedPetsRecreatesExactlyTheSlotsWithBothFlags) {
  BuildRoster(3);
  StorePet(0, 2, "Luna", 0.1f, 0.2f, 0.3f, 0.9f);
  StorePet(4, 1, "Max", 0.4f, 0.5f, 0.6f, 0.7f);
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 5), 1);           // unlocked, empty
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 3), 1);  // created, its flag not set: unlocked
  // Slot 0 is selected while slot 4 is the last owned one, which separates the two sources below:
  // the care bars take 0.4, 0.5 and 0.6 from slot 4, and the energy image takes 0.9 from slot 0
  // rather than 0.7.
  PlayerPrefs::SetInt(SelectedPetKey, 0);
  c->SpawnOwnedPets();

  ASSERT_TRUE(c->pets[0]);
  // Slot 3 has a created flag but no unlock flag and still gets its pet; the mismatch is reported
  // by the single warning checked below. Slot 5, unlocked but not created, stays empty.
  ASSERT_TRUE(c->pets[3]);
  ASSERT_TRUE(c->pets[4]);
  EXPECT_EQ(c->pets[0]->name, "Bunny");
  EXPECT_EQ(c->pets[4]->name, "Kitten");
  for (int slot : {1, 2, 5, 6, 7, 8}) EXPECT_FALSE(c->pets[slot]) << slot;
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'PetUnlocked3' holds 0"), 1u);
  // The care bars show the last pet recreated; the energy image the selected one.
  EXPECT_FLOAT_EQ(ImageOn(c->foodBar).fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(ImageOn(c->trainingBar).fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(ImageOn(c->bathingBar).fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(ImageOn(c->energyFill).fillAmount(), 0.9f);
}

// A prefab index the game never stores is read as the nearest in the list, with one warning, and
// the stored value is kept.
TEST_F(RosterTest, SpawnOwnedPetsReadsAStoredPrefabOutsideTheListAsTheNearest) {
  BuildRoster(2);
  StorePet(0, 1, "Luna", 0.1f, 0.2f, 0.3f);
  StorePet(1, 7, "Max", 0.4f, 0.5f, 0.6f);
  StorePet(2, -3, "Bella", 0.4f, 0.5f, 0.6f);
  c->SpawnOwnedPets();
  // The second call meets the same stored values again, and the counts of 1 below show that each
  // is reported once, not on every read. With two prefabs the range is 0 to 1, so 7 is read as 1
  // and -3 as 0.
  c->SpawnOwnedPets();
  ASSERT_TRUE(c->pets[1]);
  ASSERT_TRUE(c->pets[2]);
  EXPECT_EQ(c->pets[1]->name, c->petPrefabs[1].name);
  EXPECT_EQ(c->pets[2]->name, c->petPrefabs[0].name);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'PetPrefab1' holds 7, which is not 0 to 1"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'PetPrefab2' holds -3, which is not 0 to 1"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 1)), 7);
}

TEST_F(RosterTest, AveragesAreRecomputedUpToTheSelectedSlotOnly) {
  BuildRoster();
  for (int slot = 0; slot <= 5; ++slot)
    StorePet(slot, 0, "P", 0.3f * static_cast<float>(slot % 3), 0.5f, 0.1f * static_cast<float>(slot));
  PlayerPrefs::SetInt(SelectedPetKey, 4);
  // Slot 5 has stored values too, which would average (0.6 + 0.5 + 0.5) / 3, about 0.533. The
  // marker 0.77 surviving shows that the work stopped at slot 4.
  c->taskAverages[5] = 0.77f;
  c->RefreshTaskAverages();
  for (int slot = 0; slot <= 4; ++slot) {
    const float expected =
        (0.3f * static_cast<float>(slot % 3) + 0.5f + 0.1f * static_cast<float>(slot)) / 3.0f;
    EXPECT_FLOAT_EQ(c->taskAverages[slot], expected) << slot;
  }
  EXPECT_FLOAT_EQ(c->taskAverages[5], 0.77f);
  // Both bars show the selected slot's average: for slot 4 that is (0.3 + 0.5 + 0.4) / 3 = 0.4.
  EXPECT_FLOAT_EQ(AverageImage(c->totalTasksBar).fillAmount(), c->taskAverages[4]);
  EXPECT_FLOAT_EQ(AverageImage(c->tasksBar).fillAmount(), c->taskAverages[4]);
}

TEST_F(RosterTest, FoodTrainingAndBathingOfPointNinePointNineOnePointTwoMakeACompleteDay) {
  BuildRoster();
  // Bathing above 1 counts in full: (0.9 + 0.9 + 1.2) / 3 = 1. Capping it at 1 first would give
  // about 0.933. The checks compare without tolerance, so a result one rounding step below 1
  // fails.
  StorePet(0, 0, "P", 0.9f, 0.9f, 1.2f);
  c->RefreshTaskAverages();
  EXPECT_EQ(c->taskAverages[0], 1.0f);
  EXPECT_EQ(AverageImage(c->totalTasksBar).fillAmount(), 1.0f);
}

TEST_F(RosterTest, AViewAreaSelectedRecomputesEveryPetSlotWithoutOverrunning) {
  BuildRoster();
  StorePet(8, 0, "P", 0.6f, 0.6f, 0.6f);
  // 11 is a view area, not a pet slot, so the averages have to end at the last pet slot rather
  // than at the selected index. Slot 8 gets its 0.6 and entry 9 keeps 0.
  PlayerPrefs::SetInt(SelectedPetKey, 11);
  c->RefreshTaskAverages();
  EXPECT_FLOAT_EQ(c->taskAverages[8], 0.6f);
  EXPECT_EQ(c->taskAverages[9], 0.0f);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// --- pet card

TEST_F(RosterTest, PetCardShowsTheSlotsNameAndBarsWithValuesAboveOneFull) {
  BuildRoster();
  StorePet(3, 0, "Daisy", 0.2f, 1.15f, 0.4f);
  PlayerPrefs::SetFloat(PetKey(EntertainmentKeyPrefix, 3), 0.6f);
  c->ShowPetCard(3);
  EXPECT_TRUE(c->petCardPanel->activeSelf());
  EXPECT_EQ(TextOn(ChildOf(c->petCardPanel, 13)).text, "Daisy");
  EXPECT_EQ(TextOn(Named(PetNameLabelName)).text, "Daisy");
  EXPECT_FLOAT_EQ(ImageOn(c->foodBar).fillAmount(), 0.2f);
  // Only the display is capped at 1; the surplus has to stay in the store, because the averages
  // use it.
  EXPECT_FLOAT_EQ(ImageOn(c->trainingBar).fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 3)), 1.15f);  // the store keeps it
  EXPECT_FLOAT_EQ(ImageOn(c->bathingBar).fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(ImageOn(c->entertainmentBar).fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(ImageOn(c->searchingBar).fillAmount(), 0.0f);  // never raised: reads 0
}

// --- idles

class IdleTest : public RosterTest {
 protected:
  // Pets in slots 0 and 2, each in its "sit" state at `plays` plays, walking at speed 2.4.
  void PlacePets(float plays) {
    BuildRoster(2);
    StorePet(0, 0, "A", 0.5f, 0.5f, 0.5f);
    StorePet(2, 1, "B", 0.5f, 0.5f, 0.5f);
    PlayerPrefs::SetInt(FreePlayModeKey, 1);
    c->SpawnOwnedPets();
    for (int slot : {0, 2}) {
      Animator& animator = Pet(slot);
      // plays sets the state's normalized time, counted in whole plays, so 1.9 is just short of
      // the end of the second play.
      animator.Play(c->pets[slot]->name + std::string(StateSuffixA), 0, plays);
      animator.SetFloat(SpeedParam, 2.4f);
    }
  }
  Animator& Pet(int slot) { return *c->pets[slot]->GetComponent<Animator>(); }
  bool IsIdleOf(int slot, const std::string& state) const {
    for (const std::string& suffix : c->idleStates.ToVector())
      if (state == c->pets[slot]->name + suffix) return true;
    return false;
  }
};

TEST_F(IdleTest, AStateThatHasPlayedTwiceIsReplacedByARandomIdle) {
  PlacePets(2.0f);
  c->PlayRandomIdle();
  for (int slot : {0, 2}) {
    // Exactly 2 plays is enough to be replaced, so the limit is inclusive; the next test shows 1.9
    // falling short of it.
    const engine::AnimatorTransition& last = Pet(slot).lastTransition(0);
    EXPECT_TRUE(last.crossFade) << slot;
    EXPECT_FLOAT_EQ(last.duration, 0.25f);
    EXPECT_TRUE(IsIdleOf(slot, last.stateName)) << last.stateName;
    EXPECT_EQ(Pet(slot).GetFloat(SpeedParam), 0.0f);
  }
  // The prefix is a single field of the controller, not one per pet, so after the call it holds
  // the name of the last pet, the one in slot 2.
  EXPECT_EQ(c->petStatePrefix, c->pets[2]->name);
}

TEST_F(IdleTest, AStateInItsFirstTwoPlaysIsLeftAlone) {
  PlacePets(1.9f);
  c->PlayRandomIdle();
  for (int slot : {0, 2}) {
    EXPECT_FALSE(Pet(slot).lastTransition(0).crossFade) << slot;
    EXPECT_EQ(Pet(slot).GetFloat(SpeedParam), 2.4f);
  }
  EXPECT_FLOAT_EQ(c->idleStateInfo.normalizedTime, 1.9f);
}

TEST_F(IdleTest, NoIdlesOutsideFreePlayOrDuringTheDragTask) {
  // Three plays is past the limit, so only the modes can hold the idles back. The first call has
  // free play and the drag task both on, the second has both off, so each condition is tested
  // alone.
  PlacePets(3.0f);
  PlayerPrefs::SetInt(DragTaskModeKey, 1);
  c->PlayRandomIdle();
  PlayerPrefs::SetInt(DragTaskModeKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 0);
  c->PlayRandomIdle();
  for (int slot : {0, 2}) EXPECT_FALSE(Pet(slot).lastTransition(0).crossFade) << slot;
}

// --- placement on a spot

TEST_F(RosterTest, PlacePetAtRouteStartPutsTheSelectedPetOnTheSpot) {
  BuildRoster();
  StorePet(0, 0, "A", 0.5f, 0.5f, 0.5f);
  c->SpawnOwnedPets();
  // The move state's name is built from this prefix. PlayRandomIdle sets it, but no idle has run
  // in this test, so it is set by hand.
  c->petStatePrefix = c->pets[0]->name;
  // Slot 0's set is shown, although the rig hides spot 4 itself; the set's visibility is what
  // allows the placement.
  c->PlacePetAtRouteStart(4);
  const engine::Vector3 spot = ChildOf(c->petSlots[0], 4).transform().position();
  const engine::Vector3 at = c->pets[0]->transform().position();
  EXPECT_NEAR(at.x, spot.x, 1e-4f);
  EXPECT_NEAR(at.y, spot.y, 1e-4f);
  EXPECT_NEAR(at.z, spot.z, 1e-4f);
  EXPECT_EQ(c->pets[0]->GetComponent<Animator>()->lastTransition(0).stateName,
            c->pets[0]->name + std::string(MoveStateSuffix));
}

TEST_F(RosterTest, PlacePetAtRouteStartDoesNothingWhileTheSlotsSpotSetIsHidden) {
  BuildRoster();
  StorePet(1, 0, "A", 0.5f, 0.5f, 0.5f);
  c->SpawnOwnedPets();
  PlayerPrefs::SetInt(SelectedPetKey, 1);  // slot 1's set starts hidden
  // The pet stands at its spawn point (5, 0, 0), away from the spots of its set, so a placement
  // would show as a changed position.
  const engine::Vector3 before = c->pets[1]->transform().position();
  c->PlacePetAtRouteStart(3);
  EXPECT_EQ(c->pets[1]->transform().position(), before);
}

// --- the pet-shop panel

TEST_F(RosterTest, OpeningThePetShopCountsAtLeastOnePetAndSwapsThePanels) {
  BuildRoster();
  // Starts as true so that the check after opening proves the call cleared it; closing the panel
  // sets it again.
  MainGameController::itemPicked = true;
  c->ShowPetsOwnedPanel();
  EXPECT_FALSE(MainGameController::itemPicked);
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 1);
  EXPECT_EQ(TextOn(ChildOf(Ref<GameObject>(ChildOf(c->petShopPanel, 0)), 0)).text, "1");
  EXPECT_TRUE(c->buttonSound->GetComponent<engine::AudioSource>()->isPlaying());
  // Opening shows children 0 and 5 and hides 1 and 4; children 2 and 3 stay visible throughout.
  const std::vector<bool> opened = {true, false, true, true, false, true};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(ChildOf(c->shopButtonBar, static_cast<int>(i)).activeSelf(), opened[i]) << i;
  EXPECT_FALSE(c->mainHudGroup->activeSelf());
  EXPECT_TRUE(c->petShopPanel->activeSelf());

  c->HidePetsOwnedPanel();
  EXPECT_TRUE(MainGameController::itemPicked);
  // The same pattern the rig starts with, so closing brings the bar back to its first state.
  const std::vector<bool> closed = {false, true, true, true, true, false};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(ChildOf(c->shopButtonBar, static_cast<int>(i)).activeSelf(), closed[i]) << i;
  EXPECT_TRUE(c->mainHudGroup->activeSelf());
  EXPECT_FALSE(c->petShopPanel->activeSelf());
}

TEST_F(RosterTest, ThePetShopShowsTheStoredCount) {
  BuildRoster();
  // The minimum of 1 does not replace a higher count: a stored 3 is shown and left as it is.
  PlayerPrefs::SetInt(PetsOwnedKey, 3);
  c->ShowPetsOwnedPanel();
  EXPECT_EQ(TextOn(ChildOf(Ref<GameObject>(ChildOf(c->petShopPanel, 0)), 0)).text, "3");
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 3);
}

}  // namespace
}  // namespace game
