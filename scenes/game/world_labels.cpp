// Game scene: what a player calls the pets and the places the care items and bath tools go, for
// the headless screen and the program's touchable listing. A pet is named while its slot is
// unlocked. Each drop place is named, with the item dragged onto it, only while that drop acts
// as the drag and drop handlers see it: care items A and B onto their spots and D onto the slot's
// three spots in the focused pet's free play, C onto the pet (which starts the drag task), the
// drag-task tool over the pet while that task runs, and in the bath the one tool whose turn it
// is over the bath pet, until the bath is done (the handlers' own rules, game/controller/drop_rules.h).
// A pet's area takes a tap only while a tap picks it.
//
// Last, the presses that act only in some states are offered only there, with what the screen
// shows of them: the spot buttons (a spot names the pet that stands on it), the stage buttons,
// and the training's command buttons, each of which says while its command is held.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/drop_rules.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_menu.h"
#include "game/stage/stage_names.h"
#include "platform/display/world_label.h"
#include "platform/input/screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/runtime/kept.h"
#include "platform/ui/text.h"
#include "scenes/game/parameter_kept.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"
#include "tasks/common/task_names.h"

namespace scenes::game_scene {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using Controller = game::MainGameController;

namespace {

// The slot set children where care item D is put down (SlotMarkerName3 to 5), as a player calls
// them.
constexpr std::array<std::pair<int, std::string_view>, 3> kItemDSpots = {{{3, "A"}, {4, "B"}, {5, "C"}}};

// What a slot's pet keys held when its name and label were made: the store's keys version and
// each key's write count. The save is written every frame (the play time) and its pet keys
// seldom, so while these hold, every read of the keys gives what it gave.
struct PetKeysRead {
  std::uint64_t keys = 0;
  std::array<std::uint64_t, 3> writes{};
  friend bool operator==(const PetKeysRead&, const PetKeysRead&) = default;
};

// A pet's name ("" while the slot is locked) and label ("pet NAME").
struct PetNames {
  std::string petName;
  std::string label;
  // A key holds another type than it is read as, so each read warns: the keys are read again at
  // every ask, as often as the warning is due.
  bool warns = false;
};

// The save's keys of a slot's pet that the labels read every frame, and the names last made from
// them.
struct PetKeys {
  explicit PetKeys(int slot)
      : unlocked(game::PetKey(game::PetFlagKeyPrefix, slot)),
        created(game::PetKey(game::CollectibleFoundKeyPrefix, slot)),
        name(game::PetKey(game::PetNameKeyPrefix, slot)) {}

