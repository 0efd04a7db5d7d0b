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
#include "game/controller/care_item_table.h"
#include "game/controller/controller_names.h"
#include "game/controller/drop_rules.h"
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

using engine::Object;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Where each item rests (local position) while it is not held.
constexpr Vector3 kCareItemCHome{-190.0f, -2.0f, 0.0f};
constexpr Vector3 kCareItemDHome{216.0f, -2.0f, 0.0f};
constexpr Vector3 kDragToolHome{30.0f, 35.64f, 0.0f};

// Items A and B stand tilted by this much while their placed copy is on the spot.
constexpr float kPlacedTiltDegrees = 70.0f;

constexpr float kFoodPerPlacement = 0.13f;
// Fill added to a progress bar per drag event; about 200 events fill it from 0.
constexpr float kFillPerEvent = 0.005f;

// Delays of the timed steps, scaled seconds.
constexpr float kPlaceItemSeconds = 2.0f;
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

// The held item's panels: the task panel slides out and the tools' panel in (or back).
void SetItemPanels(const MainGameController& c, bool holding) {
  SetAnimatorBool(c.taskPanel, PanelBoolC, !holding);
  SetAnimatorBool(c.bathItemsPanel, ItemsPanelBool, holding);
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
  if (!DragTaskRunning()) return;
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
  SetAnimatorBool(menu.messagePopup, MessagePopupBool, true);
  TextOf(Child(menu.messagePopup, kStageMessageTextChild)).text = std::string(text);
}

// A completed step: its panel gives way to the next step's (none after D), the tool shows its
// done mark, and the bar empties 1 s later.
void FinishBathStep(MainGameController& c, GameObject& tool, int panel, int nextPanel) {
  Child(c.bathItemsPanel, panel).SetActive(false);
  if (nextPanel >= 0) Child(c.bathItemsPanel, nextPanel).SetActive(true);
  Child(tool, kDoneMarkChild).SetActive(true);
  c.Invoke(&MainGameController::ShowTaskHint, kBathStepHintSeconds);
}

// The four bath tools, used in a ring A, B, C, D: one row a tool.
struct BathToolRow {
  using C = MainGameController;
  std::string_view name;
  Ref<GameObject> C::*tool;
  Vector3 home;
  bool C::*step;      // the tool's turn in the ring
  bool C::*nextStep;  // the next tool's
  bool C::*hit;       // the pointer is over the place the tool works on
  std::string_view halfwayText;
  int panel;  // child of bathItemsPanel holding the step's panel; the next step's follows
  // A and C: the drag-mode indicator and the bath particles show while the tool is held.
  bool particles;
  bool showsPanelWhileHeld;  // A opens its step's panel itself
  bool foamWhenDone;         // the bath pet's foam part shown (B, D) or hidden (A, C) at the end
  bool opensStageHint;       // C: the stage menu's hint step opens when it is done
  // D: waits for the stage menu's hint step, closes it when done, has no next panel, and its
  // release on its own full bar finishes the bath.
  bool finalStep;
  void (*fillEffects)(GameObject& bathPet, float fill);  // the foam parts B and C switch
};

void RinseFoam(GameObject& bathPet, float p) {
  if (p <= kHalfway) Child(bathPet, kBathSoapChild).SetActive(true);
  if (p > kHalfway && p <= kFoamLate) {
    Child(bathPet, kBathLatherChildA).SetActive(true);
    Child(bathPet, kBathLatherChildB).SetActive(true);
  }
}

void ScrubFoam(GameObject& bathPet, float p) {
  if (p <= kHalfway) Child(bathPet, kBathLatherChildA).SetActive(false);
  if (p > kFoamLate) {
    Child(bathPet, kBathLatherChildB).SetActive(false);
    Child(bathPet, kBathSoapChild).SetActive(false);
  }
}

