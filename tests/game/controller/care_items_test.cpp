// The free-play care items: a placement of item A or B and its timed steps, the walk that follows
// (one route step per frame, 2 s behind), the refreshes, item C's drag task and its tool, item D's
// toy, and the two guards: the timed steps act on the slot recorded at the drop, and an item is
// not placed again while its placement is being handled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_log.h"
#include "platform/render/camera.h"
#include "platform/ui/event_trigger.h"
#include "tests/game/controller/care_items_rig_fixture.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace game::testing {
namespace {

using engine::Quaternion;

// Care-item walks go 0.8 units per second: one route step moves the pet this far.
constexpr float kRouteStep = 0.8f * engine::testing::kFrame;
const Vector2 kOverTheScene{400.0f, 320.0f};

// Items A and B: the same life with their own key, flags, places and timing.
struct ItemCase {
  const char* label;
  Ref<GameObject> MainGameController::*item;
  std::string_view keyPrefix;
  std::string_view spotPrefix;  // the spot's object is named spotPrefix + slot
  bool* touched;
  bool* tilted;
  int MainGameController::*done;
  Array<Ref<GameObject>> MainGameController::*placedItems;
  Ref<GameObject> MainGameController::*marker;
  Array<Ref<GameObject>> MainGameController::*slotSets;
  int filledChild;
  Vector3 placedAt;
  Vector3 home;
  double resetSeconds;
};

const ItemCase kItems[] = {
    {"A",
     &MainGameController::careItemA,
     CareItemAName,
     CareItemAName,
     &MainGameController::itemATouched,
     &MainGameController::itemATilted,
     &MainGameController::itemADone,
     &MainGameController::placedItemsA,
     &MainGameController::itemADoneMarker,
     &MainGameController::slotObjectsA,
     2,
     {-108, 270, 0},
     {-45.3f, 1, 0},
     4.0},
    {"B",
     &MainGameController::careItemB,
     CareItemBKeyPrefix,
     CareItemBName,
     &MainGameController::itemBTouched,
     &MainGameController::itemBTilted,
     &MainGameController::itemBDone,
     &MainGameController::placedItemsB,
     &MainGameController::itemBDoneMarker,
     &MainGameController::slotObjectsB,
     0,
     {173, 270, 0},
     {84, 1, 0},
     3.0},
};

class CareItemsTest : public CareItemsRig {
 protected:
  CareItemsTest() {
    BuildCareRig();
    AddPet(0, {0, 0, -1});
  }
  ~CareItemsTest() override { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

  GameObject& ItemOf(const ItemCase& item) { return *(c->*item.item); }
  int KeyOf(const ItemCase& item, int slot) { return PlayerPrefs::GetInt(PetKey(item.keyPrefix, slot)); }
  static float Food(int slot) { return PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, slot)); }
  GameObject& Filled(const ItemCase& item, int slot) {
    return ChildOf((c->*item.slotSets)[slot], item.filledChild);
  }

  // Drags the item over the scene and releases it while the task tick reports it over its spot.
  double PlaceOnSpot(const ItemCase& item) {
    Press(ItemOf(item));
    MoveTo(kOverTheScene);
    *item.touched = true;
    return Release();
  }

  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world.log().Messages(engine::LogLevel::Error);
    for (std::string& w : world.log().Messages(engine::LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }
};

bool SameRotation(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b) < 0.01f; }