  engine::PrefsKeyReader unlocked;
  engine::PrefsKeyReader created;
  engine::PrefsKeyReader name;
  PetKeysRead read;  // what `names` was made from
  engine::Kept<PetNames, PetKeysRead> names;
};

PetKeys& KeysOf(int slot) {
  static std::vector<PetKeys> keys = [] {
    std::vector<PetKeys> all;
    for (int s = 0; s < game::kPetSlots; ++s) all.emplace_back(s);
    return all;
  }();
  return keys.at(static_cast<std::size_t>(slot));
}

// The slot's keys read as the pet's name needs them: whether it is unlocked, and its stored name
// while it is.
std::pair<bool, std::string_view> ReadKeys(PetKeys& keys, const engine::PrefsStore& save) {
  // A slot that holds a pet is unlocked, whatever its own flag holds (the controller reads it so).
  const bool unlocked = keys.unlocked.GetInt(save) == 1 || keys.created.GetInt(save) == 1;
  return {unlocked, unlocked ? keys.name.GetStringView(save) : std::string_view()};
}

// The slot's names, made again only when one of its keys was written or the store's keys changed.
const PetNames& ReadPet(int slot) {
  PetKeys& keys = KeysOf(slot);
  const engine::PrefsStore& save = PlayerPrefs::Store();
  keys.read = {save.keysVersion(),
               {keys.unlocked.writes(save), keys.created.writes(save), keys.name.writes(save)}};
  bool made = false;
  const PetNames& names = keys.names.Get(keys.read, [&] {
    made = true;
    const auto [unlocked, name] = ReadKeys(keys, save);
    PetNames out;
    out.petName = !unlocked      ? std::string()
                  : name.empty() ? "in slot " + std::to_string(slot)
                                 : std::string(name);
    out.label = out.petName.empty() ? std::string() : "pet " + out.petName;
    out.warns = !keys.unlocked.ReadsAs(save, engine::PrefsType::Int) ||
                !keys.created.ReadsAs(save, engine::PrefsType::Int) ||
                !keys.name.ReadsAs(save, engine::PrefsType::String);
    return out;
  });
  if (names.warns && !made) static_cast<void>(ReadKeys(keys, save));
  return names;
}

// A spot takes its item while the handlers would place it there.
bool SpotInUse(const Controller& c, int slot, std::string_view placedKeyPrefix) {
  return game::CareItemsOffered(slot) && game::CareItemPlaceable(c, placedKeyPrefix, slot);
}

void LabelSpot(Controller& c, GameObject& set, int slot, std::string_view spotPrefix,
               std::string_view placedKeyPrefix, const Ref<GameObject>& item, std::string_view itemName) {
  const Ref<engine::Transform> spot = set.transform().Find(game::PetKey(spotPrefix, slot));
  if (!spot) return;
  auto& label = spot->gameObject().AddComponent<engine::WorldLabel>();
  label.dragFrom = item;
  label.textFor = [controller = Ref<Controller>(c), slot, placedKeyPrefix, itemName = std::string(itemName)] {
    return controller && SpotInUse(*controller, slot, placedKeyPrefix) ? itemName + " to its spot"
                                                                       : std::string();
  };
}

// Care item D's three spots beside the focused pet (a spot is hidden while a placed toy is on it).
void LabelItemDSpots(const Controller& c, int slot) {
  for (const auto& [child, name] : kItemDSpots) {
    auto& label =
        c.petSlots[slot]->transform().GetChild(child).gameObject().AddComponent<engine::WorldLabel>();
    label.dragFrom = c.careItemD;
    label.textFor = [slot, text = "care item D to spot " + std::string(name)] {
      return game::CareItemsOffered(slot) ? text : std::string();
    };
  }
}

std::string BathToolLabel(const Controller& c, const Ref<GameObject>& tool) {
  if (!tool) return {};
  return std::string("bath tool ") +
         (tool == c.bathToolA   ? "A"
          : tool == c.bathToolB ? "B"
          : tool == c.bathToolC ? "C"
                                : "D") +
         " over the bath pet";
}

// The bath pet takes bath tools B and D (every pet made from a breed carries the label; it names
// something only on the bath pet).
void LabelBathPets(Controller& c) {
  const Ref<Controller> controller(c);
  const auto tool = [controller](const Ref<GameObject>& self) {
    return controller && self && controller->taskObject == self && game::Bathing(*controller)
               ? game::BathToolOverThePet(*controller)
               : Ref<GameObject>();
  };
  for (engine::Prefab& prefab : c.petPrefabs) {
    prefab.build = [build = std::move(prefab.build), controller, tool]() -> GameObject& {
      GameObject& pet = build();
      auto& label = pet.AddComponent<engine::WorldLabel>();
      const Ref<GameObject> self(pet);
      label.textFor = [controller, self, tool] {
        return controller ? BathToolLabel(*controller, tool(self)) : std::string();
      };
      label.dragFromFor = [self, tool] { return tool(self); };
      return pet;
    };
  }
}

// A pet's pick area, which the task tick reads as the pet, takes care item C (which starts the
// drag task), then the drag-task tool while that task runs.
Ref<GameObject> DraggedOntoPet(const Controller& c, int slot) {
  if (game::DragTaskStartable(slot)) return c.careItemC;
  return game::FocusedInFreePlay(slot) && game::DragTaskRunning() ? c.dragTaskTool : Ref<GameObject>();
}

void LabelPetDrops(Controller& c, GameObject& area, int slot) {
  auto& label = area.AddComponent<engine::WorldLabel>();
  const Ref<Controller> controller(c);
  label.textFor = [controller, slot]() -> std::string {
    if (!controller) return {};
    const Ref<GameObject> item = DraggedOntoPet(*controller, slot);
    if (!item) return {};
    return item == controller->careItemC ? "care item C onto the pet" : "drag-task tool over the pet";
  };
  label.dragFromFor = [controller, slot] {
    return controller ? DraggedOntoPet(*controller, slot) : Ref<GameObject>();
  };
}

// The zone round the bath pet's body (tools A and C count over it).
void LabelBathZone(Controller& c) {
  const Ref<GameObject> zones = GameObject::Find("BathZones");
  const Ref<engine::Transform> zone =
      zones ? zones->transform().Find(game::BathZoneTagA) : Ref<engine::Transform>();
  if (!zone) return;
  auto& label = zone->gameObject().AddComponent<engine::WorldLabel>();
  const Ref<Controller> controller(c);
  label.textFor = [controller] {
    return controller && game::Bathing(*controller)
               ? BathToolLabel(*controller, game::BathToolOverTheZone(*controller))
               : std::string();
  };
  label.dragFromFor = [controller] {
    return controller && game::Bathing(*controller) ? game::BathToolOverTheZone(*controller)
                                                    : Ref<GameObject>();
  };
}

// --- presses that act only in some states, and what the screen shows of them

// A pet is picked by a tap on its area while the scene controller picks: in free play, with no
// area focused, once the tutorial has begun. Otherwise the area is only watched.
void LabelPetPick(GameObject& area, int slot) {
  auto& label = area.AddComponent<engine::WorldLabel>();
  label.textFor = [slot] { return ReadPet(slot).label; };
  label.touchFor = [] {
    const bool picks = !game::GameFlags::busy && game::InFreePlay() &&
                       game::StoredTutorialStep() != game::TutorialStep::NotBegun;
    return picks ? engine::WorldLabel::Touch::Tap : engine::WorldLabel::Touch::None;
  };
}

// A pet's animator, as game::PetAnimator finds it, kept for a caller that asks every frame. The
// search's result stays while no component, parent or activity changed anywhere (it skips
// inactive objects), so long as it sits on the pet itself: one found below it is searched again
// at each ask, since no version follows the order of children, which decides that search.
class PetAnimatorKept {
 public:
  const engine::Animator& Of(const Ref<GameObject>& pet) {
    const Found& found = kept_.Get(
        Search{pet.handle(), engine::detail::HierarchyVersion(), engine::detail::ActivityVersion()}, [&] {
          engine::Animator& animator = game::PetAnimator(pet);
          return Found{Ref<engine::Animator>(animator), &animator.gameObject() == pet.Get()};
        });
    return found.onPet ? *found.animator : game::PetAnimator(pet);
  }

