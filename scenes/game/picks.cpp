// Game scene: what the task scene controller picks and switches. The controller sits on the main
// camera. Each pet slot has a pick area around the place its pet stands (named after the slot,
// tagged CollectibleTag like the pets themselves, so the task tick reads it as the pet); a sign
// beside the bath carries the group pick, a sign in sight of the home view the walk pick. The
// dog's panels: a busy mark, the pet panel, and the walk panel whose children the walk focus
// switches.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/physics/primitive_colliders.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/common/task_names.h"
#include "tasks/scene_controller/task_scene_controller.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

// A pick area encloses a standing pet's body (which is 1 x 1 x 1.4 at the slot's place).
constexpr Vector3 kPetAreaCenter{0, 0.5f, 0};
constexpr Vector3 kPetAreaSize{1.2f, 1.0f, 1.6f};
constexpr Vector3 kSpecialPickSize{3, 1, 3};
// The walk's sign stands behind the row of slots, in sight of the home view (its area, where the
// walk goes, is behind the home view's camera).
constexpr Vector3 kWalkSign = kWorldOrigin + Vector3{-12, 0, 8};
// The bath's sign stands beside the bath, out of the way of the bath pet and the bath view, and
// where the line from the home view to it passes the row of slots in front of their pick areas.
constexpr Vector3 kBathSign = kBathArea + Vector3{-4, 0, -3};
constexpr int kWalkPanelChildren = 6;

GameObject& PickArea(std::string name, std::string_view tag, const Vector3& at, const Vector3& center,
                     const Vector3& size) {
  GameObject& area = Node(std::move(name), nullptr, at);
  area.tag = std::string(tag);
  auto& box = area.AddComponent<engine::BoxCollider>();
  box.center = center;
  box.size = size;
  return area;
}

GameObject& InGameUi(const game::MainGameController& c, std::string_view name) {
  return c.gameUi->transform().Find(name)->gameObject();
}

}  // namespace

void BuildTaskPicks(game::MainGameController& c) {
  GameObject& picks = Node("PickAreas");
  for (int slot = 0; slot < game::kPetSlotsSearched; ++slot)
    PickArea(game::PetKey(tasks::PetObjectNamePrefix, slot), tasks::CollectibleTag, SlotPosition(slot),
             kPetAreaCenter, kPetAreaSize)
        .transform()
        .SetParent(&picks.transform(), true);
  PickArea(std::string(tasks::GroupPickName), tasks::SelectedPetKey, kBathSign, {0, 0.5f, 0},
           kSpecialPickSize)
      .transform()
      .SetParent(&picks.transform(), true);
  PickArea(std::string(tasks::WalkPickName), tasks::SelectedPetKey, kWalkSign, {0, 0.5f, 0}, kSpecialPickSize)
      .transform()
      .SetParent(&picks.transform(), true);

  GameObject& ui = *c.gameUi;
  GameObject& walkPanel = Node("WalkPanel", &ui);
  Children(walkPanel, "WalkPanelPart", kWalkPanelChildren, 1);
  c.walkPanel = walkPanel;

  auto& scene = c.mainCamera->AddComponent<tasks::TaskSceneController>();
  scene.busyMarker = Node("BusyMarker", &ui, {}, false);
  scene.trainingModeButton = InGameUi(c, game::TrainingModeKey);
  scene.bathingModeButton = InGameUi(c, game::BathingButtonName);
  scene.taskPanel = Node("PetPanel", &ui, {}, false);
  scene.mainController = c.gameObject();
  scene.panelAnimatorA = InGameUi(c, game::SharedObjectNameB);
  scene.panelAnimatorB = InGameUi(c, game::ButtonBarObjectName);
  scene.freePlayButton = InGameUi(c, game::MenuSceneName);
  scene.sidePanel = c.taskPanel;
}

}  // namespace scenes::game_scene
