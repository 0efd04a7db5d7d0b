/*
 * Turns a press on the scene into a stored selection and moves the interface between its
 * free-play, dog and focus layouts. LateUpdate filters the press, casts the ray and picks one of
 * three paths by the hit object's name. Each path raises the busy flag, narrows the camera, stores
 * the selection and lowers the free-play panels, then leaves the rest to a call by name one second
 * later. What such a late call needs it reads from the preferences and the shared flags, so these
 * must be set before it runs.
 */
#include "tasks/scene_controller/task_scene_controller.h"

#include <string>
#include <vector>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/interface_switches.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "tasks/collectibles/item_collector.h"
#include "tasks/common/task_names.h"
#include "tasks/routes/route_support.h"

namespace tasks {

using engine::PlayerPrefs;
using game::GameFlags;
using game::MainGameController;

namespace {

constexpr float kFollowUpSeconds = 1.0f;
constexpr int kSlots = game::kPetSlotsSearched;
// The slot set's three spots, whose colliders a found collectible enables.
constexpr int kSpotChildren[] = {3, 4, 5};
constexpr int kWalkStartWaypoint = 1;
constexpr int kWalkBackWaypoint = 5;
// walkPanel's children the walk focus switches, and sidePanel's.
constexpr int kWalkPanelHidden[] = {0, 5};
constexpr int kWalkPanelShown[] = {1, 4};
constexpr int kSideMain = 0;
constexpr int kSideFocus = 3;

int GetInt(std::string_view key) { return PlayerPrefs::GetInt(key); }

void SetBoolOn(const engine::Ref<engine::GameObject>& object, std::string_view name, bool value) {
  game::AnimatorOf(*object).SetBool(name, value);
}

// The hint pointer starts inactive in the scene, so showing a hint activates it too: a hint that
// only slides in under an inactive pointer is never seen.
void ShowHint(const MainGameController& c, std::string_view text) {
  c.hintPointer->SetActive(true);
  game::SetHintPointer(c, true);
  game::TextOf(game::Child(*c.hintPointer, 0)).text = std::string(text);
}

// Slot i's pick names: its area and its collectible.
int SlotNamed(const std::string& name) {
  for (int slot = 0; slot < kSlots; ++slot)
    if (name == game::PetKey(PetObjectNamePrefix, slot) || name == CollectibleName(slot)) return slot;
  // Group, walk and unknown names end here; the caller takes a negative slot to mean that no dog
  // was picked.
  return -1;
}

}  // namespace

game::MainGameController& TaskSceneController::Controller() const { return ControllerOn(mainController); }

void TaskSceneController::LateUpdate() {
  if (game::StoredInt(game::FreePlayModeReader) != 1) return;
  // A pick raises this flag, so a second press cannot start another selection while the first
  // one's panels are still on their way.
  if (GameFlags::busy) return;
  if (!engine::Input::GetButtonDown(PickButtonName)) return;
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition());
  // The interface lies over the scene, so a press on a button must not also pick the object behind
  // it.
  if (IsPointerOverUI()) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  if (game::StoredTutorialStep() == game::TutorialStep::NotBegun) return;
  const engine::GameObject& picked = hit.collider->gameObject();
  // SelectedPetKey serves here as an object tag; elsewhere in this class the same text is the
  // preference key of the selection.
  if (picked.tag != SelectedPetKey && picked.tag != CollectibleTag) return;
  // The tag only admits the object and the name decides the path, so an admitted object with
  // another name selects nothing.
  if (const int slot = SlotNamed(picked.name); slot >= 0) PickPet(slot);
  if (picked.name == GroupPickName) FocusGroup();
  if (picked.name == WalkPickName) FocusWalk();
}

// Collects the interface elements under the mouse position; a single one is enough, even if it
// does not react to presses. The current event system is used without a test, so the scene must
// have one.
bool TaskSceneController::IsPointerOverUI() const {
  const engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  engine::PointerEventData data(events);
  const engine::Vector3 mouse = engine::Input::mousePosition();
  data.position = {mouse.x, mouse.y};
  std::vector<engine::RaycastResult> results;
  events->RaycastAll(data, results);
  return !results.empty();
}

void TaskSceneController::Narrow() const {
  // This is the camera on the controller's own object, while the picking ray comes from the main
  // camera.
  game::Require<engine::Camera>(gameObject(), "Camera").fieldOfView = kFocusFieldOfView;
}