TEST_F(CareItemsTest, APlacementFeedsThePetMarksItsKeyAt2sAndPutsTheItemHome) {
  float food = Food(0);
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    GameObject& object = ItemOf(item);
    Press(object);
    MoveTo(kOverTheScene);
    // Held: it follows the finger and the task tick may tilt it.
    EXPECT_EQ(object.transform().position(), Vector3(kOverTheScene.x, kOverTheScene.y, 0));
    EXPECT_TRUE(*item.tilted);
    *item.touched = true;
    const double dropped = Release();

    EXPECT_FALSE(*item.tilted);
    EXPECT_EQ(object.transform().localPosition(), item.placedAt);
    EXPECT_TRUE(SameRotation(object.transform().localRotation(), Quaternion::Euler({0, 0, 70})));
    const Ref<GameObject> placed = (c->*item.placedItems)[0];
    ASSERT_TRUE(placed);
    const engine::Transform& anchor = GameObject::Find(PetKey(item.spotPrefix, 0))->transform().GetChild(1);
    EXPECT_LT(Vector3::Distance(placed->transform().position(), anchor.position()), 1e-5f);
    EXPECT_TRUE(Shown(c->*item.marker));
    EXPECT_EQ(c->*item.done, 1);
    // Uncapped: two placements in a day add 0.26.
    food += 0.13f;
    EXPECT_EQ(Food(0), food);
    EXPECT_EQ(KeyOf(item, 0), 0);

    world.RunUntil(dropped + 1.95);
    EXPECT_EQ(KeyOf(item, 0), 0);
    EXPECT_FALSE(Shown(Filled(item, 0)));
    world.RunUntil(dropped + 2.05);
    EXPECT_EQ(KeyOf(item, 0), 1);
    EXPECT_TRUE(Shown(Filled(item, 0)));

    world.RunUntil(dropped + item.resetSeconds - 0.05);
    EXPECT_EQ(object.transform().localPosition(), item.placedAt);
    world.RunUntil(dropped + item.resetSeconds + 0.05);
    EXPECT_EQ(object.transform().localPosition(), item.home);
    EXPECT_TRUE(SameRotation(object.transform().localRotation(), Quaternion::identity));
    EXPECT_FALSE(placed);
    EXPECT_FALSE(Shown(c->*item.marker));
  }
}

TEST_F(CareItemsTest, AReleaseAwayFromTheSpotOnlyPutsTheItemHome) {
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    const float food = Food(0);
    DragTo(ItemOf(item), kOverTheScene);
    EXPECT_EQ(ItemOf(item).transform().localPosition(), item.home);
    EXPECT_FALSE(*item.tilted);
    EXPECT_EQ(Food(0), food);
    EXPECT_EQ(c->*item.done, 0);
    EXPECT_FALSE((c->*item.placedItems)[0]);
  }
}

// With the key at 1 the item neither moves nor places: the drop only clears the two flags.
TEST_F(CareItemsTest, AnItemAlreadyPlacedTodayStaysWhereItIs) {
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    PlayerPrefs::SetInt(PetKey(item.keyPrefix, 0), 1);
    const Vector3 before = ItemOf(item).transform().position();
    Press(ItemOf(item));
    MoveTo(kOverTheScene);
    EXPECT_EQ(ItemOf(item).transform().position(), before);
    *item.touched = true;
    *item.tilted = true;
    Release();
    EXPECT_FALSE(*item.touched);
    EXPECT_FALSE(*item.tilted);
    EXPECT_EQ(ItemOf(item).transform().position(), before);
    EXPECT_EQ(Food(0), 0.5f);
    EXPECT_FALSE((c->*item.placedItems)[0]);
  }
}

// Until its key is written (2 s) a placed item could be dragged to the spot again: the drag and
// the drop are refused while the placement is handled, so food, the placed copy and the timed
// steps come once.
TEST_F(CareItemsTest, APlacementIsNotMadeTwiceBeforeItsKeyIsWritten) {
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    const float food = Food(0);
    const double dropped = PlaceOnSpot(item);
    const Ref<GameObject> first = (c->*item.placedItems)[0];
    const std::size_t pending = world.engine().pendingInvocations();

    world.RunUntil(dropped + 1.0);
    Press(ItemOf(item));
    MoveTo(kOverTheScene + Vector2{40, 40});
    EXPECT_EQ(ItemOf(item).transform().localPosition(), item.placedAt);
    *item.touched = true;
    Release();
    EXPECT_EQ(Food(0), food + 0.13f);
    EXPECT_EQ((c->*item.placedItems)[0], first);
    EXPECT_EQ(world.engine().pendingInvocations(), pending);

    world.RunUntil(dropped + item.resetSeconds + 0.05);
    EXPECT_FALSE(first);
    EXPECT_FALSE(GameObject::Find(std::string(item.label) == std::string("A") ? "PlacedFood(Clone)"
                                                                              : "PlacedWater(Clone)"));
    EXPECT_EQ(KeyOf(item, 0), 1);
  }
}

