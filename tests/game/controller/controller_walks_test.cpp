// The controller's pet walks and the guest pet's arrival, on a small scene: a pet with its
// animator states and reaction icon, the slot objects the walks aim at, and the guest's points.
// The controller is disabled so that its own Start and tick stay out of the way; each test calls
// the walk methods itself between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_switches.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector3;

// Drives the controller's walk and guest methods by hand and judges them by what they leave
// behind: pet position and rotation, animator state, latches, markers, saved keys. WalksTest
// builds one pet in slot 0 with its targets, and GuestPetTest extends it with an empty slot 0 and
// the guest's points. Inputs are the controller's own fields and PlayerPrefs keys. A walk method
// called after a world step moves the pet by speed times that step's duration, so tests set the
// scene, call once, and compare with numbers such as 0.8 * kDt. Loops over rows call ResetPet
// first, because the walks leave latches spent and the pet moved.
constexpr float kDt = 0.1f;
const std::string kPetName = "Dog";

// Builds a pet as the pet prefabs do: tagged, an animator whose states are the pet's name plus a
// suffix, ten children of which child 9's child 1 is the reaction icon.
GameObject& BuildPet(engine::testing::HeadlessWorld& world, const std::string& name) {
  // The name matters beyond the scene listing: PetState is compared with this name plus a suffix,
  // so a pet built as "Cat" needs "Cat" states.
  GameObject& pet = world.Create(name);
  pet.tag = std::string(CollectibleTag);
  auto& animator = pet.AddComponent<Animator>();
  for (std::string_view suffix :
       {IdleStateSuffix, MoveStateSuffix, RouteAEndStateSuffix, RouteBEndStateSuffix})
    animator.AddState(name + std::string(suffix), 1.0f, true);
  animator.AddParameter(std::string(SpeedParam), AnimatorParameterType::Float);
  // Children are addressed by creation order, so ten of them make index 9 valid. Adding a child
  // before these would shift the icon's parent.
  for (int i = 0; i < 10; ++i) world.Create("part" + std::to_string(i), &pet);
  GameObject& iconParent = pet.transform().GetChild(9).gameObject();
  // A placeholder that pushes the reaction icon to index 1, where the walk tests look it up with
  // GetChild(9).GetChild(1).
  world.Create("icon0", &iconParent);
  world.Create("reactionIcon", &iconParent);
  return pet;
}

class WalksTest : public ::testing::Test {
 protected:
  // The world is a member, so it already exists when this body runs. Shared state and statics are
  // cleared before the controller is created, since they outlive a single test and would carry
  // flags from one to the next.
  WalksTest() {
    ResetSharedState();
    MainGameController::ResetStatics();
    engine::KitSwitches::Current().adsRemoved = true;  // Awake looks for no ad manager
    c = &world.Create(std::string(MainControllerObjectName)).AddComponent<MainGameController>();
    // Has to come before the Step at the end of this constructor, or that frame would already run
    // the controller.
    c->set_enabled(false);

    pet = &BuildPet(world, kPetName);
    c->pets[0] = pet;
    c->petStatePrefix = kPetName;
    // Only index 0 of these arrays is filled below. A test that uses another slot has to supply
    // that slot's pet and targets itself, as the Cat test does for slot 1.
    c->slotObjectsA = engine::Array<Ref<GameObject>>(kPetSlots);
    c->slotObjectsB = engine::Array<Ref<GameObject>>(kPetSlots);
    c->petSlots = engine::Array<Ref<GameObject>>(kPetSlots);
    c->routeWaypoints = engine::Array<Ref<GameObject>>(kPetSlots);
    // The child counts cover the indices the tests use: in slot object A, child 3 is the walk
    // target and child 4 the place to stand; in slot object B these are children 2 and 3; in the
    // pet slot, child 1 is home.
    c->slotObjectsA[0] = &WithChildren("SlotA0", 5);
    c->slotObjectsB[0] = &WithChildren("SlotB0", 4);
    c->petSlots[0] = &WithChildren("PetSlot0", 6);
    c->routeWaypoints[0] = &world.Create("RouteWaypoint0");
    c->routeADoneMarker = &Marker("RouteADone");
    c->routeBDoneMarker = &Marker("RouteBDone");
    // Sets the frame time that later walk calls use. Without this step a test calling a walk once
    // could not expect a move of speed * kDt.
    world.Step(kDt);
  }

