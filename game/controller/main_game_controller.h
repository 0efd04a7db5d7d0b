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
// Fields follow the scene's declaration order; scene references are set by the scene builder.

#include <string>

#include "platform/animation/animator.h"
#include "platform/loop/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/render/camera.h"
#include "platform/runtime/checked.h"
#include "platform/ui/text.h"

namespace game {

using engine::Array;
using engine::GameObject;
using engine::Prefab;
using engine::Ref;

class MainGameController : public engine::Script {
 public:
  ENGINE_COMPONENT(MainGameController)

  MainGameController();

  // --- scene references
  Ref<GameObject> cameraStartPoint;
  Ref<GameObject> mainCamera;
  Ref<engine::Camera> trainingCamera;
  Ref<engine::Camera> trackingCamera;
  Ref<GameObject> bathCameraPoint;
  Ref<GameObject> trainingWaypointsRoot;
  Ref<GameObject> trainingHurdlesRoot;
  Array<Ref<GameObject>> cameraTargets;
  Array<Prefab> petPrefabs;
  Array<Ref<GameObject>> petSpawnPoints;
  Ref<GameObject> loadingScreen;
  Ref<GameObject> bathingSpawnPoint;
  Array<Ref<GameObject>> taskButtons;
  Ref<GameObject> buttonSound;
  Ref<GameObject> energyBar;
  Ref<GameObject> energyFill;
  Ref<GameObject> experienceBar;
  Ref<GameObject> experienceFill;
  Ref<GameObject> totalTasksBar;
  Ref<GameObject> tasksBar;
  Ref<GameObject> foodBar;
  Ref<GameObject> trainingBar;
  Ref<GameObject> bathingBar;
  Ref<GameObject> entertainmentBar;
  Ref<GameObject> searchingBar;
  Ref<GameObject> coinsText;
  Ref<GameObject> statisticsPanel;
  Ref<GameObject> petsParent;
  Ref<GameObject> bathItemsPanel;
  Ref<GameObject> taskPanel;
  Ref<GameObject> stageMenu;
  Ref<GameObject> trainingCourse;
  Ref<GameObject> infoPopup;
  Ref<GameObject> dayResultPanel;
  Ref<GameObject> careItemA;
  Ref<GameObject> careItemB;
  Ref<GameObject> careItemC;
  Ref<GameObject> careItemD;
  Prefab placedItemPrefab;
  Ref<GameObject> dragTaskTool;
  Ref<GameObject> touchMarker;
  float touchMarkerDistance = 0.0f;
  Ref<GameObject> bathToolA;
  Ref<GameObject> bathToolB;
  Ref<GameObject> bathToolC;
  Ref<GameObject> bathToolD;
  Ref<GameObject> bathProgressFill;
  Ref<GameObject> petCardPanel;
  Array<Ref<GameObject>> pets;
  Ref<GameObject> bathParticles;
  Ref<GameObject> guestPetRoot;
  Prefab guestCompanionPrefab;
  Array<Ref<GameObject>> guestWaypoints;
  Array<Ref<GameObject>> routeWaypoints;
  Array<Ref<GameObject>> slotObjectsA;
  Array<Ref<GameObject>> slotObjectsB;
  Array<Ref<GameObject>> petSlots;
  Array<Ref<GameObject>> slotObjectsC;
  Array<Ref<GameObject>> slotObjectsD;
  Prefab itemBPrefab;
  Prefab itemAPrefab;
  Ref<GameObject> messagePopup;
  Ref<GameObject> messageBackdrop;
  Ref<GameObject> rewardPopup;
  Ref<GameObject> rewardBackdrop;
  Ref<GameObject> hintPointer;
  Ref<engine::Text> levelText;
  Ref<engine::Text> taskTimerText;
  Ref<GameObject> trackingSpawnPoint;
  Ref<GameObject> petIntroPanel;
  Ref<GameObject> shopButtonBar;
  Ref<GameObject> petShopPanel;
  Ref<GameObject> mainHudGroup;
  Ref<GameObject> gameUi;
  Ref<GameObject> taskButtonsPanel;
  Ref<GameObject> petShopPanelA;
  Ref<GameObject> petShopPanelB;
  Ref<GameObject> dragModeIndicator;
  Ref<GameObject> dayCounterSound;
  Ref<GameObject> routeBDoneMarker;
  Ref<GameObject> routeADoneMarker;
  Ref<GameObject> itemBDoneMarker;
  Ref<GameObject> itemADoneMarker;
  Ref<GameObject> taskEndObjectA;
  Ref<GameObject> taskEndObjectB;
  Ref<GameObject> taskEndObjectC;
  Ref<GameObject> rewardSound;
  Ref<GameObject> taskStartSound;
  Ref<GameObject> tutorialSound;
  // Set by the task scripts: the walk focus switches children 0, 1, 4 and 5 of walkPanel; the
  // training route's end shows taskDonePanel; the tracking task follows trackingObject (a legacy
  // animation with the clip it plays). The panels' fade (the task scene's fadePanel) is
  // mainHudGroup, with its canvas group.
  Ref<GameObject> walkPanel;
  Ref<GameObject> taskDonePanel;
  Ref<GameObject> trackingObject;