// The player drops an item for pet 0 and swipes to pet 1 within 2 s: the key, the slot's mark and
// the placed copy's removal still belong to pet 0.
TEST_F(CareItemsTest, TheTimedStepsActOnThePetTheItemWasDroppedFor) {
  AddPet(1, {6, 0, -1});
  GameFlags::busy = true;
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    PlayerPrefs::SetInt(SelectedPetKey, 0);
    const double dropped = PlaceOnSpot(item);
    const Ref<GameObject> placed = (c->*item.placedItems)[0];

    world.RunUntil(dropped + 1.0);
    // What the swipe to the next pet does to the care items.
    PlayerPrefs::SetInt(SelectedPetKey, 1);
    c->RefreshPetItemB();
    c->RefreshPetItemA();

    world.RunUntil(dropped + 2.05);
    EXPECT_EQ(KeyOf(item, 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(item.keyPrefix, 1)));
    EXPECT_TRUE(Shown(Filled(item, 0)));
    EXPECT_FALSE(Shown(Filled(item, 1)));

    world.RunUntil(dropped + item.resetSeconds + 0.05);
    EXPECT_FALSE(placed);
    EXPECT_EQ(ItemOf(item).transform().localPosition(), item.home);
  }
}

// The task tick arms the walk every frame: one TickRouteA per frame, each running once, 2 s later.
TEST_F(CareItemsTest, EveryArmedFrameSchedulesOneRouteStepTwoSecondsBehind) {
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  c->itemADone = 1;
  const std::size_t idle = world.engine().pendingInvocations();
  const engine::Transform& pet = pets(0)->transform();
  const Vector3 start = pet.position();

  constexpr int kArmedFrames = 30;
  const double firstArmed = static_cast<double>(engine::Time::time());
  for (int i = 1; i <= kArmedFrames; ++i) {
    c->ArmTaskATimer();
    world.Step();
    EXPECT_EQ(world.engine().pendingInvocations(), idle + static_cast<std::size_t>(i));
  }
  EXPECT_TRUE(c->routeAWalking);
  EXPECT_EQ(c->routeAArmed, 1.0f);

  world.RunUntil(firstArmed + 1.95);
  EXPECT_EQ(pet.position(), start);
  // From 2 s on, one step per frame for as many frames as were armed, then nothing.
  int steps = 0;
  Vector3 last = pet.position();
  for (int frame = 0; frame < kArmedFrames + 10; ++frame) {
    world.Step();
    const float moved = Vector3::Distance(last, pet.position());
    last = pet.position();
    if (moved == 0.0f) continue;
    ++steps;
    EXPECT_NEAR(moved, kRouteStep, 1e-4f) << "frame " << frame;
  }
  EXPECT_EQ(steps, kArmedFrames);
  EXPECT_FALSE(c->IsInvoking("TickRouteA"));
}

TEST_F(CareItemsTest, TheArmingWaitsForAPlacement) {
  c->ArmTaskATimer();
  c->ArmTaskBTimer();
  EXPECT_FALSE(c->IsInvoking("TickRouteA"));
  EXPECT_FALSE(c->IsInvoking("TickRouteB"));
  EXPECT_FALSE(c->routeAWalking);
  EXPECT_EQ(c->routeBArmed, 0.0f);
}

