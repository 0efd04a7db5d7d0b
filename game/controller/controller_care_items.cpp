// MainGameController: the drag-and-drop care items, the bath tools and their placed items.
//
// Every draggable item is an element of a screen-space canvas (its world x, y are pixels). Its
// drag events call OnDragTask and its end of drag OnDropTask with the item's name; a held item
// follows the pointer and is put back on its home local position when dropped. The pointer flags
// the handlers read (over a spot, over the pet, the bath hits) are written by the task tick.
//
// Free play: care items A and B are placed once per pet and day (food +0.13, then the pet walks
// to the item), C starts the drag task whose tool is rubbed over the pet, D places a toy on one
// of the slot's three spots. Bathing: tools A, B, C, D are used in a ring, each filling the bath
// progress while it is over the bath pet; completing D marks the bath done.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/common/pet_state_names.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "game/stage/stage_menu.h"
#include "game/stage/stage_names.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace game {

using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Where each item rests (local position) while it is not held.
constexpr Vector3 kCareItemAHome{-45.3f, 1.0f, 0.0f};
constexpr Vector3 kCareItemBHome{84.0f, 1.0f, 0.0f};
constexpr Vector3 kCareItemCHome{-190.0f, -2.0f, 0.0f};
constexpr Vector3 kCareItemDHome{216.0f, -2.0f, 0.0f};
constexpr Vector3 kDragToolHome{30.0f, 35.64f, 0.0f};
constexpr Vector3 kBathToolAHome{-200.0f, -2.0f, 0.0f};
constexpr Vector3 kBathToolBHome{-66.0f, -2.0f, 0.0f};
constexpr Vector3 kBathToolCHome{76.0f, -2.0f, 0.0f};
constexpr Vector3 kBathToolDHome{218.0f, -2.0f, 0.0f};

// Where items A and B stand, tilted, while their placed copy is on the spot.
constexpr Vector3 kCareItemAPlaced{-108.0f, 270.0f, 0.0f};
constexpr Vector3 kCareItemBPlaced{173.0f, 270.0f, 0.0f};
constexpr float kPlacedTiltDegrees = 70.0f;

constexpr float kFoodPerPlacement = 0.13f;
// Fill added to a progress bar per drag event; about 200 events fill it from 0.
constexpr float kFillPerEvent = 0.005f;

// Delays of the timed steps, scaled seconds.
constexpr float kPlaceItemSeconds = 2.0f;
constexpr float kResetItemASeconds = 4.0f;
constexpr float kResetItemBSeconds = 3.0f;
constexpr float kSlotResetSeconds = 3.5f;
constexpr float kRouteTickDelaySeconds = 2.0f;
constexpr float kBathStepHintSeconds = 1.0f;
constexpr float kBathAdSeconds = 1.5f;

// The drag task's progress bands where the pet's reaction icon shows or hides.
constexpr float kReactionShowFrom = 0.25f;
constexpr float kHalfway = 0.5f;
constexpr float kHalfwayBandEnd = 0.53f;
constexpr float kReactionAgainFrom = 0.65f;
constexpr float kReactionAgainTo = 0.85f;
// Bathing tools B and C switch the bath pet's foam parts at these fills.
constexpr float kFoamLate = 0.8f;

// Children of the pets and panels addressed by index.
constexpr int kDoneMarkChild = 0;       // of every item
constexpr int kSpotAnchorChild = 1;     // of the spots of items A and B
constexpr int kSlotAFilledChild = 2;    // of slotObjectsA[pet]
constexpr int kSlotBFilledChild = 0;    // of slotObjectsB[pet]
constexpr int kReactionGroupChild = 9;  // of a pet
constexpr int kReactionIconChild = 1;   // of the reaction group
constexpr int kBathCheerChild = 0;      // of the bath pet's reaction group
constexpr int kDragProgressParent = 1;  // of bathItemsPanel; its child 0 is the progress image
constexpr int kBathStepPanelA = 2;      // of bathItemsPanel; steps B, C, D follow
constexpr int kBathFoamChild = 10;      // of the bath pet
constexpr int kBathSoapChild = 2;       // of the bath pet
constexpr int kBathLatherChildA = 3;    // of the bath pet
constexpr int kBathLatherChildB = 4;    // of the bath pet
constexpr int kStageHintChild = 0;      // of the stage menu's hint object
constexpr int kStageMessageTextChild = 0;

