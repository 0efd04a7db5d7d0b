// The task tick on the game scene: the pointer ray (its reach and what its tags and names set),
// the camera's way to a focused area and home, the special area's fade, the training hold and
// the bath's pointer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/canvas_group.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace game::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Far above the scene, looking along +z: nothing of the scene is in the pointer's way.
constexpr Vector3 kViewPoint{0.0f, 200.0f, 0.0f};

class TaskTickTest : public TaskSceneTest {
 protected:
  // Holds the main camera at the view point with the mouse at the screen's centre.
  void AimPointer() {
    c->cameraFollowOn = false;
    c->mainCamera->transform().set_position(kViewPoint);
    c->mainCamera->transform().set_rotation(Quaternion::identity);
    engine::InputFeed::SetMousePosition({static_cast<float>(engine::Screen::width()) / 2.0f,
                                         static_cast<float>(engine::Screen::height()) / 2.0f});
  }
  engine::Ray PointerRay() {
    return c->mainCamera->GetComponent<engine::Camera>()->ScreenPointToRay(
        {static_cast<float>(engine::Screen::width()) / 2.0f,
         static_cast<float>(engine::Screen::height()) / 2.0f, 0.0f});
  }
  // A unit box whose near face is `distance` along the pointer ray.
  GameObject& Target(const std::string& tag, const std::string& name, float distance) {
    GameObject& target = world.Create(name);
    target.tag = tag;
    target.AddComponent<engine::BoxCollider>();
    const engine::Ray ray = PointerRay();
    target.transform().set_position(ray.GetPoint(distance + 0.5f));
    return target;
  }
};

TEST_F(TaskTickTest, ThePointerReachesTwentyUnits) {
  struct Case {
    float distance;
    bool hit;
  };
  LoadAndFocus();
  AimPointer();
  for (const Case& test : {Case{19.9f, true}, Case{20.1f, false}}) {
    SCOPED_TRACE(test.distance);
    GameObject& target = Target(std::string(SlotMarkerTag), std::string(SlotMarkerName4), test.distance);
    MainGameController::dragTaskArmedB = false;
    c->tappedSlotChild = 0;
    world.Step();
    EXPECT_EQ(MainGameController::dragTaskArmedB, test.hit);
    EXPECT_EQ(c->tappedSlotChild, test.hit ? 4 : 0);
    engine::Object::DestroyImmediate(engine::Ref<GameObject>(target));
  }
}

// What the object under the pointer sets, in free play with slot 0's area focused.
TEST_F(TaskTickTest, TheHitObjectsTagAndNameSetThePointerFlags) {
  struct Case {
    std::string tag;
    std::string name;
    bool itemA, itemB, armedA, armedB;
    int slotChild;
  };
  const Case cases[] = {
      {std::string(CareItemASpotTag), PetKey(CareItemAName, 0), true, false, false, false, 0},
      {std::string(CareItemASpotTag), PetKey(CareItemAName, 1), false, false, false, false, 0},
      {std::string(CareItemBSpotTag), PetKey(CareItemBName, 0), false, true, false, false, 0},
      {std::string(CareItemBSpotTag), PetKey(CareItemAName, 0), false, false, false, false, 0},
      {std::string(SlotMarkerTag), std::string(SlotMarkerName5), false, false, false, true, 5},
      {std::string(SlotMarkerTag), std::string(SlotMarkerName3), false, false, false, true, 3},
      {std::string(SlotMarkerTag), "Fence", false, false, false, true, 0},
      {std::string(CollectibleTag), "Puppy", false, false, true, false, 0},
      {"Untagged", "Rock", false, false, false, false, 0},
  };
  LoadAndFocus();
  AimPointer();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.tag + " / " + test.name);
    GameObject& target = Target(test.tag, test.name, 10.0f);
    MainGameController::itemATouched = !test.itemA;
    MainGameController::itemBTouched = !test.itemB;
    MainGameController::dragTaskArmedA = !test.armedA;
    MainGameController::dragTaskArmedB = !test.armedB;
    c->tappedSlotChild = 0;
    world.Step();
    EXPECT_EQ(MainGameController::itemATouched, test.itemA);
    EXPECT_EQ(MainGameController::itemBTouched, test.itemB);
    EXPECT_EQ(MainGameController::dragTaskArmedA, test.armedA);
    EXPECT_EQ(MainGameController::dragTaskArmedB, test.armedB);
    EXPECT_EQ(c->tappedSlotChild, test.slotChild);
    engine::Object::DestroyImmediate(engine::Ref<GameObject>(target));
  }
}