using C = MainGameController;
constexpr BathToolRow kBathTools[] = {
    {BathToolAName,
     &C::bathToolA,
     {-200.0f, -2.0f, 0.0f},
     &C::bathStepA,
     &C::bathStepB,
     &C::bathHitOnPet,
     BathHalfwayTextA,
     kBathStepPanelA,
     true,
     true,
     false,
     false,
     false,
     nullptr},
    {BathToolBName,
     &C::bathToolB,
     {-66.0f, -2.0f, 0.0f},
     &C::bathStepB,
     &C::bathStepC,
     &C::bathHitA,
     BathHalfwayTextB,
     kBathStepPanelA + 1,
     false,
     false,
     true,
     false,
     false,
     &RinseFoam},
    {BathToolCName,
     &C::bathToolC,
     {76.0f, -2.0f, 0.0f},
     &C::bathStepC,
     &C::bathStepD,
     &C::bathHitOnPet,
     BathHalfwayTextA,
     kBathStepPanelA + 2,
     true,
     false,
     false,
     true,
     false,
     &ScrubFoam},
    {BathToolDName,
     &C::bathToolD,
     {218.0f, -2.0f, 0.0f},
     &C::bathStepD,
     &C::bathStepA,
     &C::bathHitB,
     BathHalfwayTextD,
     kBathStepPanelA + 3,
     false,
     false,
     true,
     false,
     true,
     nullptr},
};

const BathToolRow* BathToolNamed(std::string_view name) {
  for (const BathToolRow& row : kBathTools)
    if (row.name == name) return &row;
  return nullptr;
}

void DragBathTool(MainGameController& c, const BathToolRow& t) {
  if (t.finalStep && LastBathToolWaits()) {
    Child(StageMenuOf(c).hintObject, kStageHintChild).SetActive(true);
    return;
  }
  if (t.particles) c.dragModeIndicator->SetActive(true);
  if (!(c.*t.step)) {
    c.OnDropTask(std::string(t.name));
    return;
  }
  if (t.particles) {
    c.bathParticlesOn = true;
    c.bathParticles->SetActive(true);
  }
  GameObject& tool = *(c.*t.tool);
  FollowPointer(tool);
  if (t.showsPanelWhileHeld) Child(c.bathItemsPanel, t.panel).SetActive(true);
  SetItemPanels(c, true);
  if (!(c.*t.hit)) return;
  engine::Image& bar = ImageOf(*c.bathProgressFill);
  AddFill(bar);
  ShowBathHalfway(c, t.name, t.halfwayText);
  const float p = bar.fillAmount();
  if (t.fillEffects) t.fillEffects(*c.taskObject, p);
  if (p != 1.0f) return;
  if (t.particles) c.bathParticles->SetActive(false);
  Child(c.taskObject, kBathFoamChild).SetActive(t.foamWhenDone);
  c.OnDropTask(std::string(t.name));
  c.*t.step = false;
  c.*t.nextStep = true;
  if (t.opensStageHint) StageMenu::hintStepOpen = true;
  if (t.finalStep) StageMenu::hintStepOpen = false;
  FinishBathStep(c, tool, t.panel, t.finalStep ? -1 : t.panel + 1);
}

void DropBathTool(MainGameController& c, const BathToolRow& t) {
  if (t.particles) {
    c.dragModeIndicator->SetActive(false);
    c.bathParticlesOn = false;
    c.bathParticles->SetActive(false);
  }
  PutHome(*(c.*t.tool), t.home);
  SetItemPanels(c, false);
  // A full bar counts as the finished bath only in the last tool's own step: right after another
  // step the bar stays full for a moment, and the last tool released then has bathed nothing.
  if (!t.finalStep || ImageOf(*c.bathProgressFill).fillAmount() != 1.0f || !(c.*t.step)) return;
  PlayerPrefs::SetInt(BathDoneKey, 1);
  GameObject& reaction = Child(c.taskObject, kReactionGroupChild);
  reaction.SetActive(true);
  GameObject& cheer = Child(reaction, kBathCheerChild);
  AnimatorOf(cheer).SetBool(TaskBoolA, true);
  cheer.SetActive(true);
  cheer.transform().LookAt(c.mainCamera->transform());
  if (!MainGameController::interstitialDone)
    c.Invoke(&MainGameController::OnTaskFinishedShowAd, kBathAdSeconds);
}

// --- care items A and B

const CareItemRow* CareItemNamed(std::string_view name) {
  for (const CareItemRow* row : {&kCareItemA, &kCareItemB})
    if (row->name == name) return row;
  return nullptr;
}

// The item is refused while this pet's placed copy is still being handled, so the same
// placement cannot be made twice before its key is written.
bool CanPlace(const MainGameController& c, const CareItemRow& r, int pet) {
  return CareItemPlaceable(c, r.keyPrefix, pet);
}