  // Child i is created i-th, so its index in GetChild matches the number in its name.
  GameObject& WithChildren(const std::string& name, int count) {
    GameObject& object = world.Create(name);
    for (int i = 0; i < count; ++i) world.Create(name + "_" + std::to_string(i), &object);
    return object;
  }

  // Starts inactive with playOnAwake off, so an active marker means a walk switched it on, and an
  // audio log entry comes from an explicit play rather than from the activation.
  GameObject& Marker(const std::string& name) {
    GameObject& marker = world.Create(name);
    auto& audio = marker.AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    audio.clip = engine::AudioClip::Create(name + "Clip", 1.0f);
    marker.SetActive(false);
    return marker;
  }

  static engine::Transform& Child(const Ref<GameObject>& object, int index) {
    return object->transform().GetChild(index);
  }

  // Reads the pet pointer afresh on every call. Guest tests reassign it to the arrived pet, and
  // PetState, PetPosition and ResetPet then follow that pet.
  Animator& PetAnimator() { return *pet->GetComponent<Animator>(); }
  std::string PetState() { return PetAnimator().currentStateName(0); }
  Vector3 PetPosition() { return pet->transform().position(); }

  // The pet back at the origin facing +z, idle, with every latch armed.
  void ResetPet() {
    pet->transform().set_position(Vector3::zero);
    pet->transform().set_rotation(Quaternion::identity);
    // Starting the idle state at time 0 also resets its play count; a count above seven would hold
    // the care walks.
    PetAnimator().Play(kPetName + std::string(IdleStateSuffix), 0, 0.0f);
    // The latches are spent when their switch acts. Without arming them again, a second arriving
    // row could not play its end state, because an earlier row had used the latch up.
    c->itemTaskReadyA = c->walkStopReady = c->routeAFinishReady = c->routeBFinishReady = true;
  }

  // Declared first, so it is built before the constructor body needs it. The two pointers below
  // merely refer to objects in this world and own nothing.
  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
  GameObject* pet = nullptr;
};

// --- the steering step and the arrival thresholds

TEST_F(WalksTest, SteeringStepMovesAlongTheForwardDirectionAtTheWalkSpeed) {
  // The found key for slot 0 and a done flag of 1 are both required: lacking either,
  // MovePetAlongRoute destroys the pet instead of moving it.
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);
  c->routeDoneFlag = 1.0f;
  c->routeWaypoints[0]->transform().set_position({0, 0, 10});
  c->MovePetAlongRoute(0);
  // The day walk goes at 3.0 units a second, so one step of 0.1 s covers 0.3. The target lies
  // straight ahead, which keeps x at 0.
  EXPECT_NEAR(PetPosition().z, 3.0f * kDt, 1e-5f);
  EXPECT_NEAR(PetPosition().x, 0.0f, 1e-6f);
  EXPECT_EQ(PetState(), kPetName + std::string(MoveStateSuffix));
  EXPECT_FLOAT_EQ(PetAnimator().lastTransition(0).duration, c->crossFadeTime);

  ResetPet();
  c->routeCArmed = 1.0f;
  Child(c->petSlots[0], 1).set_position({0, 0, 10});
  c->TickRouteC();
  // The home walk is slower: 0.8 * 0.1 gives 0.08 units for the same step.
  EXPECT_NEAR(PetPosition().z, 0.8f * kDt, 1e-5f);
}

TEST_F(WalksTest, SteeringTurnsTowardATargetToTheSide) {
  c->routeCArmed = 1.0f;
  Child(c->petSlots[0], 1).set_position({10, 0, 0});
  c->TickRouteC();
  // One step turns the pet by the fraction turnSpeed * kDt of the 90 degrees between +z and +x,
  // not all the way to the target.
  const Quaternion expected =
      Quaternion::Slerp(Quaternion::identity, Quaternion::LookRotation(Vector3::right), c->turnSpeed * kDt);
  EXPECT_NEAR(Quaternion::Angle(pet->transform().rotation(), expected), 0.0f, 0.01f);
  // The pet began facing +z, so x can grow in this first step only if the turn is applied before
  // the move.
  EXPECT_GT(PetPosition().x, 0.0f);
}