TEST_F(TaskTickTest, ADraggedItemTiltsOverItsSpotAndAPlacedItemIgnoresIt) {
  LoadAndFocus();
  AimPointer();
  GameObject& spot = Target(std::string(CareItemASpotTag), PetKey(CareItemAName, 0), 5.0f);
  MainGameController::itemATilted = true;
  world.Step();
  EXPECT_TRUE(MainGameController::itemATouched);
  EXPECT_LT(Quaternion::Angle(c->careItemA->transform().localRotation(), Quaternion::Euler(0, 0, 50)), 0.01f);

  // Item A placed for this pet today: its spot is passed over.
  c->petAtHome = true;  // no follow-up walk
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  MainGameController::itemATouched = false;
  world.Step();
  EXPECT_FALSE(MainGameController::itemATouched);
  EXPECT_LT(Quaternion::Angle(c->careItemA->transform().localRotation(), Quaternion::Euler(0, 0, 50)), 0.01f);

  // Any other object under the pointer straightens the item.
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 0);
  spot.tag = "Untagged";
  world.Step();
  EXPECT_EQ(c->careItemA->transform().localRotation(), Quaternion::Euler(0, 0, 0));
}

// While the tracking camera has replaced the main camera it is the main camera (the tracking
// task's pointer ray starts there), and the tick goes on, clock included.
TEST_F(TaskTickTest, WithTheTrackingCameraOnTheTickAndTheClockRun) {
  LoadAndFocus();
  ASSERT_TRUE(Click(TrackingButtonName));
  ASSERT_EQ(engine::Camera::main(), c->trackingCamera);
  const float clock = PlayerPrefs::GetFloat(PlayTimeKey);
  RunFor(1.0);
  EXPECT_NEAR(PlayerPrefs::GetFloat(PlayTimeKey), clock + 1.0f, 0.05f);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(TaskTickTest, WithoutFocusTheCameraSitsOnTheHomeViewAndTheDisplaysRefresh) {
  Load();
  PlayerPrefs::SetInt(CoinsKey, 120);
  c->levelProgress = 0.4f;
  c->cameraFollowOn = false;
  world.Step();
  EXPECT_EQ(c->mainCamera->transform().position(), c->cameraTargets[12]->transform().position());
  EXPECT_EQ(c->coinsText->GetComponent<engine::Text>()->text, "120");
  EXPECT_FLOAT_EQ(FillOf(c->experienceFill), 0.4f);

  // Following, it swings toward home a tenth of the way per frame.
  c->cameraFollowOn = true;
  c->mainCamera->transform().set_position({30, 10, -20});
  const Vector3 home = c->cameraTargets[12]->transform().position();
  const float before = Vector3::Distance(c->mainCamera->transform().position(), home);
  c->TickTasks();
  const float after = Vector3::Distance(c->mainCamera->transform().position(), home);
  EXPECT_LT(after, before);
  EXPECT_GT(after, 0.8f * before);
}

TEST_F(TaskTickTest, AFocusedAreaDrawsTheCameraATenthOfTheWayPerFrame) {
  LoadAndFocus();
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 0), 0.6f);
  const Vector3 from = c->mainCamera->transform().position();
  const Vector3 target = c->cameraTargets[0]->transform().position() + Vector3{0, 0, -5};
  c->TickTasks();
  const Vector3 expected = from + (target - from) * 0.1f;
  EXPECT_LT(Vector3::Distance(c->mainCamera->transform().position(), expected), 1e-4f);
  EXPECT_FLOAT_EQ(FillOf(c->energyFill), 0.6f);
  EXPECT_TRUE(ChildOf(*c->taskPanel, 0).activeSelf());
  EXPECT_FALSE(ChildOf(*c->taskPanel, 1).activeSelf());
}

TEST_F(TaskTickTest, TheShopAreaFadesItsPanelsAtHalfAPerSecond) {
  Load();
  PickWalkArea(world);
  auto& shop = *c->petShopPanel->GetComponent<engine::CanvasGroup>();
  auto& hud = *c->mainHudGroup->GetComponent<engine::CanvasGroup>();
  shop.set_alpha(0.5f);
  hud.set_alpha(0.5f);
  world.Step(0.1f);
  EXPECT_NEAR(shop.alpha(), 0.45f, 1e-5f);
  EXPECT_NEAR(hud.alpha(), 0.55f, 1e-5f);
  MainGameController::itemPicked = false;
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_NEAR(shop.alpha(), 0.55f, 1e-5f);
  EXPECT_NEAR(hud.alpha(), 0.45f, 1e-5f);
}

