#pragma once
// The controller rig with what the care items and bath tools address: ControllerRig's start-up
// objects, the items, panels, markers, pets and the stage menu, extended by the game scene's own
// care-item builder (the items on the interface with their drag wiring and done marks, the spots
// of items A and B, the drag progress, the bath zones and the bath pet's cheer).
//
// The store is a first run, so the controller's tick runs no task tick: the tests set the pointer
// flags the task tick writes (itemATouched, dragTaskArmedA, bathHitOnPet, ...) themselves, and
// drive the items with one finger through the event system, one drag event per frame.

#include <string>
#include <string_view>
#include <utility>

#include "game/controller/controller_names.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "game/stage/stage_names.h"
#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "platform/ui/event_system.h"
#include "scenes/game/scene_parts.h"
#include "tests/game/controller/controller_rig_fixture.h"

namespace game::testing {

using engine::Vector2;
using engine::Vector3;

// The rig's pet breed: a pet's animator states are its name followed by a state suffix.
inline constexpr std::string_view kCarePetBreed = "Puppy";
// A breed whose states the care pet lacks.
inline constexpr std::string_view kOtherBreed = "Kitten";
// Long enough that no walk of a test plays a state seven times (the walks then hold).
inline constexpr float kCarePetStateSeconds = 10.0f;

class CareItemsRig : public ControllerRig {
 protected:
  static constexpr int kFinger = 0;

  // Builds the rig, runs the first frame (Start) and leaves free play with slot 0 selected.
  MainGameController& BuildCareRig() {
    Build();
    BuildCareObjects();
    scenes::game_scene::BuildCareItemContent(*c);
    pets(0) = SpawnCarePet({0, 0, -1});
    world.Step();
    // The random idles would cross-fade the pets under the walk tests.
    c->CancelInvoke("PlayRandomIdle");
    // The idle player last visited a pet of another breed: the care items' own pet keeps its states.
    c->petStatePrefix = std::string(kOtherBreed);
    return *c;
  }

  Ref<GameObject>& pets(int slot) { return c->pets[slot]; }

  // A created pet in `slot` whose object stands at `at`; its slot's sets are shown.
  void AddPet(int slot, const Vector3& at, float food = 0.5f) {
    StorePet(slot, 0, "Rex" + std::to_string(slot), food, 0.5f, 0.5f);
    for (auto* sets : {&c->petSlots, &c->slotObjectsA, &c->slotObjectsB}) (*sets)[slot]->SetActive(true);
    if (!pets(slot)) pets(slot) = SpawnCarePet(at);
  }

  // A pet object as the spawners make one: named after its breed.
  Ref<GameObject> SpawnCarePet(const Vector3& at) {
    Ref<GameObject> pet = engine::Object::Instantiate(c->petPrefabs[0], at, engine::Quaternion::identity);
    pet->name = std::string(kCarePetBreed);
    return pet;
  }

  // Bathing mode as the bathing starter and its toggle leave it: the bath pet created, the tools'
  // panel shown.
  void EnterBathing() {
    engine::PlayerPrefs::SetInt(BathingModeKey, 1);
    engine::PlayerPrefs::SetInt(FreePlayModeKey, 0);
    c->bathItemsPanel->SetActive(true);
    c->taskObject =
        engine::Object::Instantiate(c->petPrefabs[0], {40, 0.5f, 0}, engine::Quaternion::identity);
    ChildOf(c->taskObject, 10).SetActive(true);
  }

  // --- one finger on an item, one drag event per frame

  static Vector2 ScreenPoint(const GameObject& item) {
    const Vector3 p = item.transform().position();
    return {p.x, p.y};
  }
  // The finger goes down on the item.
  void Press(const GameObject& item) {
    pressedAt_ = ScreenPoint(item);
    moves_ = 0;
    engine::InputFeed::TouchDown(kFinger, pressedAt_);
    world.Step();
  }
  // The finger moves to `to` (beyond the drag threshold from the press: a drag event).
  void MoveTo(const Vector2& to) {
    engine::InputFeed::TouchMove(kFinger, to);
    world.Step();
  }
  // `events` drag events, rubbing to and fro right of the press point.
  void Rub(int events) {
    for (int i = 0; i < events; ++i, ++moves_)
      MoveTo(pressedAt_ + Vector2{30.0f + 20.0f * static_cast<float>(moves_ % 2), 0.0f});
  }
  // The finger lifts where it is: the drop; returns the frame's time.
  double Release() {
    engine::InputFeed::TouchUp(kFinger);
    world.Step();
    return static_cast<double>(engine::Time::time());
  }
  // A whole drag of `item` to `to`, released there.
  double DragTo(const GameObject& item, const Vector2& to) {
    Press(item);
    MoveTo(to);
    return Release();
  }

