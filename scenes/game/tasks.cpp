// Game scene: the task content. The task and mode buttons with the interface switches they slide,
// the panels' parameters and children the task methods address, the areas' highlight rings and
// animation objects, the training course's parts and result panel, and what the pointer ray
// reads: the pets' colliders and touchable part, the slots' spots. Runs after the areas; it
// extends their objects (a part another builder may also add is added only when missing).

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/canvas_group.h"
#include "scenes/game/interface_animators.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

// A pet's touchable part: its first part child, at the head.
constexpr int kPetPartChild = 0;
constexpr float kPetPartRadius = 0.35f;
constexpr Vector3 kPetPartAt{0.0f, 1.1f, 0.5f};
constexpr Vector3 kPetBodyCenter{0.0f, 0.5f, 0.0f};
constexpr Vector3 kPetBodySize{1.0f, 1.0f, 1.4f};
constexpr float kDragReactionSeconds = 1.5f;
// The slot spots a pet can be placed on (slot set children 3 to 5).
constexpr int kSlotSpots[] = {3, 4, 5};
constexpr Vector3 kSpotSize{1.0f, 0.2f, 1.0f};
// Task panel children: 0 free-play tools, 1 bath tools (hidden), 2 hints, 3 shop tools (hidden).
struct PanelChild {
  std::string_view name;
  bool active;
};
constexpr PanelChild kTaskPanelChildren[] = {
    {"FreePlayTools", true}, {"BathTools", false}, {"TaskHints", true}, {"ShopTools", false}};

void EnsureBool(engine::Animator& animator, std::string_view name) {
  if (!animator.HasParameter(name))
    animator.AddParameter(std::string(name), engine::AnimatorParameterType::Bool);
}

engine::Animator& AnimatorIn(GameObject& object) {
  engine::Ref<engine::Animator> animator = object.GetComponent<engine::Animator>();
  return animator ? *animator : object.AddComponent<engine::Animator>();
}

// An element under `parent` that its bool slides in and out; shown at the start unless `shown`
// says otherwise.
GameObject& Switch(std::string name, std::string_view boolName, GameObject& parent, bool shown = true) {
  GameObject& object = Node(std::move(name), &parent);
  AddSlide(object, boolName, shown);
  return object;
}

// Every pet (owned, guest and bath pet) gains what the task methods address: the behaviour the
// drag view switches, the drag reaction state, a body collider (its tag is CollectibleTag) and
// a touchable part tagged PetPartTag.
void ExtendPetPrefabs(game::MainGameController& c) {
  for (engine::Prefab& prefab : c.petPrefabs) {
    prefab.build = [build = prefab.build, breed = prefab.name]() -> GameObject& {
      GameObject& pet = build();
      pet.AddComponent<game::PetToggledBehaviour>();
      AnimatorIn(pet).AddState(breed + std::string(game::DragReactionStateSuffix), kDragReactionSeconds,
                               false);
      auto& body = pet.AddComponent<engine::BoxCollider>();
      body.center = kPetBodyCenter;
      body.size = kPetBodySize;
      GameObject& part = pet.transform().GetChild(kPetPartChild).gameObject();
      part.tag = std::string(game::PetPartTag);
      part.transform().set_localPosition(kPetPartAt);
      part.AddComponent<engine::SphereCollider>().radius = kPetPartRadius;
      return pet;
    };
  }
}

void TagSlotSpots(game::MainGameController& c) {
  for (const auto& set : c.petSlots)
    for (int spot : kSlotSpots) {
      GameObject& object = set->transform().GetChild(spot).gameObject();
      object.tag = std::string(game::SlotMarkerTag);
      object.AddComponent<engine::BoxCollider>().size = kSpotSize;
    }
}

