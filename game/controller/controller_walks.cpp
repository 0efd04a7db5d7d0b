// MainGameController: the pet walks (care items A and B, the way home, the end-of-day route) and
// the first-run arrival of the guest pet with its companion.
//
// Every walk is the same steering step: turn toward the target by a spherical interpolation and
// move along the walker's own forward direction, until the walker is within kArrivalDistance.
// A pet's animator state names are the animator object's name followed by a state suffix.

#include "game/common/pet_care_record.h"
#include "game/common/pet_state_names.h"
#include "game/common/scene_access.h"
#include "game/controller/care_item_table.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using engine::Animator;
using engine::PlayerPrefs;
using engine::Transform;
using engine::Vector3;

namespace {

// A walker within this distance of its target has arrived.
constexpr float kArrivalDistance = 1.0f;
// Care-item walks (A, B and home) go slower than the day walk and the guest arrival.
constexpr float kCareWalkSpeed = 0.8f;  // units per second
// The walk animation: its speed parameter and its quicker cross-fade.
constexpr float kWalkAnimationSpeed = 2.4f;
constexpr float kWalkCrossFadeSeconds = 0.1f;
// A state that has played more than this many times holds the care-item walks.
constexpr float kAnimationFinishedPlays = 7.0f;
// Delay of the care-item hooks after the pet reaches its item.
constexpr float kItemTaskDoneDelaySeconds = 5.0f;
// The pet's reaction icon: child kReactionIconChild of its child kReactionIconParent.
constexpr int kReactionIconParent = 9;
constexpr int kReactionIconChild = 1;

constexpr float kGuestFood = 0.75f;
constexpr float kGuestFullCare = 1.0f;

Transform& ChildOf(const Ref<GameObject>& object, int index) { return object->transform().GetChild(index); }

float DistanceTo(const Transform& walker, const Vector3& target) {
  return Vector3::Distance(walker.position(), target);
}

// One steering step of `walker` toward `target` at `speed` units per second.
void SteerToward(Transform& walker, const Vector3& target, float speed, float turnSpeed) {
  const float dt = engine::Time::deltaTime();
  const Vector3 direction = target - walker.position();
  walker.set_rotation(engine::Quaternion::Slerp(walker.rotation(),
                                                engine::Quaternion::LookRotation(direction), turnSpeed * dt));
  walker.set_position(walker.position() + walker.forward() * speed * dt);
}

void HideReactionIcon(const Ref<GameObject>& pet) {
  pet->transform().GetChild(kReactionIconParent).GetChild(kReactionIconChild).gameObject().SetActive(false);
}

void ShowBar(const Ref<GameObject>& bar, float value) { Require<engine::Image>(bar).set_fillAmount(value); }

}  // namespace

// --- animation switches, each acting once until its latch is set again

void MainGameController::StartPetWalk() {
  if (!itemTaskReadyA) return;
  itemTaskReadyA = false;
  Animator& animator = PetAnimator(pets[SelectedPet()]);
  animator.SetFloat(SpeedParam, kWalkAnimationSpeed);
  animator.CrossFade(PetStateName(animator, MoveStateSuffix), kWalkCrossFadeSeconds);
}

void MainGameController::StopPetWalk() {
  if (!walkStopReady) return;
  walkStopReady = false;
  Animator& animator = PetAnimator(pets[SelectedPet()]);
  animator.SetFloat(SpeedParam, 0.0f);
  animator.CrossFade(PetStateName(animator, IdleStateSuffix), crossFadeTime);
}

namespace {

void FinishRoute(MainGameController& controller, std::string_view endSuffix, const Ref<GameObject>& marker) {
  Animator& animator = PetAnimator(controller.pets[SelectedPet()]);
  animator.SetFloat(SpeedParam, 0.0f);
  animator.CrossFade(PetStateName(animator, endSuffix), controller.crossFadeTime);
  marker->SetActive(true);
  Require<engine::AudioSource>(marker).Play();
}

// A care item's walk is over: the pet plays the item's end state and its done marker shows.
void FinishCareItemRoute(MainGameController& c, const CareItemRow& r) {
  if (!(c.*r.finishReady)) return;
  c.*r.finishReady = false;
  FinishRoute(c, r.endStateSuffix, c.*r.routeDoneMarker);
}

// One step of the selected pet's walk to the care item it was given.
void TickCareItemRoute(MainGameController& c, const CareItemRow& r) {
  const int slot = SelectedPet();
  if (r.walkChecksKey && PlayerPrefs::GetInt(PetKey(r.keyPrefix, slot)) != 1) return;
  if (c.IsAnimationFinished() || c.*r.routeArmed != 1.0f) return;
  const Ref<GameObject>& pet = c.pets[slot];
  const Ref<GameObject>& set = (c.*r.slotObjects)[slot];
  Transform& item = ChildOf(set, r.walkTargetChild);
  Transform& walker = pet->transform();
  if (DistanceTo(walker, item.position()) > kArrivalDistance) {
    HideReactionIcon(pet);
    c.StartPetWalk();
    SteerToward(walker, item.position(), kCareWalkSpeed, c.turnSpeed);
    c.*r.finishReady = true;
  } else if (c.*r.routeWalking) {
    walker.set_rotation(item.rotation());
    walker.set_position(ChildOf(set, r.walkStandChild).position());
    FinishCareItemRoute(c, r);
    c.itemTaskReadyA = true;
    c.Invoke(r.taskDone, kItemTaskDoneDelaySeconds);
    c.Invoke(r.place, kItemTaskDoneDelaySeconds);
  }
}

}  // namespace