// Of several pending ends of one walk only the first acts: the armed value is then 0.
TEST_F(CareItemsTest, TheEndOfAWalkActsOnce) {
  GameFlags::busy = true;
  struct EndCase {
    const char* label;
    void (*end)(MainGameController&);
    float MainGameController::*armed;
    bool MainGameController::*walking;
    int MainGameController::*done;
    Ref<GameObject> MainGameController::*routeMarker;
    Ref<GameObject> MainGameController::*item;
    std::string_view keyPrefix;
  };
  const EndCase cases[] = {
      {"A", [](MainGameController& m) { m.OnItemATaskDone(); }, &MainGameController::routeAArmed,
       &MainGameController::routeAWalking, &MainGameController::itemADone,
       &MainGameController::routeADoneMarker, &MainGameController::careItemA, CareItemAName},
      {"B", [](MainGameController& m) { m.OnItemBTaskDone(); }, &MainGameController::routeBArmed,
       &MainGameController::routeBWalking, &MainGameController::itemBDone,
       &MainGameController::routeBDoneMarker, &MainGameController::careItemB, CareItemBKeyPrefix},
  };
  for (const EndCase& e : cases) {
    SCOPED_TRACE(e.label);
    PlayerPrefs::SetInt(PetKey(e.keyPrefix, 0), 1);
    c->*e.armed = 1.0f;
    c->*e.walking = true;
    c->*e.done = 1;
    c->petAtHome = true;
    c->itemTaskReadyA = false;
    (c->*e.routeMarker)->SetActive(true);

    e.end(*c);
    EXPECT_EQ(c->*e.armed, 0.0f);
    EXPECT_FALSE(c->*e.walking);
    EXPECT_EQ(c->*e.done, 0);
    EXPECT_FALSE(c->petAtHome);
    EXPECT_TRUE(c->itemTaskReadyA);
    EXPECT_FALSE(Shown(c->*e.routeMarker));
    const engine::Transform& reactions = pets(0)->transform().GetChild(9);
    EXPECT_TRUE(reactions.gameObject().activeSelf());
    EXPECT_TRUE(reactions.GetChild(1).gameObject().activeSelf());
    EXPECT_TRUE(Shown(ChildOf(c->*e.item, 0)));  // the refresh: placed today

    c->*e.done = 1;
    e.end(*c);
    EXPECT_EQ(c->*e.done, 1);
  }
}

TEST_F(CareItemsTest, TheRefreshShowsTheSelectedPetsDoneMarkWhileAnAreaIsFocused) {
  struct RefreshCase {
    bool busy;
    int key;
    bool markBefore;
    bool markAfter;
  };
  const RefreshCase cases[] = {
      {false, 1, false, false}, {false, 0, true, true}, {true, 1, false, true}, {true, 0, true, false}};
  for (const ItemCase& item : kItems)
    for (const RefreshCase& r : cases) {
      SCOPED_TRACE(::testing::Message() << item.label << " busy " << r.busy << " key " << r.key);
      GameFlags::busy = r.busy;
      PlayerPrefs::SetInt(PetKey(item.keyPrefix, 0), r.key);
      GameObject& mark = ChildOf(c->*item.item, 0);
      mark.SetActive(r.markBefore);
      *item.touched = true;
      *item.tilted = true;
      if (item.item == &MainGameController::careItemA)
        c->RefreshPetItemA();
      else
        c->RefreshPetItemB();
      EXPECT_EQ(mark.activeSelf(), r.markAfter);
      // A placed item's refresh also lets go of it.
      EXPECT_EQ(*item.touched, !(r.busy && r.key == 1));
      EXPECT_EQ(*item.tilted, !(r.busy && r.key == 1));
    }
}