int GetInt(std::string_view key) { return PlayerPrefs::GetInt(key); }
int SelectedPet() { return GetInt(SelectedPetKey); }

GameObject& Child(const GameObject& object, int index) {
  return object.transform().GetChild(index).gameObject();
}
GameObject& Child(const Ref<GameObject>& object, int index) { return Child(*object, index); }

// The active object of that name; a missing one is a missing reference.
GameObject& FindRequired(const std::string& name) {
  Ref<GameObject> object = GameObject::Find(name);
  if (!object) throw engine::MissingReferenceError(fmt::format("no active object named '{}'", name));
  return *object;
}

// The held item follows the pointer: the mouse, or the one touch while exactly one is down.
void FollowPointer(GameObject& item) {
  const Vector3 mouse = engine::Input::mousePosition();
  Transform& transform = item.transform();
  transform.set_position({mouse.x, mouse.y, 0.0f});
  if (engine::Input::touchCount() == 1) {
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    transform.set_position({touch.x, touch.y, 0.0f});
  }
}

void PutHome(GameObject& item, const Vector3& home) { item.transform().set_localPosition(home); }

void SetBool(const Ref<GameObject>& object, std::string_view name, bool value) {
  AnimatorOf(*object).SetBool(name, value);
}

// The held item's panels: the task panel slides out and the tools' panel in (or back).
void SetItemPanels(const MainGameController& c, bool holding) {
  SetBool(c.taskPanel, PanelBoolC, !holding);
  SetBool(c.bathItemsPanel, ItemsPanelBool, holding);
}

engine::Image& DragProgress(const MainGameController& c) {
  return ImageOf(Child(Child(c.bathItemsPanel, kDragProgressParent), 0));
}

// Adds one event's fill to a clamped bar and returns the new fill.
float AddFill(engine::Image& bar) {
  bar.set_fillAmount(bar.fillAmount() + kFillPerEvent);
  return bar.fillAmount();
}

GameObject& PetReactionGroup(const MainGameController& c) {
  return Child(c.pets[SelectedPet()], kReactionGroupChild);
}
GameObject& PetReactionIcon(const MainGameController& c) {
  return Child(PetReactionGroup(c), kReactionIconChild);
}

void ShowPetReactionIcon(const MainGameController& c) {
  GameObject& icon = PetReactionIcon(c);
  icon.SetActive(true);
  icon.transform().LookAt(c.mainCamera->transform());
}

// The selected pet cheers: its reaction group and icon shown, the icon facing the camera.
void ShowPetReaction(const MainGameController& c) {
  PetReactionGroup(c).SetActive(true);
  ShowPetReactionIcon(c);
}

StageMenu& StageMenuOf(const MainGameController& c) { return Require<StageMenu>(*c.stageMenu, "StageMenu"); }

void DragTaskTool(MainGameController& c) {
  if (GetInt(DragTaskModeKey) != 1) return;
  FollowPointer(*c.dragTaskTool);
  c.dragging = true;
  engine::AudioSource& sound = AudioOf(*c.dragTaskTool);
  if (!c.dragSoundOn) {
    sound.set_enabled(false);
    return;
  }
  const float p = AddFill(DragProgress(c));
  sound.set_enabled(true);
  if (p > kReactionShowFrom && p < kHalfway) {
    ShowPetReaction(c);
  } else if (p >= kHalfway && p < kHalfwayBandEnd) {
    PetReactionIcon(c).SetActive(false);
  } else if (p > kReactionAgainFrom && p < kReactionAgainTo) {
    ShowPetReactionIcon(c);
  } else if (p == 1.0f) {
    PlayerPrefs::SetInt(DragTaskModeKey, 0);
    c.OnDropTask(std::string(DragTaskToolName));
    c.ZoomCameraToTask();
    ShowPetReaction(c);
  }
}

// Inside the half-way band of a bath step: the tool goes home and the stage menu's message
// shows the step's text (again on every event in the band).
void ShowBathHalfway(MainGameController& c, std::string_view tool, std::string_view text) {
  const float p = ImageOf(*c.bathProgressFill).fillAmount();
  if (p < kHalfway || p >= kHalfwayBandEnd) return;
  c.OnDropTask(std::string(tool));
  const StageMenu& menu = StageMenuOf(c);
  menu.messagePopup->SetActive(true);
  SetBool(menu.messagePopup, MessagePopupBool, true);
  TextOf(Child(menu.messagePopup, kStageMessageTextChild)).text = std::string(text);
}

