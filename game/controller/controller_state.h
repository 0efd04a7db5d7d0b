#pragma once
// The game controller's state, one struct a concern. MainGameController derives from all of them,
// so its methods and every caller keep naming a field as c.field (and &MainGameController::field).
// Scene references are grouped by the scene builder that sets them (scenes/game/), because most
// are read by several controller files; run-time values are grouped by the controller file that
// changes them. Statics are kept across scene loads (ResetStatics puts them back for tests).

#include <string>

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace game {

using engine::Array;
using engine::GameObject;
using engine::Prefab;
using engine::Ref;

// --- scene references, by the builder that sets them

// BuildCameras: the main camera, the task cameras, the camera points and the areas' targets.
struct CameraRefs {
  Ref<GameObject> cameraStartPoint;
  Ref<GameObject> mainCamera;
  Ref<engine::Camera> trainingCamera;
  Ref<engine::Camera> trackingCamera;
  Ref<GameObject> bathCameraPoint;
  Array<Ref<GameObject>> cameraTargets;
};

// BuildPets: the pet prefabs, their parent and spawn points; the guest pet's root, companion and
// arrival points.
struct PetRefs {
  Array<Prefab> petPrefabs;
  Array<Ref<GameObject>> petSpawnPoints;
  Ref<GameObject> petsParent;
  Ref<GameObject> guestPetRoot;
  Prefab guestCompanionPrefab;
  Array<Ref<GameObject>> guestWaypoints;
};

// BuildSlots: the per-slot sets (index = pet slot) and the day routes' points.
struct SlotRefs {
  Array<Ref<GameObject>> routeWaypoints;
  Array<Ref<GameObject>> slotObjectsA;
  Array<Ref<GameObject>> slotObjectsB;
  Array<Ref<GameObject>> petSlots;
  Array<Ref<GameObject>> slotObjectsC;
  Array<Ref<GameObject>> slotObjectsD;
};

// BuildWorldItems: care items and their placed copies, bath tools, markers, the training course
// and the task-end objects.
struct WorldItemRefs {
  Ref<GameObject> trainingWaypointsRoot;
  Ref<GameObject> trainingHurdlesRoot;
  Ref<GameObject> bathingSpawnPoint;
  Ref<GameObject> trainingCourse;
  Ref<GameObject> careItemA;
  Ref<GameObject> careItemB;
  Ref<GameObject> careItemC;
  Ref<GameObject> careItemD;
  Prefab placedItemPrefab;
  Ref<GameObject> dragTaskTool;
  Ref<GameObject> touchMarker;
  Ref<GameObject> bathToolA;
  Ref<GameObject> bathToolB;
  Ref<GameObject> bathToolC;
  Ref<GameObject> bathToolD;
  Ref<GameObject> bathParticles;
  Prefab itemBPrefab;
  Prefab itemAPrefab;
  Ref<GameObject> trackingSpawnPoint;
  Ref<GameObject> routeBDoneMarker;
  Ref<GameObject> routeADoneMarker;
  Ref<GameObject> itemBDoneMarker;
  Ref<GameObject> itemADoneMarker;
  Ref<GameObject> taskEndObjectA;
  Ref<GameObject> taskEndObjectB;
  Ref<GameObject> taskEndObjectC;
};

// BuildInterface: the HUD bars and labels, the in-game interface, the popups and the loading
// overlay.
struct InterfaceRefs {
  Ref<GameObject> loadingScreen;
  Array<Ref<GameObject>> taskButtons;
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
  Ref<GameObject> bathItemsPanel;
  Ref<GameObject> taskPanel;
  Ref<GameObject> infoPopup;
  Ref<GameObject> dayResultPanel;
  Ref<GameObject> bathProgressFill;
  Ref<GameObject> petCardPanel;
  Ref<GameObject> messagePopup;
  Ref<GameObject> messageBackdrop;
  Ref<GameObject> rewardPopup;
  Ref<GameObject> rewardBackdrop;
  Ref<GameObject> hintPointer;
  Ref<engine::Text> levelText;
  Ref<engine::Text> taskTimerText;
  Ref<GameObject> petIntroPanel;
  Ref<GameObject> shopButtonBar;
  Ref<GameObject> petShopPanel;
  Ref<GameObject> mainHudGroup;
  Ref<GameObject> gameUi;
  Ref<GameObject> taskButtonsPanel;
  Ref<GameObject> petShopPanelA;
  Ref<GameObject> petShopPanelB;
  Ref<GameObject> dragModeIndicator;
};

// BuildSounds: the interface sounds.
struct SoundRefs {
  Ref<GameObject> buttonSound;
  Ref<GameObject> dayCounterSound;
  Ref<GameObject> rewardSound;
  Ref<GameObject> taskStartSound;
  Ref<GameObject> tutorialSound;
};

// BuildShopContent sets the stage menu; the task scripts' builders set the rest: the walk focus
// switches children 0, 1, 4 and 5 of walkPanel; the training route's end shows taskDonePanel; the
// tracking task follows trackingObject (a legacy animation with the clip it plays). The panels'
// fade (the task scene's fadePanel) is mainHudGroup, with its canvas group.
struct TaskContentRefs {
  Ref<GameObject> stageMenu;
  Ref<GameObject> walkPanel;
  Ref<GameObject> taskDonePanel;
  Ref<GameObject> trackingObject;
};

// --- run-time values, by the controller file that changes them

// controller_roster.cpp: the pets spawned (index = slot), their names, idles and task averages.
struct RosterState {
  RosterState();  // controller_startup.cpp

  Array<Ref<GameObject>> pets;
  Array<std::string> petNames;
  Array<std::string> idleStates;
  Array<float> taskAverages;
  engine::AnimatorStateInfo idleStateInfo{};
  int lastPrefabIndex = 0;
  int idleLayer = 0;
  std::string petStatePrefix;
  float crossFadeTime = 0.25f;
};

// controller_walks.cpp: the day route walk, the walks to the care items and the guest pet.
struct WalkState {
  bool petAtHome = false;
  bool routeAWalking = false;
  bool routeBWalking = false;
  bool routeWalkOn = false;
  bool guestPetOn = false;
  Ref<GameObject> guestCompanion;
  int routeIndex = -1;
  float walkSpeed = 3.0f;
  float turnSpeed = 2.5f;
  float routeDoneFlag = 0.0f;
  float guestPetState = 0.0f;
  float routeAArmed = 0.0f;
  float routeBArmed = 0.0f;
  float routeCArmed = 0.0f;
  bool walkStopReady = true;
  bool routeAFinishReady = true;
  bool routeBFinishReady = true;
};

// controller_day.cpp: the level, the day result and the play-time clock.
struct DayState {
  int level = 0;
  float levelProgress = 0.0f;
  float levelUpThreshold = 1.0f;
  int dayResultIndex = 0;
  // The play-time clock in seconds; kept in double precision so it grows for ever, stored as a float.
  static inline double playTimeSeconds = 0.0;
  static inline std::string playTimeText;
};

// controller_starters.cpp, controller_task_tick.cpp, controller_task_end.cpp: the running task,
// its camera view and the requests other scripts leave for the tick.
struct TaskState {
  static inline bool uiRequestA = false;
  static inline bool uiRequestB = false;
  static inline bool uiRequestC = false;
  static inline bool itemPicked = false;
  bool cameraFollowOn = true;
  float cameraLerp = 0.1f;
  engine::Vector3 cameraOffset{0, 0, -5};
  float cameraSpeed = 3.0f;
  float touchMarkerDistance = 0.0f;
  bool tickOn = false;
  Ref<GameObject> taskObject;
  // A bath or training wind-down is scheduled and its toggle has not run yet: a second task end
  // neither pays nor schedules again.
  bool bathLeaving = false;
  bool trainingLeaving = false;
};

// controller_care_items.cpp: the bath's steps and the care items' drags and placements.
struct CareItemState {
  CareItemState();  // controller_startup.cpp

  bool bathStepA = true;
  bool bathStepB = false;
  bool bathStepC = false;
  bool bathStepD = false;
  bool bathHitA = false;
  bool bathHitOnPet = false;
  bool bathHitB = false;
  bool bathParticlesOn = false;
  Ref<engine::Component> bathParticleSystem;  // the bath's particle system
  bool dragSoundOn = false;
  bool dragging = false;
  static inline bool itemATouched = false;
  static inline bool itemBTouched = false;
  static inline bool dragTaskArmedA = false;
  static inline bool dragTaskArmedB = false;
  static inline bool itemATilted = false;
  static inline bool itemBTilted = false;
  Array<Ref<GameObject>> placedItemsA;
  Array<Ref<GameObject>> placedItemsB;
  Array<Ref<GameObject>> placedItemsC;
  int tappedSlotChild = 0;
  int itemADone = 0;
  int itemBDone = 0;
  bool itemTaskReadyA = true;
  // The slot each care item was last placed for (recorded at the drop).
  int itemAPet = 0;
  int itemBPet = 0;
};

// controller_tutorial.cpp: the hinted task button and the hint's lock.
struct TutorialState {
  int hintedButton = 0;
  bool taskHintLocked = true;
};

// controller_shop.cpp: the pet last chosen in the pet shop.
struct ShopState {
  static inline int petShopSelection = 1;
};

// controller_ads.cpp: the interstitial advertisement has been shown.
struct AdState {
  static inline bool interstitialDone = false;
};

}  // namespace game