// The mode buttons, the tracking button and the shared panel's buttons: each slides by its bool
// and starts its task. The tracking button and the shared panel sit on panel A, which every task
// slides away, so no second task can be started while one runs. The mode buttons start away: the
// pick of a pet's area brings them in.
void BuildTaskButtons(game::MainGameController& c) {
  GameObject& ui = *c.gameUi;
  GameObject& panelA = ui.transform().Find(game::SharedObjectNameB)->gameObject();
  GameObject& training = Switch(std::string(game::TrainingModeKey), game::TrainingModeKey, ui, false);
  AddButton(training, c, "StartTrainingTask");
  GameObject& bathing = Switch(std::string(game::BathingButtonName), game::BathingModeKey, ui, false);
  AddButton(bathing, c, "StartBathingTask");
  AddButton(Switch(std::string(game::TrackingButtonName), game::TrackingModeKey, panelA), c,
            "StartTrackingTask");
  GameObject& shared = Switch(std::string(game::SharedPanelName), game::SharedPanelName, panelA);
  // The pet card covers the game and its close brings the task buttons back: as the other popups,
  // it is offered only while no task is under way.
  GameObject& card = Node("PetCardButton", &shared);
  AddButton(card, c, "OpenPetCard");
  OfferOutsideTasks(card, c);
  GameObject& play = Node("PlayTaskButton", &shared);
  AddButton(play, c, "StartPetAnimationTask");
  // The plain task only takes the mode buttons away (the scene wires no task of its own to it),
  // so its button is offered while they are there; so is the pet-animation task's, whose area is
  // the focused one (they are there only then) and which also takes them away.
  GameObject& treat = Node("TreatTaskButton", &shared);
  AddButton(treat, c, "StartPlainTask");
  const auto modeButtonsIn =
      [training = engine::Ref<engine::Animator>(training.GetComponent<engine::Animator>()),
       bathing = engine::Ref<engine::Animator>(bathing.GetComponent<engine::Animator>())] {
        return training->GetBool(game::TrainingModeKey) || bathing->GetBool(game::BathingModeKey);
      };
  OfferWhile(play, modeButtonsIn);
  OfferWhile(treat, modeButtonsIn);
  AddButton(Node("EndTaskButton", &ui), c, "EndCurrentTask");
  // The random hint's two task buttons offer the training and the bath.
  AddButton(*c.taskButtons[0], c, "StartTrainingTask");
  AddButton(*c.taskButtons[1], c, "StartBathingTask");
}

void ExtendPanels(game::MainGameController& c) {
  GameObject& taskPanel = *c.taskPanel;
  EnsureBool(AnimatorIn(taskPanel), game::PanelBoolC);
  if (taskPanel.transform().childCount() == 0)
    for (const PanelChild& child : kTaskPanelChildren)
      Node(std::string(child.name), &taskPanel, {}, child.active);

  GameObject& bathItems = *c.bathItemsPanel;
  EnsureBool(AnimatorIn(bathItems), game::ItemsPanelBool);

  GameObject& card = *c.petCardPanel;
  EnsureBool(AnimatorIn(card), game::PetCardBool);
  if (const engine::Ref<engine::Transform> close = card.transform().Find("CardCloseButton"))
    AddButton(close->gameObject(), c, "ClosePetCard");

  if (!c.petShopPanel->GetComponent<engine::CanvasGroup>())
    c.petShopPanel->AddComponent<engine::CanvasGroup>();
}

// Per area: the two highlight rings a pick raises and the task end lowers, and the pet-animation
// task's area object.
void BuildAreaObjects() {
  GameObject& areas = Node("TaskAreas");
  for (int area = 0; area < game::kPetSlotsSearched; ++area) {
    const Vector3 at = SlotPosition(area);
    AddAnimator(Node(game::PetKey(game::IndexedObjectPrefixA, area), &areas, at),
                {game::PetKey(game::IndexedNamePrefixA, area)});
    AddAnimator(Node(game::PetKey(game::IndexedObjectPrefixB, area), &areas, at),
                {game::PetKey(game::IndexedNamePrefixB, area)});
    AddAnimator(Node(game::PetKey(game::AreaObjectPrefix, area), &areas, at),
                {game::PetKey(game::AreaBoolPrefix, area)});
  }
}

// The course: 0 its start gate (hidden with the course), 1 the extra the training's end hides;
// the result panel closes on its button.
void BuildTrainingCourse(game::MainGameController& c) {
  GameObject& course = *c.trainingCourse;
  Node("CourseGate", &course);
  Node(std::string(game::TrainingExtraObjectName), &course);
  GameObject& result = Node(std::string(game::RouteResultObjectName), c.gameUi.Get());
  AddAnimator(result, {game::TaskBoolB});
  AddButton(Node("RouteResultClose", &result), c, "OnTaskResultClosed");
}

}  // namespace

void BuildTaskContent(game::MainGameController& c) {
  ExtendPetPrefabs(c);
  TagSlotSpots(c);
  BuildTaskButtons(c);
  ExtendPanels(c);
  BuildAreaObjects();
  BuildTrainingCourse(c);
}

}  // namespace scenes::game_scene
