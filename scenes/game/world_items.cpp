// Game scene: the care items and their placed copies, the bath tools, the task markers, the
// training course and the stage menu's per-stage sets.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/object/prefab.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Prefab;
using engine::Vector3;

namespace {

constexpr int kStageObjects = 3;
constexpr float kMarkerSoundSeconds = 1.0f;

Prefab PlacedItem(std::string name) {
  return Prefab{name, [name]() -> GameObject& { return GameObject::Create(name); }};
}

}  // namespace

void BuildWorldItems(game::WorldItemRefs& c) {
  GameObject& items = Node("CareItems", nullptr, kWorldOrigin + Vector3{0, 0, -4});
  c.careItemA = Node(std::string(game::CareItemAName), &items, {-3, 0, 0});
  c.careItemB = Node("CareItemB", &items, {-1, 0, 0});
  c.careItemC = Node("CareItemC", &items, {1, 0, 0});
  c.careItemD = Node("CareItemD", &items, {3, 0, 0});
  c.placedItemPrefab = PlacedItem("PlacedToy");
  c.itemBPrefab = PlacedItem("PlacedWater");
  c.itemAPrefab = PlacedItem("PlacedFood");

  GameObject& dragTool = Node("DragTool", nullptr, kWorldOrigin + Vector3{0, 1, -6}, false);
  AddSound(dragTool, "drag_tool", 1.5f);
  c.dragTaskTool = dragTool;
  c.touchMarker = Node("TouchMarker", nullptr, {}, false);

  GameObject& bath = Node("BathArea", nullptr, kBathArea);
  c.bathingSpawnPoint = Node("BathSpawn", nullptr, kBathArea + Vector3{0, 0.5f, 0});
  c.bathToolA = Node("BathToolA", &bath, {-2, 1, -2});
  c.bathToolB = Node("BathToolB", &bath, {-1, 1, -2});
  c.bathToolC = Node("BathToolC", &bath, {1, 1, -2});
  c.bathToolD = Node("BathToolD", &bath, {2, 1, -2});
  c.bathParticles = Node("BathParticles", &bath, {0, 1.5f, 0}, false);
  c.trackingSpawnPoint = Node("TrackingSpawn", nullptr, kSpecialArea);

  // Route and care-item markers, each with the sound it plays when shown.
  GameObject& markers = Node("Markers");
  GameObject& routeB = Node("RouteBDone", &markers, {}, false);
  AddSound(routeB, "route_b_done", kMarkerSoundSeconds);
  c.routeBDoneMarker = routeB;
  GameObject& routeA = Node("RouteADone", &markers, {}, false);
  AddSound(routeA, "route_a_done", kMarkerSoundSeconds);
  c.routeADoneMarker = routeA;
  c.itemBDoneMarker = Node("ItemBDone", &markers, {}, false);
  c.itemADoneMarker = Node("ItemADone", &markers, {}, false);
  c.taskEndObjectA = Node("TaskEndA", &markers, {}, false);
  c.taskEndObjectB = Node("TaskEndB", &markers, {}, false);
  c.taskEndObjectC = Node("TaskEndC", &markers, {}, false);

  GameObject& course = Node("TrainingCourse", nullptr, kTrainingCourse, false);
  c.trainingCourse = course;
  // The course's route and hurdles (course.cpp fills both).
  GameObject& waypoints = Node("TrainingWaypoints", nullptr, kTrainingCourse, false);
  c.trainingWaypointsRoot = waypoints;
  GameObject& hurdles = Node("TrainingHurdles", nullptr, kTrainingCourse, false);
  c.trainingHurdlesRoot = hurdles;

  // The stage menu's per-stage sets stand in the bath area (the menu itself: shop.cpp).
  GameObject& stagesA = Node("StageSetsA", &bath);
  Children(stagesA, "StageA", kStageObjects, 1);
  GameObject& stagesB = Node("StageSetsB", &bath);
  Children(stagesB, "StageB", kStageObjects, 0);
}

}  // namespace scenes::game_scene