// A completed step: its panel gives way to the next step's (none after D), the tool shows its
// done mark, and the bar empties 1 s later.
void FinishBathStep(MainGameController& c, GameObject& tool, int panel, int nextPanel) {
  Child(c.bathItemsPanel, panel).SetActive(false);
  if (nextPanel >= 0) Child(c.bathItemsPanel, nextPanel).SetActive(true);
  Child(tool, kDoneMarkChild).SetActive(true);
  c.Invoke(DelayedCallName, kBathStepHintSeconds);
}

void DragBathToolA(MainGameController& c) {
  c.dragModeIndicator->SetActive(true);
  if (!c.bathStepA) {
    c.OnDropTask(std::string(BathToolAName));
    return;
  }
  c.bathParticlesOn = true;
  c.bathParticles->SetActive(true);
  FollowPointer(*c.bathToolA);
  Child(c.bathItemsPanel, kBathStepPanelA).SetActive(true);
  SetItemPanels(c, true);
  if (!c.bathHitOnPet) return;
  engine::Image& bar = ImageOf(*c.bathProgressFill);
  AddFill(bar);
  ShowBathHalfway(c, BathToolAName, BathHalfwayTextA);
  if (bar.fillAmount() != 1.0f) return;
  c.bathParticles->SetActive(false);
  Child(c.taskObject, kBathFoamChild).SetActive(false);
  c.OnDropTask(std::string(BathToolAName));
  c.bathStepA = false;
  c.bathStepB = true;
  FinishBathStep(c, *c.bathToolA, kBathStepPanelA, kBathStepPanelA + 1);
}

void DragBathToolB(MainGameController& c) {
  if (!c.bathStepB) {
    c.OnDropTask(std::string(BathToolBName));
    return;
  }
  FollowPointer(*c.bathToolB);
  SetItemPanels(c, true);
  if (!c.bathHitA) return;
  engine::Image& bar = ImageOf(*c.bathProgressFill);
  AddFill(bar);
  ShowBathHalfway(c, BathToolBName, BathHalfwayTextB);
  const float p = bar.fillAmount();
  if (p <= kHalfway) Child(c.taskObject, kBathSoapChild).SetActive(true);
  if (p > kHalfway && p <= kFoamLate) {
    Child(c.taskObject, kBathLatherChildA).SetActive(true);
    Child(c.taskObject, kBathLatherChildB).SetActive(true);
  }
  if (p != 1.0f) return;
  Child(c.taskObject, kBathFoamChild).SetActive(true);
  c.OnDropTask(std::string(BathToolBName));
  c.bathStepB = false;
  c.bathStepC = true;
  FinishBathStep(c, *c.bathToolB, kBathStepPanelA + 1, kBathStepPanelA + 2);
}

void DragBathToolC(MainGameController& c) {
  c.dragModeIndicator->SetActive(true);
  if (!c.bathStepC) {
    c.OnDropTask(std::string(BathToolCName));
    return;
  }
  c.bathParticlesOn = true;
  c.bathParticles->SetActive(true);
  FollowPointer(*c.bathToolC);
  SetItemPanels(c, true);
  if (!c.bathHitOnPet) return;
  engine::Image& bar = ImageOf(*c.bathProgressFill);
  AddFill(bar);
  ShowBathHalfway(c, BathToolCName, BathHalfwayTextA);
  const float p = bar.fillAmount();
  if (p <= kHalfway) Child(c.taskObject, kBathLatherChildA).SetActive(false);
  if (p > kFoamLate) {
    Child(c.taskObject, kBathLatherChildB).SetActive(false);
    Child(c.taskObject, kBathSoapChild).SetActive(false);
  }
  if (p != 1.0f) return;
  c.bathParticles->SetActive(false);
  Child(c.taskObject, kBathFoamChild).SetActive(false);
  c.OnDropTask(std::string(BathToolCName));
  c.bathStepC = false;
  c.bathStepD = true;
  StageMenu::hintStepOpen = true;
  FinishBathStep(c, *c.bathToolC, kBathStepPanelA + 2, kBathStepPanelA + 3);
}

