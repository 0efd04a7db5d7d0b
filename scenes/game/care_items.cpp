// Game scene: the draggable care items and bath tools, the spots of care items A and B, the drag
// task's progress, the bath zones and the bath pet's cheer.
//
// The items are elements of the interface canvas (world x, y are screen pixels): care items A to
// D on a bar of the task panel's free-play tools, the drag-task tool on a bar of the in-game
// interface, the four bath tools on a bar of the bath items panel. Each item's drag events call the
// controller's OnDragTask, its end of drag OnDropTask, with the item's name; each item's child 0 is its done
// mark. Parts another builder may also add (parameters, the drag progress image, done marks) are added only
// when missing.

#include <string>
#include <string_view>
#include <utility>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/input/screen.h"
#include "platform/object/prefab.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::EventTriggerType;
using engine::Vector2;
using engine::Vector3;

namespace {

// The item bars sit at the bottom centre of the screen, this high (pixels).
constexpr float kItemBarHeight = 70.0f;
constexpr Vector2 kItemSize{90.0f, 90.0f};
constexpr Vector2 kToolSize{64.0f, 64.0f};

// The home local positions the drop handlers put the items back on.
constexpr Vector3 kCareItemAHome{-45.3f, 1.0f, 0.0f};
constexpr Vector3 kCareItemBHome{84.0f, 1.0f, 0.0f};
constexpr Vector3 kCareItemCHome{-190.0f, -2.0f, 0.0f};
constexpr Vector3 kCareItemDHome{216.0f, -2.0f, 0.0f};
constexpr Vector3 kDragToolHome{30.0f, 35.64f, 0.0f};
constexpr Vector3 kBathToolHomes[] = {{-200, -2, 0}, {-66, -2, 0}, {76, -2, 0}, {218, -2, 0}};

// Children addressed by the handlers.
constexpr int kDragProgressParent = 1;      // of the bath items panel
constexpr int kSlotAFilledChild = 2;        // of a slot's care set A: shown while item A's place is filled
constexpr int kSlotBFilledChild = 0;        // of a slot's care set B
constexpr int kItemAPlaceChild = 3;         // of care set A: where item A is put down
constexpr int kItemBPlaceChild = 2;         // of care set B
constexpr int kPetReactionGroup = 9;        // of a pet; its child 0 is the bath pet's cheer
constexpr int kTaskPanelFreePlayChild = 0;  // of the task panel: the free-play tools

Vector3 ItemBarPosition() {
  return {static_cast<float>(engine::Screen::width()) / 2.0f, kItemBarHeight, 0.0f};
}

void EnsureBool(engine::Animator& animator, std::string_view name) {
  if (!animator.HasParameter(name))
    animator.AddParameter(std::string(name), engine::AnimatorParameterType::Bool);
}

// Makes `item` a draggable element under `bar` at its home, wired to the controller by `name`;
// its done mark (child 0) is added unless another builder gave it one.
void MakeDraggable(game::MainGameController& c, GameObject& item, GameObject& bar, std::string_view name,
                   const Vector3& home, const Vector2& size) {
  item.name = std::string(name);
  item.transform().SetParent(&bar.transform(), false);
  item.transform().set_localPosition(home);
  item.transform().set_localRotation(engine::Quaternion::identity);
  item.AddComponent<engine::RectTransform>().sizeDelta = size;
  AddImage(item);
  auto& trigger = item.AddComponent<engine::EventTrigger>();
  const engine::Ref<engine::Component> controller(c);
  trigger.Get(EventTriggerType::Drag).AddPersistentCall(controller, "OnDragTask", std::string(name));
  trigger.Get(EventTriggerType::EndDrag).AddPersistentCall(controller, "OnDropTask", std::string(name));
  if (item.transform().childCount() == 0) Node(std::string(name) + "Done", &item, {}, false);
}

// The spot item A or B is dropped on beside a slot: tagged for the task tick's pointer ray, with
// the placed copy's anchor as child 1.
void BuildSpot(GameObject& set, std::string name, std::string_view tag, const Vector3& at) {
  GameObject& spot = Node(std::move(name), &set, at);
  spot.tag = std::string(tag);
  auto& box = spot.AddComponent<engine::BoxCollider>();
  box.size = {1.2f, 0.4f, 1.2f};
  Node("SpotMat", &spot);
  Node("SpotAnchor", &spot, {0, 0.2f, 0});
}

// The bath pet's cheer (child 0 of its reaction group) gets the animator its bath end sets.
engine::Prefab WithBathCheer(engine::Prefab prefab) {
  auto build = std::move(prefab.build);
  prefab.build = [build = std::move(build)]() -> GameObject& {
    GameObject& pet = build();
    GameObject& cheer = pet.transform().GetChild(kPetReactionGroup).GetChild(0).gameObject();
    if (!cheer.GetComponent<engine::Animator>()) AddAnimator(cheer);
    EnsureBool(*cheer.GetComponent<engine::Animator>(), game::TaskBoolA);
    return pet;
  };
  return prefab;
}

// Care items A to D are free-play tools: their bar is on the task panel's free-play part, which
// the task tick hides while bathing, so they neither cover the bath tools (which share their
// places) nor take a touch meant for one. The drag-task tool has a bar of its own at the same
// place: the drag task slides the task panel away while the tool is in use.
void BuildCareItems(game::MainGameController& c) {
  GameObject& freePlayTools = c.taskPanel->transform().GetChild(kTaskPanelFreePlayChild).gameObject();
  GameObject& bar = Node("CareItemsBar", &freePlayTools);
  bar.transform().set_position(ItemBarPosition());
  MakeDraggable(c, *c.careItemA, bar, game::CareItemAName, kCareItemAHome, kItemSize);
  MakeDraggable(c, *c.careItemB, bar, game::CareItemBName, kCareItemBHome, kItemSize);
  MakeDraggable(c, *c.careItemC, bar, game::CareItemCName, kCareItemCHome, kItemSize);
  MakeDraggable(c, *c.careItemD, bar, game::CareItemDName, kCareItemDHome, kItemSize);
  // Shown while the drag task runs, above the items.
  GameObject& toolBar = Node("DragToolBar", &*c.gameUi, ItemBarPosition());
  MakeDraggable(c, *c.dragTaskTool, toolBar, game::DragTaskToolName, kDragToolHome, kToolSize);
}

void BuildBathTools(game::MainGameController& c) {
  GameObject& panel = *c.bathItemsPanel;
  EnsureBool(*panel.GetComponent<engine::Animator>(), game::ItemsPanelBool);
  EnsureBool(*c.taskPanel->GetComponent<engine::Animator>(), game::PanelBoolC);
  // The drag task's progress image.
  GameObject& progressFrame = panel.transform().GetChild(kDragProgressParent).gameObject();
  if (progressFrame.transform().childCount() == 0) AddImage(Node("DragProgress", &progressFrame), 0.0f);

  GameObject& bar = Node("BathToolsBar", &panel, ItemBarPosition());
  const std::pair<game::Ref<GameObject>*, std::string_view> tools[] = {{&c.bathToolA, game::BathToolAName},
                                                                       {&c.bathToolB, game::BathToolBName},
                                                                       {&c.bathToolC, game::BathToolCName},
                                                                       {&c.bathToolD, game::BathToolDName}};
  for (int i = 0; i < 4; ++i)
    MakeDraggable(c, **tools[i].first, bar, tools[i].second, kBathToolHomes[i], kItemSize);
}

void BuildSpots(game::MainGameController& c) {
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    GameObject& setA = *c.slotObjectsA[slot];
    setA.transform().GetChild(kSlotAFilledChild).gameObject().SetActive(false);
    BuildSpot(setA, game::PetKey(game::CareItemAName, slot), game::CareItemASpotTag,
              setA.transform().GetChild(kItemAPlaceChild).localPosition());
    GameObject& setB = *c.slotObjectsB[slot];
    setB.transform().GetChild(kSlotBFilledChild).gameObject().SetActive(false);
    BuildSpot(setB, game::PetKey(game::CareItemBName, slot), game::CareItemBSpotTag,
              setB.transform().GetChild(kItemBPlaceChild).localPosition());
  }
}

// Around the bath pet (created at the bath spawn point's local position): A its body, B the tub,
// C the towel rail. The pet itself and its parts also count as hits.
void BuildBathZones(game::MainGameController& c) {
  GameObject& zones = Node("BathZones", nullptr, c.bathingSpawnPoint->transform().localPosition());
  const std::pair<std::string_view, Vector3> parts[] = {{game::BathZoneTagA, {0, 0.5f, 0}},
                                                        {game::BathZoneTagB, {0, -0.3f, 0}},
                                                        {game::BathZoneTagC, {2.0f, 0.5f, 0}}};
  for (const auto& [tag, at] : parts) {
    GameObject& zone = Node(std::string(tag), &zones, at);
    zone.tag = std::string(tag);
    zone.AddComponent<engine::BoxCollider>().size = {1.6f, 0.6f, 1.6f};
  }
}

}  // namespace

void BuildCareItemContent(game::MainGameController& c) {
  BuildCareItems(c);
  BuildBathTools(c);
  BuildSpots(c);
  BuildBathZones(c);
  for (engine::Prefab& prefab : c.petPrefabs) prefab = WithBathCheer(std::move(prefab));
}

}  // namespace scenes::game_scene