// Item D puts a toy on the spot the task tick reports; the spot named when the removal runs is
// cleared 3.5 s later.
TEST_F(CareItemsTest, ItemDPlacesAToyOnTheTappedSpotForThreeAndAHalfSeconds) {
  GameObject& spot = ChildOf(c->petSlots[0], 4);
  spot.SetActive(true);
  MainGameController::dragTaskArmedB = true;
  c->tappedSlotChild = 4;
  const double dropped = DragTo(*c->careItemD, kOverTheScene);
  const Ref<GameObject> toy = c->placedItemsC[4];
  ASSERT_TRUE(toy);
  EXPECT_LT(Vector3::Distance(toy->transform().position(), spot.transform().position()), 1e-5f);
  EXPECT_FALSE(spot.activeSelf());
  EXPECT_EQ(LocalPosition(c->careItemD), Vector3(216, -2, 0));

  world.RunUntil(dropped + 3.45);
  EXPECT_TRUE(toy);
  world.RunUntil(dropped + 3.55);
  EXPECT_FALSE(toy);

  // Another spot reported by then: that entry is the one cleared, the toy stays.
  const double again = DragTo(*c->careItemD, kOverTheScene);
  const Ref<GameObject> second = c->placedItemsC[4];
  c->tappedSlotChild = 5;
  world.RunUntil(again + 3.55);
  EXPECT_TRUE(second);

  MainGameController::dragTaskArmedB = false;
  c->placedItemsC[4] = Ref<GameObject>();
  DragTo(*c->careItemD, kOverTheScene);
  EXPECT_FALSE(c->placedItemsC[4]);
  EXPECT_EQ(LocalPosition(c->careItemD), Vector3(216, -2, 0));
}

int PlaysOf(std::string_view objectName) {
  int plays = 0;
  for (const engine::AudioLogEntry& e : engine::AudioLog::Entries())
    plays += e.kind == engine::AudioLogKind::Play && e.objectName == objectName;
  return plays;
}

// Item C armed over the pet starts nothing once its drop no longer can: outside the focused area,
// or with the drag task running.
TEST_F(CareItemsTest, ItemCArmedOverThePetStartsNothingWhereItsDropCannot) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "drag task running" : "no area focused");
    GameFlags::busy = running;
    PlayerPrefs::SetInt(DragTaskModeKey, running ? 1 : 0);
    Press(*c->careItemC);
    Rub(1);
    MainGameController::dragTaskArmedA = true;
    Release();
    EXPECT_FALSE(Shown(c->dragTaskTool));
    EXPECT_EQ(LocalPosition(c->careItemC), Vector3(-190, -2, 0));  // home again
  }
}