void TaskSceneController::LowerFreePlayPanels() const {
  SetBoolOn(panelAnimatorA, game::PanelBoolA, false);
  SetBoolOn(panelAnimatorB, game::PanelBoolB, false);
  SetBoolOn(freePlayButton, game::FreePlayModeKey, false);
}

// The selection is stored before the care-item marks are refreshed, so they show this dog's.
void TaskSceneController::PickPet(int slot) {
  // A dog that is not unlocked returns before anything changes, so the busy flag stays clear and
  // the next press can still pick.
  if (game::SavedPetUnlocked(slot) != 1) return;
  MainGameController& c = Controller();
  GameFlags::busy = true;
  Narrow();
  game::SetNamedSwitch(game::PetKey(game::IndexedObjectPrefixA, slot),
                       game::PetKey(game::IndexedNamePrefixA, slot), true);
  game::SetNamedSwitch(game::PetKey(game::IndexedObjectPrefixB, slot),
                       game::PetKey(game::IndexedNamePrefixB, slot), true);
  PlayerPrefs::SetInt(SelectedPetKey, slot);
  c.RefreshPetItemB();
  c.RefreshPetItemA();
  LowerFreePlayPanels();
  c.experienceBar->SetActive(false);
  c.coinsText->SetActive(false);
  c.taskEndObjectA->SetActive(true);
  c.taskEndObjectB->SetActive(true);
  c.taskEndObjectC->SetActive(false);
  // A created dog gets its panels a second later, through DelayedCallName, and its three spots
  // become touchable now. One not yet created gets the shared panel at once and no delayed call.
  if (game::SavedPetCreated(slot) == 1) {
    Invoke(DelayedCallName, kFollowUpSeconds);
    const engine::GameObject& set = *c.petSlots[slot];
    for (int spot : kSpotChildren)
      game::Require<engine::Collider>(game::Child(set, spot), "Collider").set_enabled(true);
  } else {
    game::SetNamedSwitch(SharedPanelName, SharedPanelName, true);
  }
  // The tutorial's first stage moves on to its pick step, with its hint a second later; a
  // finished tutorial, or one in its second stage, keeps its step and shows no hint.
  using game::TutorialStep;
  const TutorialStep step = game::StoredTutorialStep();
  // The range test holds only while the steps keep their order in the enum.
  if (step >= TutorialStep::AwaitsArea && step <= TutorialStep::CareItemsTour) {
    game::StoreTutorialStep(TutorialStep::AreaTour);
    game::SetHintPointer(c, false);
    Invoke(HintCallName, kFollowUpSeconds);
  }
}

void TaskSceneController::FocusGroup() {
  MainGameController& c = Controller();
  // ClosePetPanels reads this flag to choose its layout: cleared here, it leads to the main side
  // panel with the HUD faded out, while the walk raises it for the focus layout.
  GameFlags::focusOpen = false;
  GameFlags::busy = true;
  Narrow();
  PlayerPrefs::SetInt(SelectedPetKey, kGroupSelection);
  LowerFreePlayPanels();
  c.experienceBar->SetActive(false);
  c.coinsText->SetActive(false);
  Invoke(FocusCallName, kFollowUpSeconds);
}

void TaskSceneController::FocusWalk() {
  MainGameController& c = Controller();
  // The walk opens the tutorial's second stage once its first is done; any other step, a stage
  // under way or the finished tutorial, is kept, so a walk never rewinds the tutorial.
  if (game::StoredTutorialStep() == game::TutorialStep::FirstStageDone)
    game::StoreTutorialStep(game::TutorialStep::ShopTour);
  ShowHint(c, HintTextA);
  // An index of 5 leaves the walk as it is; any other, such as 3, goes back to 1 with followSecond
  // raised.
  if (game::WaypointState::waypointIndex != kWalkBackWaypoint) {
    game::WaypointState::followSecond = true;
    game::WaypointState::waypointIndex = kWalkStartWaypoint;
  }
  GameFlags::busy = true;
  Narrow();
  PlayerPrefs::SetInt(SelectedPetKey, kWalkSelection);
  LowerFreePlayPanels();
  MainGameController::itemPicked = true;
  // Unlike the dog and group picks, the walk keeps the experience bar and the coins on show.
  c.experienceBar->SetActive(true);
  c.coinsText->SetActive(true);
  GameFlags::focusOpen = true;
  for (int child : kWalkPanelHidden) game::Child(*c.walkPanel, child).SetActive(false);
  for (int child : kWalkPanelShown) game::Child(*c.walkPanel, child).SetActive(true);
  Invoke(FocusCallName, kFollowUpSeconds);
}

