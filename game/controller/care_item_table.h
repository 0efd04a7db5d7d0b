#pragma once
// Care items A and B: one life (drag, placement, timed steps, the walk to the item, the done
// marks) written once in controller_care_items.cpp and controller_walks.cpp, one row an item.
// A row names the controller's fields and the texts that differ between the two.

#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/math/vector.h"

namespace game {

struct CareItemRow {
  using C = MainGameController;

  std::string_view name;       // the item's name in drag events, also its spots' name prefix
  std::string_view keyPrefix;  // the per-pet key of a placement
  Ref<GameObject> C::*item;
  engine::Vector3 home;    // local position while not held
  engine::Vector3 placed;  // local position (tilted) while its placed copy is on the spot
  Prefab C::*prefab;
  Array<Ref<GameObject>> C::*placedItems;
  Ref<GameObject> C::*doneMarker;
  int C::*done;       // 1 while a placement is being handled
  int C::*otherDone;  // the other item's
  int C::*pet;        // the slot recorded at the drop
  bool* touched;
  bool* tilted;
  float resetSeconds;
  Array<Ref<GameObject>> C::*slotObjects;
  int filledChild;  // of slotObjects[pet]: shown while the item is placed
  // The walk to the item: children of slotObjects[pet] it walks to and stands on at the end.
  int walkTargetChild;
  int walkStandChild;
  bool walkChecksKey;  // route A walks only while its key is 1; route B has no such test
  float C::*routeArmed;
  bool C::*routeWalking;
  bool C::*finishReady;
  std::string_view endStateSuffix;
  Ref<GameObject> C::*routeDoneMarker;
  // The timed steps.
  void (C::*place)();
  void (C::*reset)();
  void (C::*tickRoute)();
  void (C::*taskDone)();
};

inline constexpr CareItemRow kCareItemA{
    CareItemAName,
    CareItemAName,
    &MainGameController::careItemA,
    {-45.3f, 1.0f, 0.0f},
    {-108.0f, 270.0f, 0.0f},
    &MainGameController::itemAPrefab,
    &MainGameController::placedItemsA,
    &MainGameController::itemADoneMarker,
    &MainGameController::itemADone,
    &MainGameController::itemBDone,
    &MainGameController::itemAPet,
    &MainGameController::itemATouched,
    &MainGameController::itemATilted,
    4.0f,
    &MainGameController::slotObjectsA,
    2,
    3,
    4,
    true,
    &MainGameController::routeAArmed,
    &MainGameController::routeAWalking,
    &MainGameController::routeAFinishReady,
    RouteAEndStateSuffix,
    &MainGameController::routeADoneMarker,
    &MainGameController::PlaceItemA,
    &MainGameController::ResetItemA,
    &MainGameController::TickRouteA,
    &MainGameController::OnItemATaskDone,
};

inline constexpr CareItemRow kCareItemB{
    CareItemBName,
    CareItemBKeyPrefix,
    &MainGameController::careItemB,
    {84.0f, 1.0f, 0.0f},
    {173.0f, 270.0f, 0.0f},
    &MainGameController::itemBPrefab,
    &MainGameController::placedItemsB,
    &MainGameController::itemBDoneMarker,
    &MainGameController::itemBDone,
    &MainGameController::itemADone,
    &MainGameController::itemBPet,
    &MainGameController::itemBTouched,
    &MainGameController::itemBTilted,
    3.0f,
    &MainGameController::slotObjectsB,
    0,
    2,
    3,
    false,
    &MainGameController::routeBArmed,
    &MainGameController::routeBWalking,
    &MainGameController::routeBFinishReady,
    RouteBEndStateSuffix,
    &MainGameController::routeBDoneMarker,
    &MainGameController::PlaceItemB,
    &MainGameController::ResetItemB,
    &MainGameController::TickRouteB,
    &MainGameController::OnItemBTaskDone,
};

}  // namespace game