void DragCareItem(MainGameController& c, const CareItemRow& r, int pet) {
  if (!CanPlace(c, r, pet)) return;
  FollowPointer(*(c.*r.item));
  c.itemTaskReadyA = true;
  *r.tilted = true;
}

void DropCareItem(MainGameController& c, const CareItemRow& r, int pet) {
  if (!CanPlace(c, r, pet)) {
    *r.touched = false;
    *r.tilted = false;
    return;
  }
  GameObject& item = *(c.*r.item);
  if (!*r.touched) {
    *r.tilted = false;
    PutHome(item, r.home);
    return;
  }
  item.transform().set_localPosition(r.placed);
  const Transform& anchor = FindRequired(PetKey(r.name, pet)).transform().GetChild(kSpotAnchorChild);
  (c.*r.placedItems)[pet] = Object::Instantiate(c.*r.prefab, anchor.position(), anchor.rotation());
  item.transform().set_localRotation(Quaternion::Euler({0, 0, kPlacedTiltDegrees}));
  (c.*r.doneMarker)->SetActive(true);
  c.*r.done = 1;
  c.*r.pet = pet;
  const std::string food = PetKey(FoodKeyPrefix, pet);
  PlayerPrefs::SetFloat(food, PlayerPrefs::GetFloat(food) + kFoodPerPlacement);
  c.Invoke(r.place, kPlaceItemSeconds);
  c.Invoke(r.reset, r.resetSeconds);
  *r.tilted = false;
}

void PlaceCareItem(MainGameController& c, const CareItemRow& r) {
  const int pet = c.*r.pet;
  const std::string key = PetKey(r.keyPrefix, pet);
  GameObject& set = *(c.*r.slotObjects)[pet];
  GameObject& filled = Child(set, r.filledChild);
  if (set.activeInHierarchy() && filled.activeInHierarchy() && StoredInt(key) == 1)
    filled.SetActive(false);
  else if (set.activeInHierarchy() && StoredInt(key) == 0)
    filled.SetActive(true);
  PlayerPrefs::SetInt(key, 1);
}

void ResetCareItem(MainGameController& c, const CareItemRow& r) {
  Object::Destroy((c.*r.placedItems)[c.*r.pet]);
  (c.*r.doneMarker)->SetActive(false);
  GameObject& item = *(c.*r.item);
  PutHome(item, r.home);
  item.transform().set_localRotation(Quaternion::identity);
}

void ArmCareItemWalk(MainGameController& c, const CareItemRow& r) {
  if (c.*r.done != 1 || (c.*r.otherDone != 0 && c.*r.otherDone != 1)) return;
  c.Invoke(r.tickRoute, kRouteTickDelaySeconds);
  c.*r.routeWalking = true;
  c.*r.routeArmed = 1.0f;
}

// Another pet is selected while the walk after an item placed for the last one is unfinished
// (its area left, or a swipe, before the pet had eaten): that walk is given up. The placement
// itself is stored and paid; left in hand, the walk would steer the newly selected pet and hold
// the item for every other pet until the first one ate.
void DropOtherPetsWalk(MainGameController& c, const CareItemRow& r) {
  if (c.*r.done != 1 || c.*r.pet == SelectedPet()) return;
  c.*r.done = 0;
  c.*r.routeWalking = false;
  c.*r.routeArmed = 0.0f;
  c.*r.finishReady = true;
  (c.*r.routeDoneMarker)->SetActive(false);
}

// The selected pet's done mark of the item; nothing while no area is focused. Run when a pet is
// picked or switched to, it also clears the rest at home, which the last pet's way home set: a
// pet given an item today walks home from where it stands (at once there when it is home).
void RefreshCareItemMark(MainGameController& c, const CareItemRow& r) {
  if (!GameFlags::busy) return;
  DropOtherPetsWalk(c, r);
  c.petAtHome = false;
  GameObject& mark = Child(c.*r.item, kDoneMarkChild);
  if (StoredInt(PetKey(r.keyPrefix, SelectedPet())) == 1) {
    mark.SetActive(true);
    c.OnDropTask(std::string(r.name));
  } else {
    mark.SetActive(false);
  }
}

void FinishCareItemTask(MainGameController& c, const CareItemRow& r) {
  if (c.*r.routeArmed != 1.0f) return;
  c.*r.routeWalking = false;
  c.petAtHome = false;
  c.itemTaskReadyA = true;
  c.*r.routeArmed = 0.0f;
  c.*r.done = 0;
  (c.*r.routeDoneMarker)->SetActive(false);
  ShowPetReaction(c);
  RefreshCareItemMark(c, r);
}

}  // namespace