// Takes no slot, because it is called by name: it reads the selection back from the preferences,
// so SelectedPetKey must hold a dog's slot by the time it runs.
void TaskSceneController::ShowPetPanels() {
  MainGameController& c = Controller();
  SetBoolOn(trainingModeButton, game::TrainingModeKey, true);
  SetBoolOn(bathingModeButton, game::BathingModeKey, true);
  SetBoolOn(panelAnimatorA, game::PanelBoolA, true);
  game::SetNamedSwitch(SharedPanelName, SharedPanelName, true);
  SetBoolOn(sidePanel, game::PanelBoolC, true);
  c.energyBar->SetActive(true);
  c.tasksBar->SetActive(true);
  taskPanel->SetActive(true);
  game::Child(game::FindRequired(game::SharedObjectNameA), 1).SetActive(false);
  const int selected = GetInt(SelectedPetKey);
  game::TextOf(game::FindRequired(game::PetNameLabelName)).text =
      PlayerPrefs::GetString(game::PetKey(game::PetNameKeyPrefix, selected));
  // Loads the bar from the same key that DecreaseSelectedEnergy writes, so the energy step starts
  // from this dog's saved value and not from the one shown before.
  game::ImageOf(*c.energyFill)
      .set_fillAmount(PlayerPrefs::GetFloat(game::PetKey(game::EnergyKeyPrefix, selected)));
  // Tests the flag as it is now, which after the delay may differ from its value at the pick.
  if (GameFlags::busy) busyMarker->SetActive(true);
}

void TaskSceneController::ClosePetPanels() {
  MainGameController& c = Controller();
  SetBoolOn(trainingModeButton, game::TrainingModeKey, false);
  SetBoolOn(bathingModeButton, game::BathingModeKey, false);
  SetBoolOn(panelAnimatorA, game::PanelBoolA, false);
  taskPanel->SetActive(false);
  game::SetNamedSwitch(SharedPanelName, SharedPanelName, true);
  // Two layouts share the side panel: children 0 and 3 are switched as opposites, so exactly one
  // of them is active after either branch.
  if (GameFlags::focusOpen) {
    game::Child(*sidePanel, kSideMain).SetActive(false);
    game::Child(*sidePanel, kSideFocus).SetActive(true);
    game::SetNamedSwitch(game::SharedObjectNameB, game::PanelBoolA, true);
    SetBoolOn(sidePanel, game::PanelBoolC, true);
    c.mainHudGroup->SetActive(true);
  } else {
    SetBoolOn(sidePanel, game::PanelBoolC, false);
    game::Child(*sidePanel, kSideMain).SetActive(true);
    game::Child(*sidePanel, kSideFocus).SetActive(false);
    // Alpha 0 hides the HUD while its object stays active.
    game::Require<engine::CanvasGroup>(*c.mainHudGroup, "CanvasGroup").set_alpha(0.0f);
  }
}

void TaskSceneController::ShowHintA() { ShowHint(Controller(), HintTextA); }

void TaskSceneController::ShowHintB() { ShowHint(Controller(), HintTextB); }

const engine::MethodTable& TaskSceneController::Table() {
  using T = TaskSceneController;
  // Calls by name are resolved through this table, which is built once on first use. ShowPetPanels
  // is entered twice, under its own name and under DelayedCallName, the name PickPet passes to
  // Invoke. Changing a text here without its callers breaks the link.
  static const engine::MethodTable table = engine::MethodTable::Of<T>()
                                               .Add("ShowPetPanels", &T::ShowPetPanels)
                                               .Add("ClosePetPanels", &T::ClosePetPanels)
                                               .Add("ShowHintA", &T::ShowHintA)
                                               .Add("ShowHintB", &T::ShowHintB)
                                               .Add(std::string(DelayedCallName), &T::ShowPetPanels);
  return table;
}

}  // namespace tasks