// One row of an arrival test: the distance to the target before a single tick, and whether that
// tick must count as arrival.
struct ArrivalCase {
  float distance;
  bool arrives;
};
// Values just inside, on and just outside the threshold, which pin the comparison as inclusive:
// exactly 1.0 still arrives. The two care walks, the home walk and the day walk share these rows.
constexpr ArrivalCase kCareAndDayArrivals[] = {{0.99f, true}, {1.0f, true}, {1.01f, false}};

TEST_F(WalksTest, CareItemWalkAArrivesWithinOneUnit) {
  c->routeAArmed = 1.0f;
  c->routeAWalking = true;
  // Route A does not move without this key, so it is set before the rows to leave distance as the
  // one thing that varies.
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  Child(c->slotObjectsA[0], 3).set_rotation(Quaternion::Euler(0, 90, 0));
  // The standing place lies away from the walk target on purpose. With the pet at the origin and
  // the item at z 0.99, ending at (5, 0, 5) proves the pet was placed there rather than stopped
  // where it was.
  Child(c->slotObjectsA[0], 4).set_position({5, 0, 5});
  for (const ArrivalCase& row : kCareAndDayArrivals) {
    SCOPED_TRACE(row.distance);
    ResetPet();
    Child(c->slotObjectsA[0], 3).set_position({0, 0, row.distance});
    c->TickRouteA();
    if (row.arrives) {
      EXPECT_EQ(PetPosition(), Vector3(5, 0, 5));  // stands at its eating place, facing the item
      EXPECT_NEAR(Quaternion::Angle(pet->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
      EXPECT_EQ(PetState(), kPetName + std::string(RouteAEndStateSuffix));
      EXPECT_TRUE(c->routeADoneMarker->activeSelf());
      // Arrival schedules the follow-up work by method name. No frame is stepped inside this loop,
      // so the calls stay pending and their effects do not disturb later rows.
      EXPECT_TRUE(c->IsInvoking("OnItemATaskDone"));
      EXPECT_TRUE(c->IsInvoking("PlaceItemA"));
    } else {
      EXPECT_NEAR(PetPosition().z, 0.8f * kDt, 1e-5f);
      EXPECT_EQ(PetState(), kPetName + std::string(MoveStateSuffix));
      // BuildPet never hides the reaction icon, so an inactive icon here is the walk's doing.
      EXPECT_FALSE(pet->transform().GetChild(9).GetChild(1).gameObject().activeSelf());
    }
  }
}

TEST_F(WalksTest, CareItemWalkBArrivesWithinOneUnit) {
  c->routeBArmed = 1.0f;
  c->routeBWalking = true;
  // The place where the pet ends up, distinct from child 2, which the pet walks toward. The marker
  // and rotation are left to the route A test.
  Child(c->slotObjectsB[0], 3).set_position({-4, 0, 2});
  for (const ArrivalCase& row : kCareAndDayArrivals) {
    SCOPED_TRACE(row.distance);
    ResetPet();
    Child(c->slotObjectsB[0], 2).set_position({0, 0, row.distance});
    c->TickRouteB();
    if (row.arrives) {
      EXPECT_EQ(PetPosition(), Vector3(-4, 0, 2));
      EXPECT_EQ(PetState(), kPetName + std::string(RouteBEndStateSuffix));
      EXPECT_TRUE(c->IsInvoking("OnItemBTaskDone"));
      EXPECT_TRUE(c->IsInvoking("PlaceItemB"));
    } else {
      EXPECT_NEAR(PetPosition().z, 0.8f * kDt, 1e-5f);
    }
  }
}

TEST_F(WalksTest, HomeWalkArrivesWithinOneUnit) {
  // Arrival copies this facing. The target is straight ahead of the pet, so the walk itself could
  // not produce 180 degrees.
  Child(c->petSlots[0], 1).set_rotation(Quaternion::Euler(0, 180, 0));
  for (const ArrivalCase& row : kCareAndDayArrivals) {
    SCOPED_TRACE(row.distance);
    ResetPet();
    // Arriving home clears routeCArmed, so it is armed for every row. Routes A and B are armed
    // once before their loops.
    c->routeCArmed = 1.0f;
    c->petAtHome = false;
    // A non-zero speed beforehand, so that reading 0 after arrival shows the walk cleared it.
    PetAnimator().SetFloat(SpeedParam, 2.4f);
    Child(c->petSlots[0], 1).set_position({0, 0, row.distance});
    c->TickRouteC();
    EXPECT_EQ(c->petAtHome, row.arrives);
    EXPECT_EQ(c->routeCArmed, row.arrives ? 0.0f : 1.0f);
    if (row.arrives) {
      // Home differs from the care walks: the pet stays where it stopped, up to one unit short of
      // the home point, and is not moved onto it.
      EXPECT_EQ(PetPosition(), Vector3::zero);
      EXPECT_NEAR(Quaternion::Angle(pet->transform().rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.01f);
      EXPECT_EQ(PetAnimator().GetFloat(SpeedParam), 0.0f);
    }
  }
}

TEST_F(WalksTest, DayWalkArrivesWithinOneUnitAndStaysThere) {
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);
  c->routeDoneFlag = 1.0f;
  for (const ArrivalCase& row : kCareAndDayArrivals) {
    SCOPED_TRACE(row.distance);
    ResetPet();
    c->routeWaypoints[0]->transform().set_position({0, 0, row.distance});
    c->MovePetAlongRoute(0);
    // Arrival means neither a move nor a switch to the walking state, so the two checks are mirror
    // images: the row at 1.01 leaves the origin and walks, while 0.99 and 1.0 do neither.
    EXPECT_EQ(PetPosition() == Vector3::zero, row.arrives);
    EXPECT_EQ(PetState() == kPetName + std::string(MoveStateSuffix), !row.arrives);
  }
  // A destroyed object disappears with the next frame, so the check has to wait for one.
  world.Step(kDt);
  EXPECT_TRUE(c->pets[0]);  // a created pet is never destroyed by its walk
}

// --- gates of the care-item walks

TEST_F(WalksTest, RouteAWaitsForItsCareItemKeyRouteBDoesNot) {
  c->routeAArmed = c->routeBArmed = 1.0f;
  Child(c->slotObjectsA[0], 3).set_position({0, 0, 10});
  Child(c->slotObjectsB[0], 2).set_position({0, 0, 10});
  // Route A goes first: the pet still at the origin afterwards can then be blamed on the absent
  // care item key alone, before route B moves it.
  c->TickRouteA();
  EXPECT_EQ(PetPosition(), Vector3::zero);
  c->TickRouteB();
  EXPECT_GT(PetPosition().z, 0.0f);

  ResetPet();
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  c->TickRouteA();
  EXPECT_GT(PetPosition().z, 0.0f);
}

TEST_F(WalksTest, CareWalksMoveOnlyWhileArmedWithExactlyOne) {
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  Child(c->slotObjectsA[0], 3).set_position({0, 0, 10});
  Child(c->petSlots[0], 1).set_position({0, 0, 10});
  // 0.5 shows that the flag is compared with 1 and not merely tested for being non-zero. The care
  // item key is set above, so arming alone holds route A back.
  for (float armed : {0.0f, 0.5f}) {
    c->routeAArmed = c->routeCArmed = armed;
    c->TickRouteA();
    c->TickRouteC();
    EXPECT_EQ(PetPosition(), Vector3::zero);
  }
}

TEST_F(WalksTest, AnimationPlayedMoreThanSevenTimesHoldsTheCareWalks) {
  const std::string idle = kPetName + std::string(IdleStateSuffix);
  // The third argument is the play position counted in whole plays: 7.0 is exactly seven and does
  // not hold the walk, 7.01 is just past and does. The limit is therefore strictly greater than
  // seven.
  PetAnimator().Play(idle, 0, 7.0f);
  EXPECT_FALSE(c->IsAnimationFinished());
  PetAnimator().Play(idle, 0, 7.01f);
  EXPECT_TRUE(c->IsAnimationFinished());

  c->routeCArmed = 1.0f;
  Child(c->petSlots[0], 1).set_position({0, 0, 10});
  c->TickRouteC();
  EXPECT_EQ(PetPosition(), Vector3::zero);

  // The count belongs to the current state, so starting a different one brings it back near zero
  // and the still armed home walk moves again.
  PetAnimator().CrossFade(kPetName + std::string(RouteAEndStateSuffix), 0.25f);  // another state starts
  c->TickRouteC();
  EXPECT_GT(PetPosition().z, 0.0f);
}

// --- the latched animation switches

TEST_F(WalksTest, StartPetWalkActsOnceUntilReArmed) {
  const std::string walk = kPetName + std::string(MoveStateSuffix);
  const std::string idle = kPetName + std::string(IdleStateSuffix);
  // A new controller has this latch armed, so the first call acts with no preparation.
  c->StartPetWalk();
  EXPECT_EQ(PetState(), walk);
  EXPECT_FLOAT_EQ(PetAnimator().lastTransition(0).duration, 0.1f);
  EXPECT_FLOAT_EQ(PetAnimator().GetFloat(SpeedParam), 2.4f);

  // Puts the pet back to idle by hand. Otherwise the walking state left by the first call would
  // hide whether the second call did anything.
  PetAnimator().Play(idle, 0, 0.0f);
  world.Step(kDt);
  c->StartPetWalk();
  EXPECT_EQ(PetState(), idle);

  c->itemTaskReadyA = true;
  c->StartPetWalk();
  EXPECT_EQ(PetState(), walk);
}

TEST_F(WalksTest, StopAndFinishSwitchesActOnce) {
  c->StartPetWalk();
  c->StopPetWalk();
  EXPECT_EQ(PetState(), kPetName + std::string(IdleStateSuffix));
  EXPECT_FLOAT_EQ(PetAnimator().GetFloat(SpeedParam), 0.0f);
  EXPECT_FALSE(c->walkStopReady);
  // Arms the start latch alone. The stop latch is still spent, and starting a walk does not renew
  // it, so the second StopPetWalk leaves the pet walking.
  c->itemTaskReadyA = true;
  c->StartPetWalk();
  c->StopPetWalk();
  EXPECT_EQ(PetState(), kPetName + std::string(MoveStateSuffix));

  // Emptied so that the single entry expected below counts just the two FinishRouteB calls, of
  // which the second must do nothing.
  engine::AudioLog::Clear();
  c->FinishRouteB();
  c->FinishRouteB();
  EXPECT_EQ(PetState(), kPetName + std::string(RouteBEndStateSuffix));
  EXPECT_TRUE(c->routeBDoneMarker->activeSelf());
  ASSERT_EQ(engine::AudioLog::Entries().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Entries()[0].objectName, "RouteBDone");
  EXPECT_FALSE(c->routeADoneMarker->activeSelf());
}

// The idle player leaves petStatePrefix at the last pet it visited; a walk still plays the
// walking pet's own states.
TEST_F(WalksTest, WalksPlayTheWalkingPetsOwnStatesWhateverThePrefixHolds) {
  GameObject& cat = BuildPet(world, "Cat");
  c->pets[1] = &cat;
  c->routeWaypoints[1] = &world.Create("RouteWaypoint1");
  c->routeWaypoints[1]->transform().set_position({0, 0, 10});
  // StartPetWalk and StopPetWalk act on the selected slot's pet, so the cat has to be selected for
  // them.
  PlayerPrefs::SetInt(SelectedPetKey, 1);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 1), 1);
  c->petStatePrefix = kPetName;

  c->StartPetWalk();
  EXPECT_EQ(cat.GetComponent<Animator>()->currentStateName(0), "Cat" + std::string(MoveStateSuffix));
  c->StopPetWalk();
  EXPECT_EQ(cat.GetComponent<Animator>()->currentStateName(0), "Cat" + std::string(IdleStateSuffix));

  // The selection returns to slot 0 while the cat is walked by index, which shows that
  // MovePetAlongRoute goes by its argument and not by the selected pet.
  PlayerPrefs::SetInt(SelectedPetKey, 0);
  c->routeDoneFlag = 1.0f;
  c->MovePetAlongRoute(1);
  EXPECT_EQ(cat.GetComponent<Animator>()->currentStateName(0), "Cat" + std::string(MoveStateSuffix));
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

// --- the end-of-day walk

TEST_F(WalksTest, DayWalkOfASlotWithoutACreatedPetDestroysItAtTheFirstStep) {
  c->routeDoneFlag = 1.0f;
  c->routeWaypoints[0]->transform().set_position({0, 0, 10});
  c->MovePetAlongRoute(0);
  // The done flag drops to 0 within the call, while the pet's reference turns empty only after the
  // frame that follows.
  EXPECT_EQ(c->routeDoneFlag, 0.0f);
  world.Step(kDt);
  EXPECT_FALSE(c->pets[0]);
  c->MovePetAlongRoute(0);  // destroying again is harmless
  world.Step(kDt);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(WalksTest, DayWalkWithoutItsDoneFlagDestroysThePet) {
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);
  // The found key is set here, so the flag value is the sole reason for destroying the pet.
  // Anything short of 1 counts as not done.
  c->routeDoneFlag = 0.5f;
  c->MovePetAlongRoute(0);
  world.Step(kDt);
  EXPECT_FALSE(c->pets[0]);
}

// --- the guest pet

class GuestPetTest : public WalksTest {
 protected:
  // Runs after the WalksTest constructor and empties slot 0 again so the guest can take it. The
  // inherited pet pointer still names the first dog until a test reassigns it.
  GuestPetTest() {
    c->pets[0] = nullptr;
    c->petsParent = &world.Create("Pets");
    // With a single prefab, whichever one the arrival picks has index 0, which makes the saved
    // prefab key and the pet's name predictable.
    c->petPrefabs = {PetPrefab(kPetName)};
    c->guestCompanionPrefab = engine::Prefab{
        "Companion", []() -> GameObject& {
          GameObject& companion = GameObject::Create("Companion");
          auto& animator = companion.AddComponent<Animator>();
          animator.AddParameter(std::string(CompanionIdleBool), AnimatorParameterType::Bool, 1);
          animator.AddParameter(std::string(CompanionWalkBool), AnimatorParameterType::Bool);
          return companion;
        }};
    c->guestPetRoot = &WithChildren("GuestRoot", 3);
    // The pet's points lie on one line along +z at 0, 6, 12 and finally home at 18, so it walks
    // three legs of 6 units without turning. The companion's waypoints run beside it at x = 3.
    Child(c->guestPetRoot, 0).set_position({0, 0, 0});
    Child(c->guestPetRoot, 1).set_position({0, 0, 6});
    Child(c->guestPetRoot, 2).set_position({0, 0, 12});
    Child(c->petSlots[0], 1).set_position({0, 0, 18});
    c->guestWaypoints = {&world.Create("Wp0"), &world.Create("Wp1"), &world.Create("Wp2")};
    c->guestWaypoints[0]->transform().set_position({3, 0, 0});
    c->guestWaypoints[1]->transform().set_position({3, 0, 6});
    c->guestWaypoints[2]->transform().set_position({3, 0, 20});
    c->foodBar = &Bar("FoodBar");
    c->trainingBar = &Bar("TrainingBar");
    c->bathingBar = &Bar("BathingBar");
    c->energyFill = &Bar("EnergyFill");
    c->totalTasksBar = &TaskBar("TotalTasksBar");
    c->tasksBar = &TaskBar("TasksBar");
    c->hintPointer = &WithChildren("HintPointer", 1);
    c->hintPointer->AddComponent<Animator>().AddParameter(std::string(HintPointerBool),
                                                          AnimatorParameterType::Bool);
    Child(c->hintPointer, 0).gameObject().AddComponent<engine::Text>();
    c->hintPointer->SetActive(false);
    // These two objects are not stored in a controller field here; ArrivalBool looks them up by
    // name, so the names must match the constants.
    for (auto [name, param] :
         {std::pair{ArrivalObjectNameA, ArrivalBoolA}, std::pair{ArrivalObjectNameB, ArrivalBoolB}})
      world.Create(std::string(name))
          .AddComponent<Animator>()
          .AddParameter(std::string(param), AnimatorParameterType::Bool);
    c->guestPetOn = true;
  }

  engine::Prefab PetPrefab(const std::string& name) {
    // The lambda holds a pointer to the fixture and its own copy of the name, so the prefab must
    // not be used after the fixture is gone.
    return engine::Prefab{name, [this, name]() -> GameObject& { return BuildPet(world, name); }};
  }
  GameObject& Bar(const std::string& name) {
    GameObject& bar = world.Create(name);
    // Starts empty, so any fill found later was written by the arrival.
    bar.AddComponent<engine::Image>().set_fillAmount(0.0f);
    return bar;
  }
  GameObject& TaskBar(const std::string& name) {
    GameObject& bar = WithChildren(name, 2);
    // The fill image sits one level deeper, as the first child of child 1.
    world.Create(name + "Fill", &bar.transform().GetChild(1).gameObject()).AddComponent<engine::Image>();
    return bar;
  }
  static float Fill(const Ref<GameObject>& bar) { return bar->GetComponent<engine::Image>()->fillAmount(); }
  static bool ArrivalBool(std::string_view object, std::string_view param) {
    return GameObject::Find(object)->GetComponent<Animator>()->GetBool(param);
  }
  bool CompanionWalking() { return c->guestCompanion->GetComponent<Animator>()->GetBool(CompanionWalkBool); }

  // Frames of the guest tick until `done` holds (at most `limit` frames).
  template <class F>
  int TickUntil(F done, int limit = 2000) {
    int frames = 0;
    while (!done() && frames < limit) {
      // The step comes first because the guest tick moves by the frame time it sets.
      world.Step(1.0f / 60.0f);
      c->TickGuestPet();
      ++frames;
    }
    return frames;
  }
};

TEST_F(GuestPetTest, ArrivalWritesSlotZerosRecordAndCreatesPetAndCompanion) {
  // The first found item is what lets the guest arrive; without it SpawnGuestPet returns with
  // nothing changed.
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  c->SpawnGuestPet();

  EXPECT_EQ(PlayerPrefs::GetInt(GuestPetPrefabKey), 0);
  const std::string name = PlayerPrefs::GetString(GuestPetNameKey);
  // The name may be any entry of the list, so the test checks membership and then compares the
  // saved copies with each other.
  EXPECT_NE(std::find(c->petNames.begin(), c->petNames.end(), name), c->petNames.end());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GuestPetFoodKey), 0.75f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GuestPetTrainingKey), 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GuestPetBathingKey), 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GuestPetEnergyKey), 1.0f);
  // The guest is slot 0's pet: its record is slot 0's, and the slot is unlocked and created.
  EXPECT_EQ(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0)), name);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, 0)), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 1);

  ASSERT_TRUE(c->pets[0]);
  EXPECT_EQ(c->pets[0]->name, kPetName);
  EXPECT_EQ(c->pets[0]->transform().parent().Get(), &c->petsParent->transform());
  EXPECT_EQ(c->petStatePrefix, kPetName);
  ASSERT_TRUE(c->guestCompanion);
  EXPECT_EQ(c->guestCompanion->transform().position(), Vector3(3, 0, 0));
  EXPECT_FLOAT_EQ(Fill(c->foodBar), 0.75f);
  EXPECT_FLOAT_EQ(Fill(c->trainingBar), 1.0f);
  EXPECT_FLOAT_EQ(Fill(c->bathingBar), 1.0f);
  EXPECT_FLOAT_EQ(Fill(c->energyFill), 1.0f);  // the selected pet, slot 0: the guest
  // The average covers food, training and bathing but not energy: (0.75 + 1 + 1) / 3 is about
  // 0.917.
  EXPECT_FLOAT_EQ(c->taskAverages[0], (0.75f + 1.0f + 1.0f) / 3.0f);
  EXPECT_EQ(c->guestPetState, 1.0f);
}