void MainGameController::FinishRouteA() { FinishCareItemRoute(*this, kCareItemA); }
void MainGameController::FinishRouteB() { FinishCareItemRoute(*this, kCareItemB); }

bool MainGameController::IsAnimationFinished() {
  return PetAnimator(pets[SelectedPet()]).GetCurrentAnimatorStateInfo(0).normalizedTime >
         kAnimationFinishedPlays;
}

// --- care-item walks of the selected pet

void MainGameController::TickRouteA() { TickCareItemRoute(*this, kCareItemA); }
void MainGameController::TickRouteB() { TickCareItemRoute(*this, kCareItemB); }

void MainGameController::TickRouteC() {
  if (IsAnimationFinished() || routeCArmed != 1.0f) return;
  const int slot = SelectedPet();
  const Ref<GameObject>& pet = pets[slot];
  Transform& home = ChildOf(petSlots[slot], 1);
  Transform& walker = pet->transform();
  if (DistanceTo(walker, home.position()) > kArrivalDistance) {
    HideReactionIcon(pet);
    StartPetWalk();
    SteerToward(walker, home.position(), kCareWalkSpeed, turnSpeed);
  } else {
    walker.set_rotation(home.rotation());
    PetAnimator(pet).SetFloat(SpeedParam, 0.0f);
    petAtHome = true;
    routeCArmed = 0.0f;
  }
}

// --- the end-of-day walk

void MainGameController::MovePetAlongRoute(int route) {
  if (routeDoneFlag != 1.0f) {
    Object::Destroy(pets[route]);
    return;
  }
  const Ref<GameObject>& pet = pets[route];
  const Vector3 target = routeWaypoints[route]->transform().position();
  Transform& walker = pet->transform();
  if (DistanceTo(walker, target) > kArrivalDistance) {
    CrossFadePetState(PetAnimator(pet), MoveStateSuffix, crossFadeTime);
    SteerToward(walker, target, walkSpeed, turnSpeed);
  }
  // A slot without a created pet has nothing to walk home: its object goes at the first step.
  if (PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, route)) == 0) {
    Object::Destroy(pet);
    routeDoneFlag = 0.0f;
  }
}

// --- the guest pet

void MainGameController::SpawnGuestPet() {
  if (PlayerPrefs::GetInt(FoundItemKey(1)) != 1) return;
  if (petPrefabs.Length() == 0) {
    engine::Debug::LogError("SpawnGuestPet: the controller has no pet prefab; no guest pet arrives.");
    return;
  }
  const int prefabIndex = engine::Random::Range(0, petPrefabs.Length());
  const std::string& petName = petNames[engine::Random::Range(0, petNames.Length())];
  PlayerPrefs::SetInt(GuestPetPrefabKey, prefabIndex);
  PlayerPrefs::SetString(GuestPetNameKey, petName);
  PlayerPrefs::SetFloat(GuestPetFoodKey, kGuestFood);
  PlayerPrefs::SetFloat(GuestPetTrainingKey, kGuestFullCare);
  PlayerPrefs::SetFloat(GuestPetBathingKey, kGuestFullCare);
  PlayerPrefs::SetFloat(GuestPetEnergyKey, kGuestFullCare);

  // An earlier pet object of slot 0 is dropped from the array, not destroyed.
  const Prefab& prefab = petPrefabs[PlayerPrefs::GetInt(GuestPetPrefabKey)];
  Transform& spawn = ChildOf(guestPetRoot, 0);
  pets[0] = Object::Instantiate(prefab, spawn.position(), spawn.rotation());
  // The guest is slot 0's first pet: the slot is unlocked and holds a created pet from now on.
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 0), 1);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);

  const Transform& companionStart = guestWaypoints[0]->transform();
  guestCompanion =
      Object::Instantiate(guestCompanionPrefab, companionStart.position(), companionStart.rotation());

  const Ref<GameObject>& pet = pets[0];
  pet->transform().SetParent(&petsParent->transform());
  pet->name = prefab.name;
  petStatePrefix = PetAnimator(pet).gameObject().name;

  ShowBar(foodBar, PlayerPrefs::GetFloat(GuestPetFoodKey));
  ShowBar(bathingBar, PlayerPrefs::GetFloat(GuestPetBathingKey));
  ShowBar(trainingBar, PlayerPrefs::GetFloat(GuestPetTrainingKey));
  // The energy image shows the selected pet's energy, the guest's now that it has one: the start
  // read it before the guest came (empty), and the task starters' energy gate would refuse a pet
  // with full energy as too tired.
  ShowBar(energyFill, PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, StoredInt(SelectedPetReader))));
  RefreshTaskAverages();
  guestPetState = 1.0f;
}