// Item C dropped on the pet starts the drag task; rubbing the tool over the pet fills its
// progress, and the full bar ends the task.
TEST_F(CareItemsTest, ItemCStartsTheDragTaskAndTheFullToolBarEndsIt) {
  engine::AudioLog::Clear();
  Press(*c->careItemC);
  Rub(3);
  EXPECT_TRUE(Shown(c->hintPointer));
  EXPECT_EQ(TextOn(ChildOf(c->hintPointer, 0)).text, CareItemCHintText);
  EXPECT_TRUE(BoolOn(c->hintPointer, HintPointerBool));
  EXPECT_EQ(PlaysOf(c->taskStartSound->name), 3);  // on every drag event
  GameFlags::busy = true;                          // the pet's area focused
  MainGameController::dragTaskArmedA = true;       // over the pet
  Release();
  EXPECT_EQ(PlayerPrefs::GetInt(DragTaskModeKey), 1);
  EXPECT_TRUE(Shown(c->dragTaskTool));
  EXPECT_TRUE(Shown(c->bathItemsPanel));
  EXPECT_FALSE(Shown(c->taskButtonsPanel));
  EXPECT_FALSE(pets(0)->GetComponent<PetToggledBehaviour>()->enabled());
  EXPECT_EQ(LocalPosition(c->careItemC), Vector3(-190, -2, 0));
  EXPECT_TRUE(BoolOn(c->taskPanel, PanelBoolC));
  EXPECT_FALSE(BoolOn(c->bathItemsPanel, ItemsPanelBool));

  engine::Image& progress =
      ImageOn(Ref<GameObject>(ChildOf(Ref<GameObject>(ChildOf(c->bathItemsPanel, 1)), 0)));
  const engine::AudioSource& toolSound = *c->dragTaskTool->GetComponent<engine::AudioSource>();
  const engine::Transform& reactions = pets(0)->transform().GetChild(9);
  Press(*c->dragTaskTool);
  // Away from the pet: silent, no progress.
  c->dragSoundOn = false;
  Rub(2);
  EXPECT_FALSE(toolSound.enabled());
  EXPECT_EQ(progress.fillAmount(), 0.0f);

  c->dragSoundOn = true;
  float expected = 0.0f;
  int events = 0;
  while (expected < 1.0f) {
    expected = std::min(expected + 0.005f, 1.0f);
    ++events;
    Rub(1);
    if (expected == 1.0f) break;
    ASSERT_EQ(progress.fillAmount(), expected);
    EXPECT_TRUE(toolSound.enabled());
    const bool iconShown = reactions.GetChild(1).gameObject().activeSelf();
    if ((expected > 0.25f && expected < 0.5f) || (expected > 0.65f && expected < 0.85f)) {
      EXPECT_TRUE(iconShown) << expected;
    } else if (expected >= 0.5f && expected < 0.53f) {
      EXPECT_FALSE(iconShown) << expected;
    }
  }
  EXPECT_GE(events, 199);
  EXPECT_LE(events, 201);
  // The full bar: the task is over and the tool's drop has finished it.
  EXPECT_EQ(PlayerPrefs::GetInt(DragTaskModeKey), 0);
  EXPECT_FALSE(Shown(c->dragTaskTool));
  EXPECT_EQ(progress.fillAmount(), 0.0f);
  EXPECT_FALSE(c->dragging);
  EXPECT_TRUE(Shown(c->taskButtonsPanel));
  EXPECT_EQ(AnimatorOn(pets(0)).lastTransition().stateName,
            std::string(kCarePetBreed) + std::string(TaskDoneStateSuffix));
  EXPECT_TRUE(reactions.gameObject().activeSelf());
  EXPECT_TRUE(reactions.GetChild(1).gameObject().activeSelf());
  EXPECT_TRUE(pets(0)->GetComponent<PetToggledBehaviour>()->enabled());  // the drag view's restore
  Release();
}

TEST_F(CareItemsTest, TheToolDoesNothingOutsideTheDragTask) {
  c->dragTaskTool->SetActive(true);
  c->dragSoundOn = true;
  Press(*c->dragTaskTool);
  Rub(3);
  Release();
  EXPECT_FALSE(c->dragging);
  EXPECT_EQ(ImageOn(Ref<GameObject>(ChildOf(Ref<GameObject>(ChildOf(c->bathItemsPanel, 1)), 0))).fillAmount(),
            0.0f);
}

TEST_F(CareItemsTest, FreePlayItemsRestOutsideFreePlay) {
  PlayerPrefs::SetInt(FreePlayModeKey, 0);
  for (const ItemCase& item : kItems) {
    SCOPED_TRACE(item.label);
    const Vector3 home = ItemOf(item).transform().position();
    *item.touched = true;
    DragTo(ItemOf(item), kOverTheScene);
    EXPECT_EQ(ItemOf(item).transform().position(), home);
    EXPECT_TRUE(*item.touched);
    EXPECT_EQ(c->*item.done, 0);
  }
}

// --- the real game scene: the wiring, and care item A dropped on its spot through the task tick

class CareItemsInTheGameScene : public TaskSceneTest {};