 private:
  struct Search {
    engine::detail::Handle pet;
    std::uint64_t hierarchy = 0;
    std::uint64_t activity = 0;
    friend bool operator==(const Search&, const Search&) = default;
  };
  struct Found {
    Ref<engine::Animator> animator;
    bool onPet = false;
  };
  engine::Kept<Found, Search> kept_;
};

// The slot set children a pet is placed on (SpotButton3 to 5), and how near a pet stands on one
// (the walk report's distance).
constexpr int kPetSpots[] = {3, 4, 5};
constexpr float kOnSpotDistance = 0.5f;

// The slot's pet stands (a walking pet is on its way: a placement would not hold it), and stands
// on the spot.
bool Stands(const engine::Animator& animator, ParameterKept& speed) { return speed.Float(animator) <= 0.0f; }
bool Near(const engine::Vector3& pet, const engine::Vector3& spot) {
  return engine::Vector3::Distance(pet, spot) <= kOnSpotDistance;
}
bool PetOnSpot(const Controller& c, int slot, int spot, PetAnimatorKept& animator, ParameterKept& speed) {
  const Ref<GameObject>& pet = c.pets[slot];
  return pet && Stands(animator.Of(pet), speed) &&
         Near(pet->transform().position(), c.petSlots[slot]->transform().GetChild(spot).position());
}

ParameterKept SpeedKept() { return {game::SpeedParam, engine::AnimatorParameterType::Float}; }

// Each spot names the slot's pet while it stands there: a placement shows where the pet went.
// Asked every frame for each spot that shows, so each label keeps the pet's animator it found, and
// the speed's place among its parameters, and its text with the pet's keys it was made from.
void LabelPetOnSpots(Controller& c, int slot) {
  const Ref<Controller> controller(c);
  for (int spot : kPetSpots) {
    auto& label =
        c.petSlots[slot]->transform().GetChild(spot).gameObject().AddComponent<engine::WorldLabel>();
    label.touch = engine::WorldLabel::Touch::None;
    label.textFor = [controller, slot, spot, animator = PetAnimatorKept(), speed = SpeedKept(),
                     text = engine::Kept<std::string, PetKeysRead>()]() mutable {
      if (!controller || !PetOnSpot(*controller, slot, spot, animator, speed)) return std::string();
      const PetNames& names = ReadPet(slot);
      if (names.petName.empty()) return std::string();
      // The text is made from a second read of the keys: their warnings, when due, come twice.
      if (names.warns) static_cast<void>(ReadPet(slot));
      return text.Get(KeysOf(slot).read,
                      [&] { return "pet " + names.petName + " on spot " + std::to_string(spot); });
    };
  }
}

// What decides whether the main camera shows a point: which camera it is, the bits of its world
// position and rotation (not its placement stamp: the camera's pan sets its position every frame,
// which moves the stamp on even where it stays), its custom aspect and matrices' stamp, its
// projection fields and rectangle, the size it draws at (its target texture's, else the
// screen's), the screen's size, the point.
struct SightKey {
  int camera = 0;  // instance id: never reused
  std::uint64_t customs = 0;
  engine::Bits<7> placement;
  engine::Bits<14> fields;
  engine::Bits<3> point;
  friend bool operator==(const SightKey&, const SightKey&) = default;
};

// Whether the main camera shows the point. Asked every frame by each spot button, while the
// camera and the spots seldom move: the answer is kept while the key holds.
bool InSight(const engine::Vector3& at, engine::Kept<bool, SightKey>& kept) {
  const Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Camera& view = *camera;
  const engine::RenderTexture* target = view.targetTexture.Get();
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const SightKey key{
      view.GetInstanceID(), view.customsStamp(),
      engine::BitsOf(view.transform().position(), view.transform().rotation()),
      engine::BitsOf(view.fieldOfView, view.orthographic, view.orthographicSize, view.nearClipPlane,
                     view.farClipPlane, view.rect, target != nullptr, target ? target->width() : 0,
                     target ? target->height() : 0, width, height),
      engine::BitsOf(at)};
  return kept.Get(key, [&] {
    const engine::Vector3 s = view.WorldToScreenPoint(at);
    return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x < static_cast<float>(width) &&
           s.y < static_cast<float>(height);
  });
}

// A spot button puts the selected pet on its spot; it is offered while that shows: no task under
// way (the pet is left behind by the bath, the course and the tracking camera), the selected
// slot's pet standing, the spot in sight, and the pet not on that spot already. Asked every
// frame, so each button keeps the pet's animator it found, the speed's place among its parameters
// and whether the spot is in sight.
struct SpotButtonKept {
  PetAnimatorKept animator;
  ParameterKept speed = SpeedKept();
  engine::Kept<bool, SightKey> sight;
};

bool SpotButtonActs(const Controller& c, int spot, SpotButtonKept& kept) {
  if (game::TaskUnderWay(c)) return false;
  const int slot = game::SelectedPet();
  if (slot < 0 || slot >= game::kPetSlots) return false;
  const Ref<GameObject>& pet = c.pets[slot];
  if (!pet || !Stands(kept.animator.Of(pet), kept.speed)) return false;
  const GameObject& set = *c.petSlots[slot];
  if (!set.activeInHierarchy()) return false;
  const engine::Vector3 at = set.transform().GetChild(spot).position();
  // Both are plain reads; the distance costs less than the projection.
  return !Near(pet->transform().position(), at) && InSight(at, kept.sight);
}

void OfferSpotButtons(Controller& c) {
  const Ref<engine::Transform> buttons = c.gameUi->transform().Find("SpotButtons");
  if (!buttons) return;
  const Ref<Controller> controller(c);
  for (int spot : kPetSpots) {
    const Ref<engine::Transform> button = buttons->Find("SpotButton" + std::to_string(spot));
    if (!button) continue;
    OfferWhile(button->gameObject(), [controller, spot, kept = SpotButtonKept()]() mutable {
      const Controller* asked = controller.Get();
      return asked && SpotButtonActs(*asked, spot, kept);
    });
  }
}

// A stage button, while the stage buttons are shown, switches to its stage when that is open and
// not current, and offers a locked stage's unlock when that is not open already.
void OfferStageButtons(const Controller& c) {
  const Ref<game::StageMenu> menu =
      c.stageMenu ? c.stageMenu->GetComponent<game::StageMenu>() : Ref<game::StageMenu>();
  if (!menu) return;
  for (int i = 0; i < menu->stageButtons.Length(); ++i) {
    GameObject& button = *menu->stageButtons[i];
    const int stage = i + 1;
    OfferWhile(button, [menu, stage, shown = Ref<engine::Animator>(button.GetComponent<engine::Animator>())] {
      if (!menu || !shown || !shown->GetBool(game::StageButtonsBool)) return false;
      const int unlocked = game::StoredInt(game::PetKey(game::StageUnlockedKeyPrefix, stage));
      const bool opensUnlock = stage > 1 && unlocked == 0 && !menu->unlockPanel->activeSelf();
      const bool switches =
          !menu->stageObjectsA[stage - 1]->activeInHierarchy() && (stage == 1 || unlocked == 1);
      return opensUnlock || switches;
    });
  }
}

// A command press holds until the runner takes a hurdle; its button says so meanwhile.
class CommandHold final : public engine::Script {
 public:
  ENGINE_COMPONENT(CommandHold)