TEST_F(GuestPetTest, WithoutTheFirstFoundItemNoGuestArrives) {
  // Comparing the number of stored keys before and after catches any new key, whatever its name.
  const std::size_t keys = world.prefs().Count();
  c->SpawnGuestPet();
  EXPECT_EQ(world.prefs().Count(), keys);
  EXPECT_FALSE(c->pets[0]);
  EXPECT_EQ(c->guestPetState, 0.0f);
  for (int i = 0; i < 3; ++i) {  // the tick runs before the arrival with slot 0 still empty
    world.Step();
    c->TickGuestPet();
  }
  EXPECT_EQ(c->guestPetState, 0.0f);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(GuestPetTest, WithoutPetPrefabsTheArrivalIsAnErrorAndWritesNothing) {
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  // The found item is present, so the call gets past that gate and must stop at the empty prefab
  // list before it saves a record for a pet it cannot create.
  c->petPrefabs = {};
  const std::size_t keys = world.prefs().Count();
  c->SpawnGuestPet();
  EXPECT_EQ(world.prefs().Count(), keys);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 1u);
  EXPECT_EQ(c->guestPetState, 0.0f);
}

TEST_F(GuestPetTest, WholeArrivalWalksInWaitsLeavesAndGoesHome) {
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  c->SpawnGuestPet();
  // Points the fixture's helpers at the guest. Without this, PetState and PetPosition would report
  // on the dog the base fixture built.
  pet = c->pets[0].Get();
  const std::string walk = kPetName + std::string(MoveStateSuffix);

  // State 1: both walk in; the pet stops within one unit of its arrival point and names itself.
  world.Step();
  c->TickGuestPet();
  EXPECT_EQ(PetState(), walk);
  EXPECT_TRUE(CompanionWalking());
  TickUntil([&] { return c->hintPointer->activeSelf(); });
  ASSERT_TRUE(c->hintPointer->activeSelf());
  EXPECT_LT(Vector3::Distance(PetPosition(), {0, 0, 6}), 1.0f);
  EXPECT_EQ(PetState(), kPetName + std::string(IdleStateSuffix));
  EXPECT_FALSE(CompanionWalking());
  EXPECT_TRUE(c->hintPointer->GetComponent<Animator>()->GetBool(HintPointerBool));
  EXPECT_EQ(Child(c->hintPointer, 0).GetComponent<engine::Text>()->text,
            std::string(GuestArrivalHintPrefix) + PlayerPrefs::GetString(GuestPetNameKey));
  const Vector3 waiting = PetPosition();
  // The condition never holds, so this runs exactly 30 frames, half a second, to show that the pet
  // waits without drifting.
  TickUntil([] { return false; }, 30);  // the state stays 1 until the tutorial moves it on
  EXPECT_EQ(c->guestPetState, 1.0f);
  EXPECT_EQ(PetPosition(), waiting);

  // State 2: the companion leaves, the pet goes to its door point.
  c->guestPetState = 2.0f;
  // A separate reference to the companion, so its destruction can be seen whatever the controller
  // does with its own field.
  Ref<GameObject> companion = c->guestCompanion;
  TickUntil([&] { return c->guestPetState != 2.0f; });
  ASSERT_EQ(c->guestPetState, 3.0f);
  EXPECT_TRUE(ArrivalBool(ArrivalObjectNameA, ArrivalBoolA));
  EXPECT_TRUE(ArrivalBool(ArrivalObjectNameB, ArrivalBoolB));
  world.Step();
  EXPECT_FALSE(companion);

  // State 3: home, then the guest tick switches itself off.
  TickUntil([&] { return c->guestPetState != 3.0f; });
  EXPECT_EQ(c->guestPetState, 0.0f);
  EXPECT_LT(Vector3::Distance(PetPosition(), {0, 0, 18}), 1.0f);
  // Home lies straight ahead and its point is not rotated, so the pet should face +z whether it
  // keeps its heading or copies the point's.
  EXPECT_EQ(pet->transform().rotation(), Quaternion::identity);
  EXPECT_FALSE(c->guestPetOn);
  EXPECT_TRUE(c->walkStopReady);
  EXPECT_FALSE(ArrivalBool(ArrivalObjectNameA, ArrivalBoolA));
  EXPECT_FALSE(ArrivalBool(ArrivalObjectNameB, ArrivalBoolB));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(GuestPetTest, GuestArrivesWithinOneUnitExactlyOneIncluded) {
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  c->SpawnGuestPet();
  pet = c->pets[0].Get();
  struct Row {
    float distance;
    bool walks;
    bool arrives;
  };
  // Exactly 1.0 away is where the walk ends at 24 fps (and 3, 6, 12, 48 ...) in the scene's layout.
  for (const Row& row : {Row{0.99f, false, true}, Row{1.0f, false, true}, Row{1.01f, true, false}}) {
    SCOPED_TRACE(row.distance);
    // Puts the pet back at the origin and renews the latches. The guest state stays 1 between
    // rows, so every row tests the walk to the arrival point.
    ResetPet();
    // Hidden again for each row, or the pointer shown by an arriving row would make the 1.01 row
    // look like an arrival too.
    c->hintPointer->SetActive(false);
    Child(c->guestPetRoot, 1).set_position({0, 0, row.distance});
    c->TickGuestPet();
    EXPECT_EQ(PetPosition() != Vector3::zero, row.walks);
    EXPECT_EQ(c->hintPointer->activeSelf(), row.arrives);
  }
}

}  // namespace
}  // namespace game