namespace {

void SetCompanionWalking(const Ref<GameObject>& companion, bool walking) {
  Animator& animator = PetAnimator(companion);
  animator.SetBool(CompanionIdleBool, !walking);
  animator.SetBool(CompanionWalkBool, walking);
}

void SetArrivalBools(bool value) {
  SetAnimatorBool(GameObject::Find(ArrivalObjectNameA), ArrivalBoolA, value);
  SetAnimatorBool(GameObject::Find(ArrivalObjectNameB), ArrivalBoolB, value);
}

}  // namespace

// State 1: pet and companion walk in; 2 (set by the tutorial): the companion leaves and the pet
// goes to its door point; 3: the pet walks to its home spot; then 0. Distances are taken before
// the frame's step; a walker no farther than kArrivalDistance has arrived (one exactly at it
// would otherwise neither walk on nor arrive, and stand there for good).
void MainGameController::TickGuestPet() {
  // Before the arrival (state 0) slot 0 may hold no pet yet.
  if (guestPetState != 1.0f && guestPetState != 2.0f && guestPetState != 3.0f) return;
  Transform& walker = pets[0]->transform();
  if (guestPetState == 1.0f) {
    const Vector3 arrival = ChildOf(guestPetRoot, 1).position();
    const float distance = DistanceTo(walker, arrival);
    if (distance > kArrivalDistance) {
      StartPetWalk();
      SetCompanionWalking(guestCompanion, true);
      SteerToward(walker, arrival, walkSpeed, turnSpeed);
      SteerToward(guestCompanion->transform(), guestWaypoints[1]->transform().position(), walkSpeed,
                  turnSpeed);
    } else {
      StopPetWalk();
      SetCompanionWalking(guestCompanion, false);
      hintPointer->SetActive(true);
      SetAnimatorBool(hintPointer, HintPointerBool, true);
      Require<engine::Text>(ChildOf(hintPointer, 0)).text =
          std::string(GuestArrivalHintPrefix) + PlayerPrefs::GetString(GuestPetNameKey);
      itemTaskReadyA = true;
    }
  } else if (guestPetState == 2.0f) {
    const Vector3 door = ChildOf(guestPetRoot, 2).position();
    const Vector3 exit = guestWaypoints[2]->transform().position();
    const float petDistance = DistanceTo(walker, door);
    const float companionDistance = DistanceTo(guestCompanion->transform(), exit);
    if (petDistance > kArrivalDistance) {
      StartPetWalk();
      SteerToward(walker, door, walkSpeed, turnSpeed);
    }
    if (companionDistance > kArrivalDistance) {
      SetCompanionWalking(guestCompanion, true);
      SteerToward(guestCompanion->transform(), exit, walkSpeed, turnSpeed);
    }
    if (petDistance <= kArrivalDistance) {
      guestPetState = 3.0f;
      Object::Destroy(guestCompanion);
      SetArrivalBools(true);
    }
  } else if (guestPetState == 3.0f) {
    const Vector3 home = ChildOf(petSlots[0], 1).position();
    const float distance = DistanceTo(walker, home);
    if (distance > kArrivalDistance) {
      StartPetWalk();
      SteerToward(walker, home, walkSpeed, turnSpeed);
    } else {
      guestPetState = 0.0f;
      walker.set_rotation(engine::Quaternion::identity);
      guestPetOn = false;
      walkStopReady = true;
      SetArrivalBools(false);
    }
  }
}

}  // namespace game