void DragBathToolD(MainGameController& c) {
  if (!StageMenu::hintStepDone) {
    Child(StageMenuOf(c).hintObject, kStageHintChild).SetActive(true);
    return;
  }
  if (!c.bathStepD) {
    c.OnDropTask(std::string(BathToolDName));
    return;
  }
  FollowPointer(*c.bathToolD);
  SetItemPanels(c, true);
  if (!c.bathHitB) return;
  engine::Image& bar = ImageOf(*c.bathProgressFill);
  AddFill(bar);
  ShowBathHalfway(c, BathToolDName, BathHalfwayTextD);
  if (bar.fillAmount() != 1.0f) return;
  Child(c.taskObject, kBathFoamChild).SetActive(true);
  c.OnDropTask(std::string(BathToolDName));
  c.bathStepD = false;
  c.bathStepA = true;
  StageMenu::hintStepOpen = false;
  FinishBathStep(c, *c.bathToolD, kBathStepPanelA + 3, -1);
}

}  // namespace

// --- drag events

void MainGameController::OnDragTask(const std::string& item) {
  const bool freePlay = GetInt(FreePlayModeKey) == 1;
  const bool bathing = GetInt(BathingModeKey) == 1;
  const int pet = SelectedPet();

  // The free-play items; item A or B is refused while its placed copy is still being handled,
  // so the same placement cannot be made twice before its key is written.
  if (item == CareItemAName) {
    if (!freePlay || GetInt(PetKey(CareItemAName, pet)) != 0 || itemADone == 1) return;
    FollowPointer(*careItemA);
    itemTaskReadyA = true;
    itemATilted = true;
  } else if (item == CareItemBName) {
    if (!freePlay || GetInt(PetKey(CareItemBKeyPrefix, pet)) != 0 || itemBDone == 1) return;
    FollowPointer(*careItemB);
    itemTaskReadyA = true;
    itemBTilted = true;
  } else if (item == CareItemDName) {
    if (freePlay) FollowPointer(*careItemD);
  } else if (item == CareItemCName) {
    if (!freePlay) return;
    FollowPointer(*careItemC);
    hintPointer->SetActive(true);
    TextOf(Child(hintPointer, 0)).text = std::string(CareItemCHintText);
    SetBool(hintPointer, HintPointerBool, true);
    AudioOf(*taskStartSound).Play();
  } else if (item == DragTaskToolName) {
    if (freePlay) DragTaskTool(*this);
  } else if (item == BathToolAName) {
    if (bathing) DragBathToolA(*this);
  } else if (item == BathToolBName) {
    if (bathing) DragBathToolB(*this);
  } else if (item == BathToolCName) {
    if (bathing) DragBathToolC(*this);
  } else if (item == BathToolDName) {
    if (bathing) DragBathToolD(*this);
  } else {
    engine::Debug::LogWarning(fmt::format("OnDragTask: no draggable item named '{}'", item));
  }
}

// --- drops