TEST_F(TaskTickTest, TrainingCastsNoRayAndHoldsTheTaskPanelOut) {
  LoadAndFocus();
  AimPointer();
  Target(std::string(SlotMarkerTag), std::string(SlotMarkerName3), 5.0f);
  PlayerPrefs::SetInt(TrainingModeKey, 1);
  MainGameController::dragTaskArmedB = false;
  for (int frame = 0; frame < 3; ++frame) {
    c->taskPanel->GetComponent<engine::Animator>()->SetBool(PanelBoolC, true);
    world.Step();
    EXPECT_FALSE(BoolOn(*c->taskPanel, PanelBoolC));
  }
  EXPECT_FALSE(MainGameController::dragTaskArmedB);
}

TEST_F(TaskTickTest, InTheBathThePointerMovesTheParticlesAndReadsTheZones) {
  LoadAndFocus();
  ASSERT_TRUE(Click(BathingButtonName));
  RunFor(1.8);
  ASSERT_EQ(Key(BathingModeKey), 1);
  // The bath view is the pointer's view point.
  c->bathCameraPoint->transform().set_position(kViewPoint);
  c->bathCameraPoint->transform().set_rotation(Quaternion::identity);
  AimPointer();
  GameObject& zone = Target(std::string(BathZoneTagA), "Back", 8.0f);

  c->bathStepA = true;
  c->bathParticlesOn = true;
  world.Step();
  EXPECT_TRUE(c->bathHitOnPet);
  EXPECT_TRUE(c->bathParticles->activeSelf());
  EXPECT_LT(Vector3::Distance(c->bathParticles->transform().position(), PointerRay().GetPoint(8.0f)), 1e-3f);
  c->bathParticlesOn = false;
  world.Step();
  EXPECT_FALSE(c->bathParticles->activeSelf());

  zone.tag = std::string(BathZoneTagB);
  world.Step();
  EXPECT_FALSE(c->bathHitOnPet);

  // The rinse and dry steps read the pet itself.
  c->bathStepA = false;
  c->bathStepB = true;
  zone.tag = std::string(CollectibleTag);
  world.Step();
  EXPECT_TRUE(c->bathHitA);
  EXPECT_FALSE(c->bathHitB);
  c->bathStepB = false;
  c->bathStepD = true;
  world.Step();
  EXPECT_TRUE(c->bathHitB);
  EXPECT_FALSE(c->bathHitA);
  zone.tag = "Untagged";
  world.Step();
  EXPECT_FALSE(c->bathHitA);
  EXPECT_FALSE(c->bathHitB);
}

// A kitten (prefab 1) lives in slot 1 beside the puppy of slot 0, so the idle player's last visit
// leaves the kitten's name as the state prefix; every state the puppy and its bath copy are asked
// for is still one of their own.
TEST_F(TaskTickTest, WithTwoBreedsEachPetIsAskedForItsOwnStates) {
  constexpr int kKittenSlot = 1;
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, kKittenSlot), 1);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, kKittenSlot), 1);
  PlayerPrefs::SetInt(PetKey(PetCounterKeyPrefix, kKittenSlot), 1);
  PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, kKittenSlot), "Tom");
  LoadAndFocus();
  ASSERT_TRUE(c->pets[kKittenSlot]);
  ASSERT_EQ(c->pets[kKittenSlot]->name, "Kitten");
  RunFor(3.0);  // the idle player has run over both pets
  ASSERT_EQ(c->petStatePrefix, "Kitten");
  engine::Animator& puppy = *c->pets[kFocusedSlot]->GetComponent<engine::Animator>();

  c->PlacePetAtRouteStart(3);  // the route start
  EXPECT_EQ(puppy.currentStateName(), "Puppy" + std::string(MoveStateSuffix));

  PlayerPrefs::SetInt(DragTaskModeKey, 1);  // the drag task: the pointer rests on the pet
  AimPointer();
  GameObject& body = Target(std::string(CollectibleTag), "Puppy", 5.0f);
  world.Step();
  EXPECT_EQ(puppy.currentStateName(), "Puppy" + std::string(DragReactionStateSuffix));
  engine::Object::DestroyImmediate(engine::Ref<GameObject>(body));
  PlayerPrefs::SetInt(DragTaskModeKey, 0);

  ASSERT_TRUE(Click(BathingButtonName));  // the bath pet, a copy of the puppy, idles in the bath
  RunFor(1.8);
  ASSERT_EQ(Key(BathingModeKey), 1);
  engine::Animator& bathPet = *c->taskObject->GetComponent<engine::Animator>();
  EXPECT_EQ(bathPet.currentStateName(), "Puppy" + std::string(IdleStateSuffix));
  c->OnTaskFinishedShowAd();  // the bath is done: it cheers
  EXPECT_EQ(bathPet.currentStateName(), "Puppy" + std::string(TaskDoneStateSuffix));
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, "does not exist"))
      << ::testing::PrintToString(Problems());
}

}  // namespace
}  // namespace game::testing