  const bool* held = nullptr;
  Ref<engine::Text> mark;

  void LateUpdate() override {
    if (held && mark) mark->text = *held ? std::string(kHeldText) : std::string();
  }

 private:
  static constexpr std::string_view kHeldText = "held";
};

void ShowCommandHolds(const Controller& c) {
  const Ref<engine::Transform> extras = c.gameUi->transform().Find(game::TrainingExtraObjectName);
  const Ref<engine::Transform> commands = extras ? extras->Find("CommandButtons") : Ref<engine::Transform>();
  if (!commands) return;
  const std::array<std::pair<std::string_view, const bool*>, 3> holds = {{
      {"JumpCommand", &Controller::uiRequestA},
      {"WalkCommand", &Controller::uiRequestC},
      {"TrotCommand", &Controller::uiRequestB},
  }};
  for (const auto& [name, flag] : holds) {
    const Ref<engine::Transform> button = commands->Find(name);
    if (!button) continue;
    GameObject& object = Node(std::string(name) + "Hold", &button->gameObject());
    engine::Text& mark = AddText(object);
    mark.raycastTarget = false;  // a caption: taps go to the button
    auto& hold = object.AddComponent<CommandHold>();
    hold.held = flag;
    hold.mark = mark;
  }
}

}  // namespace

void LabelWorldObjects(Controller& c) {
  const Ref<GameObject> picks = GameObject::Find("PickAreas");
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    const Ref<engine::Transform> area =
        picks ? picks->transform().Find(game::PetKey(tasks::PetObjectNamePrefix, slot))
              : Ref<engine::Transform>();
    if (area) {
      LabelPetPick(area->gameObject(), slot);
      LabelPetDrops(c, area->gameObject(), slot);
    }
    LabelPetOnSpots(c, slot);
    LabelSpot(c, *c.slotObjectsA[slot], slot, game::CareItemAName, game::CareItemAName, c.careItemA,
              "care item A");
    LabelSpot(c, *c.slotObjectsB[slot], slot, game::CareItemBName, game::CareItemBKeyPrefix, c.careItemB,
              "care item B");
    LabelItemDSpots(c, slot);
  }
  LabelBathPets(c);
  LabelBathZone(c);
  OfferSpotButtons(c);
  OfferStageButtons(c);
  ShowCommandHolds(c);
}

}  // namespace scenes::game_scene