// --- drag events

void MainGameController::OnDragTask(const std::string& item) {
  const bool freePlay = InFreePlay();
  const bool bathing = InBathMode();
  const int pet = SelectedPet();

  if (const CareItemRow* row = CareItemNamed(item)) {
    if (freePlay) DragCareItem(*this, *row, pet);
  } else if (const BathToolRow* tool = BathToolNamed(item)) {
    if (bathing) DragBathTool(*this, *tool);
  } else if (item == CareItemDName) {
    if (freePlay) FollowPointer(*careItemD);
  } else if (item == CareItemCName) {
    if (!freePlay) return;
    FollowPointer(*careItemC);
    hintPointer->SetActive(true);
    TextOf(Child(hintPointer, 0)).text = std::string(CareItemCHintText);
    SetAnimatorBool(hintPointer, HintPointerBool, true);
    AudioOf(*taskStartSound).Play();
  } else if (item == DragTaskToolName) {
    if (freePlay) DragTaskTool(*this);
  } else {
    engine::Debug::LogWarning(fmt::format("OnDragTask: no draggable item named '{}'", item));
  }
}

// --- drops

void MainGameController::OnDropTask(const std::string& item) {
  const bool freePlay = InFreePlay();
  const bool bathing = InBathMode();
  const int pet = SelectedPet();

  if (const CareItemRow* row = CareItemNamed(item)) {
    if (freePlay) DropCareItem(*this, *row, pet);
  } else if (const BathToolRow* tool = BathToolNamed(item)) {
    if (bathing) DropBathTool(*this, *tool);
  } else if (item == CareItemDName) {
    if (!freePlay) return;
    if (dragTaskArmedB) {
      GameObject& spot = Child(petSlots[pet], tappedSlotChild);
      placedItemsC[tappedSlotChild] =
          Object::Instantiate(placedItemPrefab, spot.transform().position(), spot.transform().rotation());
      spot.SetActive(false);
      Invoke(&MainGameController::HasResetSlot, kSlotResetSeconds);
    }
    PutHome(*careItemD, kCareItemDHome);
  } else if (item == CareItemCName) {
    if (!freePlay) return;
    if (dragTaskArmedA && DragTaskStartable(pet)) {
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
    if (StoredInt(DragTaskModeReader) != 0) return;
    // The drag task is complete.
    CrossFadePetState(AnimatorOf(*pets[pet]), TaskDoneStateSuffix, crossFadeTime);
    taskButtonsPanel->SetActive(true);
    PetReactionGroup(*this).SetActive(true);
    PetReactionIcon(*this).SetActive(false);
    dragTaskTool->SetActive(false);
    DragProgress(*this).set_fillAmount(0.0f);
    // Its progress panel goes with the tool, as at the task end: the bath tools on it lie where
    // the care items are.
    bathItemsPanel->SetActive(false);
  } else {
    engine::Debug::LogWarning(fmt::format("OnDropTask: no draggable item named '{}'", item));
  }
}

// --- the care items' timed steps, walks and done marks: one body, one row an item

void MainGameController::PlaceItemA() { PlaceCareItem(*this, kCareItemA); }
void MainGameController::PlaceItemB() { PlaceCareItem(*this, kCareItemB); }
void MainGameController::ResetItemA() { ResetCareItem(*this, kCareItemA); }
void MainGameController::ResetItemB() { ResetCareItem(*this, kCareItemB); }
void MainGameController::ArmTaskATimer() { ArmCareItemWalk(*this, kCareItemA); }
void MainGameController::ArmTaskBTimer() { ArmCareItemWalk(*this, kCareItemB); }
void MainGameController::OnItemATaskDone() { FinishCareItemTask(*this, kCareItemA); }
void MainGameController::OnItemBTaskDone() { FinishCareItemTask(*this, kCareItemB); }
void MainGameController::RefreshPetItemA() { RefreshCareItemMark(*this, kCareItemA); }
void MainGameController::RefreshPetItemB() { RefreshCareItemMark(*this, kCareItemB); }

void MainGameController::HasResetSlot() { Object::Destroy(placedItemsC[tappedSlotChild]); }

const engine::MethodTable& MainGameController::CareItemMethods() {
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