  static Vector3 LocalPosition(const Ref<GameObject>& object) { return object->transform().localPosition(); }
  static bool Shown(const GameObject& object) { return object.activeSelf(); }
  static bool Shown(const Ref<GameObject>& object) { return object->activeSelf(); }
  static bool BoolOn(const Ref<GameObject>& object, std::string_view name) {
    return object->GetComponent<Animator>()->GetBool(name);
  }
  StageMenu& Stage() { return *c->stageMenu->GetComponent<StageMenu>(); }

 private:
  GameObject& Make(std::string name, GameObject* parent = nullptr, bool active = true) {
    GameObject& object = world.Create(std::move(name), parent);
    if (!active) object.SetActive(false);
    return object;
  }
  GameObject& WithBools(std::string name, std::initializer_list<std::string_view> bools, bool active = true) {
    GameObject& object = Make(std::move(name), nullptr, active);
    auto& animator = object.AddComponent<Animator>();
    for (std::string_view b : bools)
      animator.AddParameter(std::string(b), engine::AnimatorParameterType::Bool);
    return object;
  }
  GameObject& WithSound(std::string name, bool active = true) {
    GameObject& object = Make(name, nullptr, active);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Create(name + "_clip", 0.5f);
    source.playOnAwake = false;
    return object;
  }

  static engine::Prefab CarePet() {
    return engine::Prefab{
        std::string(kCarePetBreed), []() -> GameObject& {
          const std::string breed(kCarePetBreed);
          GameObject& pet = GameObject::Create(breed);
          pet.tag = std::string(CollectibleTag);
          auto& animator = pet.AddComponent<Animator>();
          for (std::string_view suffix :
               {IdleStateSuffix, MoveStateSuffix, StateSuffixA, StateSuffixB, StateSuffixC, StateSuffixD,
                StateSuffixE, RouteAEndStateSuffix, RouteBEndStateSuffix, TaskDoneStateSuffix})
            animator.AddState(breed + std::string(suffix), kCarePetStateSeconds, true);
          animator.AddParameter(std::string(SpeedParam), engine::AnimatorParameterType::Float);
          for (int i = 0; i < 9; ++i)
            GameObject::Create("Part" + std::to_string(i)).transform().SetParent(&pet.transform(), false);
          GameObject& reactions = GameObject::Create("Reactions");
          reactions.transform().SetParent(&pet.transform(), false);
          GameObject::Create("Heart").transform().SetParent(&reactions.transform(), false);
          GameObject& icon = GameObject::Create("ReactionIcon");
          icon.transform().SetParent(&reactions.transform(), false);
          icon.SetActive(false);
          GameObject& foam = GameObject::Create("BathFoam");
          foam.transform().SetParent(&pet.transform(), false);
          foam.SetActive(false);
          pet.AddComponent<PetToggledBehaviour>();
          return pet;
        }};
  }