TEST_F(CareItemsInTheGameScene, EveryItemsDragEventsCallTheControllerWithItsName) {
  MainGameController& scene = Load();
  const Ref<GameObject> items[] = {scene.careItemA, scene.careItemB,    scene.careItemC,
                                   scene.careItemD, scene.dragTaskTool, scene.bathToolA,
                                   scene.bathToolB, scene.bathToolC,    scene.bathToolD};
  const std::string_view names[] = {CareItemAName, CareItemBName,    CareItemCName,
                                    CareItemDName, DragTaskToolName, BathToolAName,
                                    BathToolBName, BathToolCName,    BathToolDName};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(items[i]->name, names[i]);
    const engine::Ref<engine::EventTrigger> trigger = items[i]->GetComponent<engine::EventTrigger>();
    ASSERT_TRUE(trigger);
    const auto& drag = trigger->Get(engine::EventTriggerType::Drag);
    const auto& drop = trigger->Get(engine::EventTriggerType::EndDrag);
    ASSERT_EQ(drag.GetPersistentEventCount(), 1);
    ASSERT_EQ(drop.GetPersistentEventCount(), 1);
    EXPECT_EQ(drag.GetPersistentMethodName(0), "OnDragTask");
    EXPECT_EQ(drop.GetPersistentMethodName(0), "OnDropTask");
    EXPECT_EQ(drag.GetPersistentTarget(0), engine::Ref<engine::Component>(scene));
    EXPECT_NE(scene.Methods().Find("OnDragTask"), nullptr);
    EXPECT_FALSE(ChildOf(*items[i], 0).activeSelf());  // the done mark
  }
  // The scene puts each item where the drop handler sends it home.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(names[i]);
    const bool bathTool = i >= 5;
    PlayerPrefs::SetInt(FreePlayModeKey, bathTool ? 0 : 1);
    PlayerPrefs::SetInt(BathingModeKey, bathTool ? 1 : 0);
    const Vector3 home = items[i]->transform().localPosition();
    items[i]->transform().set_localPosition({1, 2, 0});
    scene.OnDropTask(std::string(names[i]));
    EXPECT_EQ(items[i]->transform().localPosition(), home);
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The player drags care item A from the interface onto pet 0's spot: the task tick's pointer ray
// reports the spot, the drop places the food, and the timed steps follow.
TEST_F(CareItemsInTheGameScene, CareItemADroppedOnItsSpotFeedsThePet) {
  MainGameController& scene = LoadAndFocus();
  RunFor(3.0);  // the camera settles on the area
  const engine::Camera& camera = *scene.mainCamera->GetComponent<engine::Camera>();
  const Vector3 spot = GameObject::Find(PetKey(CareItemAName, kFocusedSlot))->transform().position();
  const Vector3 onScreen = camera.WorldToScreenPoint(spot);
  const Vector3 item = scene.careItemA->transform().position();

  engine::InputFeed::TouchDown(0, {item.x, item.y});
  world.Step();
  for (int i = 1; i <= 5; ++i) {
    const float t = static_cast<float>(i) / 5.0f;
    engine::InputFeed::TouchMove(0, {item.x + (onScreen.x - item.x) * t, item.y + (onScreen.y - item.y) * t});
    world.Step();
  }
  world.Step();  // held over the spot: the tick reports it and tilts the item
  EXPECT_TRUE(MainGameController::itemATouched);
  engine::InputFeed::TouchUp(0);
  world.Step();
  const double dropped = static_cast<double>(engine::Time::time());

  EXPECT_EQ(PetValue(FoodKeyPrefix), 0.5f + 0.13f);
  ASSERT_TRUE(scene.placedItemsA[kFocusedSlot]);
  EXPECT_EQ(scene.itemADone, 1);
  world.RunUntil(dropped + 1.95);
  EXPECT_EQ(Key(PetKey(CareItemAName, kFocusedSlot)), 0);
  world.RunUntil(dropped + 2.05);
  EXPECT_EQ(Key(PetKey(CareItemAName, kFocusedSlot)), 1);
  world.RunUntil(dropped + 4.05);
  EXPECT_EQ(scene.careItemA->transform().localPosition(), Vector3(-45.3f, 1, 0));
  EXPECT_FALSE(scene.placedItemsA[kFocusedSlot]);
  // From the key on, the task tick arms the walk: the pet heads for its food.
  EXPECT_TRUE(scene.routeAWalking);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