void MainGameController::OnDropTask(const std::string& item) {
  const bool freePlay = GetInt(FreePlayModeKey) == 1;
  const bool bathing = GetInt(BathingModeKey) == 1;
  const int pet = SelectedPet();

  if (item == CareItemAName) {
    if (!freePlay) return;
    if (GetInt(PetKey(CareItemAName, pet)) != 0 || itemADone == 1) {
      itemATouched = false;
      itemATilted = false;
      return;
    }
    if (!itemATouched) {
      itemATilted = false;
      PutHome(*careItemA, kCareItemAHome);
      return;
    }
    careItemA->transform().set_localPosition(kCareItemAPlaced);
    const Transform& anchor = FindRequired(PetKey(CareItemAName, pet)).transform().GetChild(kSpotAnchorChild);
    placedItemsA[pet] = Object::Instantiate(itemAPrefab, anchor.position(), anchor.rotation());
    careItemA->transform().set_localRotation(Quaternion::Euler({0, 0, kPlacedTiltDegrees}));
    itemADoneMarker->SetActive(true);
    itemADone = 1;
    itemAPet = pet;
    const std::string food = PetKey(FoodKeyPrefix, pet);
    PlayerPrefs::SetFloat(food, PlayerPrefs::GetFloat(food) + kFoodPerPlacement);
    Invoke("PlaceItemA", kPlaceItemSeconds);
    Invoke("ResetItemA", kResetItemASeconds);
    itemATilted = false;
  } else if (item == CareItemBName) {
    if (!freePlay) return;
    if (GetInt(PetKey(CareItemBKeyPrefix, pet)) != 0 || itemBDone == 1) {
      itemBTouched = false;
      itemBTilted = false;
      return;
    }
    if (!itemBTouched) {
      itemBTilted = false;
      PutHome(*careItemB, kCareItemBHome);
      return;
    }
    careItemB->transform().set_localPosition(kCareItemBPlaced);
    const Transform& anchor = FindRequired(PetKey(CareItemBName, pet)).transform().GetChild(kSpotAnchorChild);
    placedItemsB[pet] = Object::Instantiate(itemBPrefab, anchor.position(), anchor.rotation());
    careItemB->transform().set_localRotation(Quaternion::Euler({0, 0, kPlacedTiltDegrees}));
    itemBDoneMarker->SetActive(true);
    itemBDone = 1;
    itemBPet = pet;
    const std::string food = PetKey(FoodKeyPrefix, pet);
    PlayerPrefs::SetFloat(food, PlayerPrefs::GetFloat(food) + kFoodPerPlacement);
    Invoke("PlaceItemB", kPlaceItemSeconds);
    Invoke("ResetItemB", kResetItemBSeconds);
    itemBTilted = false;
  } else if (item == CareItemDName) {
    if (!freePlay) return;
    if (dragTaskArmedB) {
      GameObject& spot = Child(petSlots[pet], tappedSlotChild);
      placedItemsC[tappedSlotChild] =
          Object::Instantiate(placedItemPrefab, spot.transform().position(), spot.transform().rotation());
      spot.SetActive(false);
      Invoke("HasResetSlot", kSlotResetSeconds);
    }
    PutHome(*careItemD, kCareItemDHome);
  } else if (item == CareItemCName) {
    if (!freePlay) return;
    if (dragTaskArmedA) {
      PlayerPrefs::SetInt(DragTaskModeKey, 1);
      dragTaskTool->SetActive(true);
      bathItemsPanel->SetActive(true);
      taskButtonsPanel->SetActive(false);
      Require<PetToggledBehaviour>(*pets[pet], "PetToggledBehaviour").set_enabled(false);
    }
    PutHome(*careItemC, kCareItemCHome);
    SetItemPanels(*this, false);
  } else if (item == DragTaskToolName) {
    if (!freePlay) return;
    PutHome(*dragTaskTool, kDragToolHome);
    dragging = false;
    if (GetInt(DragTaskModeKey) != 0) return;
    // The drag task is complete.
    CrossFadePetState(AnimatorOf(*pets[pet]), TaskDoneStateSuffix, crossFadeTime);
    taskButtonsPanel->SetActive(true);
    PetReactionGroup(*this).SetActive(true);
    PetReactionIcon(*this).SetActive(false);
    dragTaskTool->SetActive(false);
    DragProgress(*this).set_fillAmount(0.0f);
  } else if (item == BathToolAName || item == BathToolCName) {
    if (!bathing) return;
    dragModeIndicator->SetActive(false);
    bathParticlesOn = false;
    bathParticles->SetActive(false);
    PutHome(item == BathToolAName ? *bathToolA : *bathToolC,
            item == BathToolAName ? kBathToolAHome : kBathToolCHome);
    SetItemPanels(*this, false);
  } else if (item == BathToolBName) {
    if (!bathing) return;
    PutHome(*bathToolB, kBathToolBHome);
    SetItemPanels(*this, false);
  } else if (item == BathToolDName) {
    if (!bathing) return;
    PutHome(*bathToolD, kBathToolDHome);
    SetItemPanels(*this, false);
    // A full bar counts as the finished bath only in tool D's own step: right after another
    // step the bar stays full for a moment, and tool D released then has bathed nothing.
    if (ImageOf(*bathProgressFill).fillAmount() != 1.0f || !bathStepD) return;
    PlayerPrefs::SetInt(BathDoneKey, 1);
    GameObject& reaction = Child(taskObject, kReactionGroupChild);
    reaction.SetActive(true);
    GameObject& cheer = Child(reaction, kBathCheerChild);
    AnimatorOf(cheer).SetBool(TaskBoolA, true);
    cheer.SetActive(true);
    cheer.transform().LookAt(mainCamera->transform());
    if (!interstitialDone) Invoke("OnTaskFinishedShowAd", kBathAdSeconds);
  } else {
    engine::Debug::LogWarning(fmt::format("OnDropTask: no draggable item named '{}'", item));
  }
}

// --- timed steps of a placement