  // --- statics shared with other scripts (kept across scene loads)
  static inline bool uiRequestA = false;
  static inline bool uiRequestB = false;
  static inline bool uiRequestC = false;
  static inline bool itemPicked = false;
  static inline bool interstitialDone = false;
  // The play-time clock in seconds; kept in double precision so it grows for ever, stored as a float.
  static inline double playTimeSeconds = 0.0;
  static inline std::string playTimeText;

  // --- values
  engine::AnimatorStateInfo idleStateInfo{};
  bool cameraFollowOn = true;
  float cameraLerp = 0.1f;
  engine::Vector3 cameraOffset{0, 0, -5};
  bool bathStepA = true;
  bool bathStepB = false;
  bool bathStepC = false;
  bool bathStepD = false;
  bool petAtHome = false;
  bool bathHitA = false;
  bool bathHitOnPet = false;
  bool bathHitB = false;
  bool bathParticlesOn = false;
  bool routeAWalking = false;
  bool routeBWalking = false;
  bool dragSoundOn = false;
  bool dragging = false;
  bool routeWalkOn = false;
  bool guestPetOn = false;
  bool tickOn = false;

  static inline bool itemATouched = false;
  static inline bool itemBTouched = false;
  static inline bool dragTaskArmedA = false;
  static inline bool dragTaskArmedB = false;
  static inline bool itemATilted = false;
  static inline bool itemBTilted = false;
  static inline int petShopSelection = 1;

  Ref<GameObject> guestCompanion;
  Array<Ref<GameObject>> placedItemsA;
  Array<Ref<GameObject>> placedItemsB;
  Array<Ref<GameObject>> placedItemsC;
  int routeIndex = -1;
  float cameraSpeed = 3.0f;
  Ref<GameObject> taskObject;
  int tappedSlotChild = 0;
  Array<std::string> petNames;
  Array<std::string> idleStates;
  Array<float> taskAverages;
  float walkSpeed = 3.0f;
  float turnSpeed = 2.5f;
  float routeDoneFlag = 0.0f;
  float guestPetState = 0.0f;
  float routeAArmed = 0.0f;
  float routeBArmed = 0.0f;
  float routeCArmed = 0.0f;
  int itemADone = 0;
  int itemBDone = 0;
  int lastPrefabIndex = 0;
  int idleLayer = 0;
  int level = 0;
  int hintedButton = 0;
  float levelProgress = 0.0f;
  float levelUpThreshold = 1.0f;
  Ref<engine::Component> bathParticleSystem;  // the bath's particle system
  int dayResultIndex = 0;
  std::string petStatePrefix;
  float crossFadeTime = 0.25f;
  bool itemTaskReadyA = true;
  bool walkStopReady = true;
  bool routeAFinishReady = true;
  bool routeBFinishReady = true;
  bool taskHintLocked = true;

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
  // A bath or training wind-down is scheduled and its toggle has not run yet: a second task end
  // neither pays nor schedules again.
  bool bathLeaving = false;
  bool trainingLeaving = false;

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
  // The slot each care item was last placed for (recorded at the drop).
  int itemAPet = 0;
  int itemBPet = 0;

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
