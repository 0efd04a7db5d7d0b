#pragma once
// MainGameController: the game's one controller component, on one object of the game scene
// (found by MainControllerObjectName). It holds every scene reference the game screens need and
// drives the start-up, the per-frame tick, the pets, the tasks and the day cycle. Its methods live
// in files by concern:
//   controller_startup.cpp   construction, Awake, Start, the tick, ResumeFromMenu
//   controller_roster.cpp    spawning, owned pets, task averages, pet card, idles, pet shop panel
//   controller_walks.cpp     route walks and the guest pet
//   controller_day.cpp       day end, rewards, task reward, play-time clock, day counter
//   controller_ads.cpp       the advertisement points
//   controller_starters.cpp, controller_task_tick.cpp, controller_task_end.cpp   the tasks
//   controller_tutorial.cpp  the tutorial and hints; controller_care_items.cpp  care items
//   controller_shop.cpp      the pet shop
//   controller_loading.cpp   the loading overlay's toggle, the game scene's reload
// Its texts (object names, animator parameters, state suffixes, messages) are in controller_names.h.
// Its state is in controller_state.h, one struct a concern: the scene references by the builder
// that sets them, the run-time values by the file above that changes them.

#include <string>

#include "game/controller/controller_state.h"
#include "platform/loop/engine.h"
#include "platform/runtime/checked.h"