void MainGameController::PlaceItemA() {
  const std::string key = PetKey(CareItemAName, itemAPet);
  GameObject& set = *slotObjectsA[itemAPet];
  GameObject& filled = Child(set, kSlotAFilledChild);
  if (set.activeInHierarchy() && filled.activeInHierarchy() && GetInt(key) == 1)
    filled.SetActive(false);
  else if (set.activeInHierarchy() && GetInt(key) == 0)
    filled.SetActive(true);
  PlayerPrefs::SetInt(key, 1);
}

void MainGameController::PlaceItemB() {
  const std::string key = PetKey(CareItemBKeyPrefix, itemBPet);
  GameObject& set = *slotObjectsB[itemBPet];
  GameObject& filled = Child(set, kSlotBFilledChild);
  if (set.activeInHierarchy() && filled.activeInHierarchy() && GetInt(key) == 1)
    filled.SetActive(false);
  else if (set.activeInHierarchy() && GetInt(key) == 0)
    filled.SetActive(true);
  PlayerPrefs::SetInt(key, 1);
}

void MainGameController::ResetItemA() {
  Object::Destroy(placedItemsA[itemAPet]);
  itemADoneMarker->SetActive(false);
  PutHome(*careItemA, kCareItemAHome);
  careItemA->transform().set_localRotation(Quaternion::identity);
}

void MainGameController::ResetItemB() {
  Object::Destroy(placedItemsB[itemBPet]);
  itemBDoneMarker->SetActive(false);
  PutHome(*careItemB, kCareItemBHome);
  careItemB->transform().set_localRotation(Quaternion::identity);
}

void MainGameController::HasResetSlot() { Object::Destroy(placedItemsC[tappedSlotChild]); }

// --- the walks that follow a placement

void MainGameController::ArmTaskATimer() {
  if (itemADone != 1 || (itemBDone != 0 && itemBDone != 1)) return;
  Invoke("TickRouteA", kRouteTickDelaySeconds);
  routeAWalking = true;
  routeAArmed = 1.0f;
}

void MainGameController::ArmTaskBTimer() {
  if (itemBDone != 1 || (itemADone != 0 && itemADone != 1)) return;
  Invoke("TickRouteB", kRouteTickDelaySeconds);
  routeBWalking = true;
  routeBArmed = 1.0f;
}

void MainGameController::OnItemATaskDone() {
  if (routeAArmed != 1.0f) return;
  routeAWalking = false;
  petAtHome = false;
  itemTaskReadyA = true;
  routeAArmed = 0.0f;
  itemADone = 0;
  routeADoneMarker->SetActive(false);
  ShowPetReaction(*this);
  RefreshPetItemA();
}

void MainGameController::OnItemBTaskDone() {
  if (routeBArmed != 1.0f) return;
  routeBWalking = false;
  petAtHome = false;
  itemTaskReadyA = true;
  routeBArmed = 0.0f;
  itemBDone = 0;
  routeBDoneMarker->SetActive(false);
  ShowPetReaction(*this);
  RefreshPetItemB();
}

// --- the selected pet's done marks

void MainGameController::RefreshPetItemA() {
  if (!GameFlags::busy) return;
  GameObject& mark = Child(careItemA, kDoneMarkChild);
  if (GetInt(PetKey(CareItemAName, SelectedPet())) == 1) {
    mark.SetActive(true);
    OnDropTask(std::string(CareItemAName));
  } else {
    mark.SetActive(false);
  }
}

void MainGameController::RefreshPetItemB() {
  if (!GameFlags::busy) return;
  GameObject& mark = Child(careItemB, kDoneMarkChild);
  if (GetInt(PetKey(CareItemBKeyPrefix, SelectedPet())) == 1) {
    mark.SetActive(true);
    OnDropTask(std::string(CareItemBName));
  } else {
    mark.SetActive(false);
  }
}

const engine::MethodTable& MainGameController::CareItemMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&ShopMethods())
                                               .Add("OnDragTask", &C::OnDragTask)
                                               .Add("OnDropTask", &C::OnDropTask)
                                               .Add("ArmTaskATimer", &C::ArmTaskATimer)
                                               .Add("ArmTaskBTimer", &C::ArmTaskBTimer)
                                               .Add("ResetItemA", &C::ResetItemA)
                                               .Add("ResetItemB", &C::ResetItemB)
                                               .Add("HasResetSlot", &C::HasResetSlot)
                                               .Add("RefreshPetItemA", &C::RefreshPetItemA)
                                               .Add("RefreshPetItemB", &C::RefreshPetItemB);
  return table;
}

}  // namespace game