  void BuildCareObjects() {
    c->gameUi->SetActive(true);
    world.Create("EventSystem").AddComponent<engine::EventSystem>();
    c->petPrefabs = Array<engine::Prefab>(1);
    c->petPrefabs[0] = CarePet();

    BuildWorldItemObjects(*c);

    // Slot sets along x; care set A: 3 where item A goes, 4 where the pet stands (B: 2 and 3).
    for (int s = 0; s < kPetSlots; ++s) {
      const Vector3 at{static_cast<float>(s) * 6.0f, 0, 0};
      c->petSlots[s]->transform().set_position(at);
      c->slotObjectsA[s]->transform().set_position(at);
      c->slotObjectsA[s]->transform().GetChild(3).set_localPosition({-2.5f, 0, 2.5f});
      c->slotObjectsA[s]->transform().GetChild(4).set_localPosition({-2.5f, 0, 1.5f});
      c->slotObjectsB[s]->transform().set_position(at);
      c->slotObjectsB[s]->transform().GetChild(2).set_localPosition({2.5f, 0, 2.5f});
      c->slotObjectsB[s]->transform().GetChild(3).set_localPosition({2.5f, 0, 1.5f});
    }

    GameObject& hint = WithBools("HintPointer", {HintPointerBool}, false);
    Label("HintText", &hint);
    c->hintPointer = hint;
    c->taskStartSound = WithSound("TaskStartSound");
    // The task panel's parts, as the scene has them: 0 the free-play tools (the care items' bar
    // goes there), 1 the bath tools, 2 the hints, 3 the shop tools.
    GameObject& taskPanel = WithBools("TaskPanel", {});
    for (const char* part : {"FreePlayTools", "BathTools", "TaskHints", "ShopTools"}) Make(part, &taskPanel);
    c->taskPanel = taskPanel;
    GameObject& bathItems = WithBools("BathItemsPanel", {}, false);
    for (int i = 0; i < 6; ++i) Make("BathItemSlot" + std::to_string(i), &bathItems);
    Make("DragTaskMark", &bathItems, false);
    c->bathItemsPanel = bathItems;
    c->taskButtonsPanel = Make("TaskButtons");
    c->dragModeIndicator = Make("DragModeIndicator", nullptr, false);
    c->bathParticles = Make("BathParticles", nullptr, false);
    GameObject& progress = Make("BathProgress");
    progress.AddComponent<engine::Image>().set_fillAmount(0.0f);
    c->bathProgressFill = progress;
    c->bathingSpawnPoint = Make("BathSpawn");
    c->bathingSpawnPoint->transform().set_position({40, 0.5f, 0});
    // The interface switches the drag view restores.
    WithBools(std::string(SharedPanelName), {SharedPanelName});
    WithBools(std::string(TrainingModeKey), {TrainingModeKey});
    WithBools(std::string(BathingButtonName), {BathingModeKey});

    StageMenu& menu = *c->stageMenu->GetComponent<StageMenu>();
    GameObject& message = WithBools("StageMessage", {MessagePopupBool}, false);
    Label("StageMessageText", &message);
    menu.messagePopup = message;
    GameObject& stageHint = Make("StageHint");
    Make("StageHintMark", &stageHint, false);
    menu.hintObject = stageHint;
  }

  // The care items, the drag tool, the bath tools, the placed items' prefabs and the done marks.
  void BuildWorldItemObjects(WorldItemRefs& items) {
    items.careItemA = Make(std::string(CareItemAName));
    items.careItemB = Make(std::string(CareItemBName));
    items.careItemC = Make(std::string(CareItemCName));
    items.careItemD = Make(std::string(CareItemDName));
    items.dragTaskTool = WithSound(std::string(DragTaskToolName), false);
    items.bathToolA = Make(std::string(BathToolAName));
    items.bathToolB = Make(std::string(BathToolBName));
    items.bathToolC = Make(std::string(BathToolCName));
    items.bathToolD = Make(std::string(BathToolDName));
    const auto placed = [](std::string name) {
      return engine::Prefab{name, [name]() -> GameObject& { return GameObject::Create(name); }};
    };
    items.itemAPrefab = placed("PlacedFood");
    items.itemBPrefab = placed("PlacedWater");
    items.placedItemPrefab = placed("PlacedToy");
    items.itemADoneMarker = Make("ItemADone", nullptr, false);
    items.itemBDoneMarker = Make("ItemBDone", nullptr, false);
    items.routeADoneMarker = WithSound("RouteADone", false);
    items.routeBDoneMarker = WithSound("RouteBDone", false);
  }

  GameObject& Label(std::string name, GameObject* parent) {
    GameObject& object = Make(std::move(name), parent);
    object.AddComponent<engine::Text>();
    return object;
  }

  Vector2 pressedAt_{};
  int moves_ = 0;
};

}  // namespace game::testing