namespace game {

class MainGameController : public engine::Script,
                           public CameraRefs,
                           public PetRefs,
                           public SlotRefs,
                           public WorldItemRefs,
                           public InterfaceRefs,
                           public SoundRefs,
                           public TaskContentRefs,
                           public RosterState,
                           public WalkState,
                           public DayState,
                           public TaskState,
                           public CareItemState,
                           public TutorialState,
                           public ShopState,
                           public AdState {
 public:
  ENGINE_COMPONENT(MainGameController)

  // --- engine messages (controller_startup.cpp)
  void Awake() override;
  void Start() override;
  void LateUpdate() override;  // the tick
  void ResumeFromMenu();

  // --- roster (controller_roster.cpp)
  int SpawnPet(int previous);
  void SpawnOwnedPets();
  void RefreshTaskAverages();
  void ShowPetCard(int slot);
  void PlayRandomIdle();
  void PlacePetAtRouteStart(int spot);
  void ShowPetsOwnedPanel();
  void HidePetsOwnedPanel();

  // --- walks and the guest pet (controller_walks.cpp)
  void MovePetAlongRoute(int route);
  void TickRouteA();
  void TickRouteB();
  void TickRouteC();
  void StartPetWalk();
  void StopPetWalk();
  void FinishRouteA();
  void FinishRouteB();
  [[nodiscard]] bool IsAnimationFinished();
  void SpawnGuestPet();
  void TickGuestPet();

  // --- day cycle (controller_day.cpp)
  void AdvanceDay();
  void AddExperience();
  void AddCoins250();
  void RefreshPetLabels();
  void OnDayResultNext();
  void OpenDayResultPanel();
  void ApplyTaskReward();
  void UpdatePlayTimeClock();
  void ShowDayCounter();

  // --- advertisement points (controller_ads.cpp)
  void OnTaskFinishedShowAd();
  void OnWatchAdForCoinsClicked();
  void OnAdShowResult(int result);

  // --- loading overlay and scene reload (controller_loading.cpp)
  void ToggleLoadingPanel();
  void ReloadGameScene();

  // --- task starters, task tick and end (controller_starters.cpp, controller_task_tick.cpp,
  // controller_task_end.cpp)
  // Task buttons: each starter first checks the selected pet's energy image (a fill of exactly 0
  // shows EnergyEmptyText on the hint pointer, plays the task sound and starts nothing).
  void StartPetAnimationTask();
  void StartTrackingTask();
  void StartPlainTask();
  void StartTrainingTask();
  void StartBathingTask();
  // Run by name 1.75 s after a starter and again by the task end: enter the mode while free play
  // is 1, leave it otherwise (whatever the mode's own key says).
  void ToggleBathingMode();
  void ToggleTrainingMode();
  void OpenPetCard();  // no energy gate
  void ClosePetCard();
  // The drag task's view, one step per call (every frame while it runs); outside drag mode it
  // restores the interface and the pet at once.
  void ZoomCameraToTask();
  void SetDragTaskModeIndicator();
  // Run by name: the energy message goes (unless another prompt replaced it); the task buttons
  // come back after a mode was left.
  void HideEnergyHint();
  void ShowTaskButtons();
  // Every frame while the tick's gates allow: camera, pointer ray (20 units), home view.
  void TickTasks();
  // Leaves the focused area and winds down every running task (rewards once per task).
  void EndCurrentTask();
  void OnTaskResultClosed();
  void ShowTaskHint();
  void HideTrainingCourse();
  void MarkTrainingStartedA();
  void MarkTrainingStartedB();
  void MarkUiRequestC();
  static const engine::MethodTable& TaskMethods();

  // --- tutorial, hints, pet switching (controller_tutorial.cpp; the swipe: PetTouchReactions)
  // The tutorial's whole state is TutorialStepKey (the steps: TutorialStep in tutorial_step.h).
  // Prompts go on the hint pointer, shown with it.
  void OnTutorialNext();       // the next buttons: the welcome, else the next prompt 1 s later
  void OnTutorialTap();        // the introduction panel's tap; also the start-up at step 2
  void ShowPetIntroduction();  // by name 1.5 s after the welcome: introduces the selected pet
  void ShowTutorialPrompt();   // by name: the current step's prompt, moving the step on
  void OnSkipTutorialClicked();
  // The random task hint, beside a focused pet whose two care items are placed: the tick calls
  // it while free play runs and taskHintLocked is clear; one draw per unlock.
  void HintRandomTaskButton();
  void StopTaskButtonHint();  // by name 3 s after a hint pulse starts
  void HideHintedTaskButton();
  void UnlockTaskHint();
  // Scene changes and the information popup.
  void GoToMenuScene();
  void CloseInfoPopup();
  static const engine::MethodTable& TutorialMethods();

  // --- care items and bath tools (controller_care_items.cpp)
  // The scene wires every draggable item's drag events to OnDragTask and its end of drag to
  // OnDropTask, each with the item's name (CareItemAName, CareItemBName, ... in controller_names.h).
  void OnDragTask(const std::string& item);
  void OnDropTask(const std::string& item);
  // Called by the task tick every frame while an area is focused and the item's key is 1: keep
  // the item's walk armed and schedule one TickRouteA (TickRouteB) 2 s ahead.
  void ArmTaskATimer();
  void ArmTaskBTimer();
  // Timed steps after a drop (PlaceItemA/B also after the walk): they act on the slot recorded
  // at the drop, not on the pet selected when they run.
  void PlaceItemA();
  void PlaceItemB();
  void ResetItemA();
  void ResetItemB();
  void HasResetSlot();
  // 5 s after the pet reached its item: the walk is over; acts once per walk (routeXArmed 1).
  void OnItemATaskDone();
  void OnItemBTaskDone();
  // Show the selected pet's done mark of item A (B); nothing while no area is focused.
  void RefreshPetItemA();
  void RefreshPetItemB();
  static const engine::MethodTable& CareItemMethods();

  // --- pet shop (controller_shop.cpp; the purchase itself: CoinShopPanel on petShopPanel)
  // A shop button for pet 1 to 9: remembers the number in petShopSelection whatever it is, plays
  // the click and, for 1 to 9 only, opens the message popup with the pet's caption and shows the
  // two shop panels.
  void OpenPetShop(int pet);
  // Click; the message popup closes, and 1 s later HidePetShopPanels hides it and its backdrop
  // (the two shop panels stay as they are).
  void ClosePetShop();
  void HidePetShopPanels();
  // Click; the video-reward popup closes and goes with its backdrop.
  void CloseRewardPopup();
  static const engine::MethodTable& ShopMethods();

  // Callable by name: timed invocations and user-interface handlers. Table() holds the start-up,
  // roster, walk, day and advertisement methods and chains TaskMethods -> TutorialMethods ->
  // CareItemMethods -> ShopMethods, one per file by concern.
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

  // Puts the class statics back to their start values (tests).
  static void ResetStatics();
};

}  // namespace game
