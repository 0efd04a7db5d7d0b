// The showcase scene. Each model carries its animator (one state per mode transition and caption,
// named after the model), its switcher, a body whose material cycles and a face whose blend
// shapes blink; an ambience source wanders in volume. Each mode button's click steps its caption
// first, so a second press shows the caption it fades to.

#include "scenes/tasks/showcase_scene.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/audio/audio_listener.h"
#include "platform/display/world_label.h"
#include "platform/math/color.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "scenes/game/scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "tasks/cameras/orbit_camera_linecast.h"
#include "tasks/presentation/animation_switcher.h"
#include "tasks/presentation/blend_shape_blinker.h"
#include "tasks/presentation/caption_cycler.h"
#include "tasks/presentation/material_cycler.h"
#include "tasks/presentation/model_showcase.h"
#include "tasks/presentation/presentation_names.h"
#include "tasks/presentation/random_volume_wander.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using game_scene::AddButton;
using game_scene::AddSound;
using kit::AddText;
using kit::Node;

// Models stand in a row along x by index: 0, 4 and 8 for the three names.
constexpr float kModelSpacing = 4.0f;
// Length of a state's clip; the idle state alone takes the shorter one below.
constexpr float kClipSeconds = 1.0f;
constexpr float kIdleClipSeconds = 0.5f;
// Used twice, for the camera's starting offset behind its rig and for the orbit's distance, so the
// two agree from the start.
constexpr float kCameraDistance = 6.0f;
constexpr float kCameraHeight = 0.5f;

// Every state a switcher may fade to: the transition suffixes and the captions.
constexpr std::array kStateSuffixes{tasks::IdleStateSuffix,  tasks::MoveStateSuffix,  tasks::StateSuffixA,
                                    tasks::StateSuffixB,     tasks::SwitchSuffixTo1,  tasks::SwitchSuffixTo3,
                                    tasks::SwitchSuffixTo5,  tasks::SwitchSuffix1To0, tasks::SwitchSuffix1To2,
                                    tasks::SwitchSuffix1To3, tasks::SwitchSuffix1To5, tasks::SwitchSuffix2To1,
                                    tasks::SwitchSuffix2To3, tasks::SwitchSuffix2To5, tasks::SwitchSuffix3To0,
                                    tasks::SwitchSuffix3To1, tasks::SwitchSuffix3To2, tasks::SwitchSuffix3To5,
                                    game::StateSuffixC,      game::StateSuffixD,      game::StateSuffixE};

// One mode button. Its name serves as both the object's name and the label's first text; handler
// is a method name looked up as a string, so a misspelling still compiles.
struct ModeButton {
  std::string_view name;
  std::string_view handler;  // of ModelShowcase
  std::vector<std::string> captions;
};

// Builds a fresh list on each call, which lets the caller move the captions out of it. A caption
// is a state suffix and has to appear in kStateSuffixes too, because BuildModel makes animator
// states from that list alone. Mode 5 has a single caption, so its label has nothing to alternate
// with.
std::vector<ModeButton> ModeButtons() {
  return {
      {tasks::SwitcherButtonName0,
       "ShowMode0",
       {std::string(tasks::IdleStateSuffix), std::string(game::StateSuffixD)}},
      {tasks::SwitcherButtonName1,
       "ShowMode1",
       {std::string(tasks::SwitchSuffixTo1), std::string(game::StateSuffixE)}},
      {tasks::SwitcherButtonName2,
       "ShowMode2",
       {std::string(tasks::StateSuffixA), std::string(tasks::StateSuffixB)}},
      {tasks::SwitcherButtonName3,
       "ShowMode3",
       {std::string(tasks::SwitchSuffixTo3), std::string(game::StateSuffixC)}},
      {tasks::SwitcherButtonName5, "ShowMode5", {std::string(tasks::SwitchSuffixTo5)}},
  };
}

// Makes a new material on every call, so models do not share coats and recolouring one leaves the
// others as they were.
engine::AssetRef<engine::Material> Coat(std::string name, const engine::Color& color) {
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Standard"));
  material->name = std::move(name);
  material->set_color(color);
  return material;
}

// Builds one model with its Body and Face children. The name is both the object's name and the
// prefix of its animator states, so renaming the object alone would leave the two out of step.
GameObject& BuildModel(std::string_view name, int index) {
  GameObject& model = Node(std::string(name), nullptr, {static_cast<float>(index) * kModelSpacing, 0, 0});
  model.AddComponent<engine::WorldLabel>().text = fmt::format("dog {}", name);
  auto& animator = model.AddComponent<engine::Animator>();
  for (const std::string_view suffix : kStateSuffixes)
    animator.AddState(fmt::format("{}{}", name, suffix),
                      suffix == tasks::IdleStateSuffix ? kIdleClipSeconds : kClipSeconds, true);
  // The animator gets its states and this float parameter before the switcher that works with it
  // is added.
  animator.AddParameter(std::string(tasks::SpeedParam), engine::AnimatorParameterType::Float);
  model.AddComponent<tasks::AnimationSwitcher>();

  // The cycler sits on the same object as the renderer whose material it changes.
  GameObject& body = Node("Body", &model);
  body.AddComponent<engine::MeshRenderer>();
  body.AddComponent<tasks::MaterialCycler>().materials = {Coat("Tan", {0.82f, 0.6f, 0.35f}),
                                                          Coat("White", engine::Color::white),
                                                          Coat("Black", engine::Color::black)};

  GameObject& face = Node("Face", &model, {0, 0.6f, 0.4f});
  // A mesh of its own for each model, holding only blend shape names. The order they are added in
  // fixes their indices: Blink is 0, Smile 1, EarsUp 2 and Tongue 3. ShowcaseReporter turns the
  // blinker's index back into one of these names.
  auto mesh = engine::AssetRef<engine::Mesh>::Make();
  for (const char* shape : {"Blink", "Smile", "EarsUp", "Tongue"}) mesh->AddBlendShape(shape);
  face.AddComponent<engine::SkinnedMeshRenderer>().sharedMesh = mesh;
  face.AddComponent<tasks::BlendShapeBlinker>();
  return model;
}

// Wires the buttons to the showcase by method name. The mode buttons sit between the next-model
// button and the speed, material and shape buttons, and they alone make two calls per click.
void BuildButtons(GameObject& canvas, tasks::ModelShowcase& showcase) {
  GameObject& bar = Node("ButtonBar", &canvas);
  AddButton(Node(std::string(NextModelButtonName), &bar), showcase, "NextModel");
  for (ModeButton& mode : ModeButtons()) {
    GameObject& button = Node(std::string(mode.name), &bar);
    GameObject& label = Node("Label", &button);
    AddText(label, mode.name);
    auto& captions = label.AddComponent<tasks::CaptionCycler>();
    // Moving is fine here: the list is a temporary that lives until the loop ends, and the
    // captions are not read again.
    for (std::string& caption : mode.captions) captions.captions.Add(std::move(caption));
    engine::Button& click = AddButton(button, captions, "Next");
    // Added after the caption's own call, which AddButton has already put on the same click;
    // swapping the two would swap the order in which they run.
    click.onClick.AddPersistentCall(engine::Ref<engine::Component>(showcase), std::string(mode.handler));
  }
  AddButton(Node(std::string(SpeedButtonName), &bar), showcase, "CycleSpeed");
  AddButton(Node(std::string(MaterialButtonName), &bar), showcase, "NextMaterial");
  AddButton(Node(std::string(ShapeButtonName), &bar), showcase, "NextShape");
}

// Reports what the buttons change that shows only in the model's motion: the speed level the
// speed button steps, and the face's blend shape the shape button brings up; one line a change,
// read every frame after the handlers ran.
class ShowcaseReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(ShowcaseReporter)

  engine::Ref<tasks::ModelShowcase> showcase;

  // Compares the shown model with what was stored last frame and logs only differences within the
  // same model. Going from Corgi at level 0 to Corgi at level 1 logs "Corgi: speed level 1"; going
  // from Corgi at level 1 to Beagle at level 0 logs nothing and just stores Beagle's values. The
  // first frame is silent too, since the stored name is still empty.
  void LateUpdate() override {
    const tasks::AnimationSwitcher& switcher = *showcase->switcher;
    const std::string& model = switcher.gameObject().name;
    // The blinker is on the Face child, not on the model itself, hence the search through
    // children. The result is dereferenced unchecked, so a model shown here must have one.
    const tasks::BlendShapeBlinker& face =
        *switcher.gameObject().GetComponentInChildren<tasks::BlendShapeBlinker>();
    // Without a mesh the shape counts as an empty name, which avoids asking a null mesh for it.
    const std::string shape = face.mesh ? face.mesh->GetBlendShapeName(face.shapeIndex) : std::string();
    if (model == model_ && switcher.speedLevel != speedLevel_)
      engine::Debug::Log(fmt::format("{}: speed level {}", model, switcher.speedLevel));
    if (model == model_ && shape != shape_)
      engine::Debug::Log(fmt::format("{}: face shape {}", model, shape));
    // Stored whether or not anything was logged, so a change is reported once and a switch of
    // model sets a new baseline.
    model_ = model;
    speedLevel_ = switcher.speedLevel;
    shape_ = shape;
  }

 private:
  std::string model_;
  int speedLevel_ = 0;
  std::string shape_;
};

}  // namespace

// Assembles the scene in dependency order: the models go into the showcase before the orbit camera
// takes the first as its target, and the showcase exists before the buttons and the reporter refer
// to it.
void BuildShowcaseScene() {
  auto& showcase = Node("Showcase").AddComponent<tasks::ModelShowcase>();
  // Starts with the first model's name, matching the first entry added to the list below.
  AddText(Node("ModelLabel", &showcase.gameObject()), ShowcaseModelNames[0]);
  for (int i = 0; i < static_cast<int>(std::size(ShowcaseModelNames)); ++i)
    showcase.models.Add(BuildModel(ShowcaseModelNames[i], i));

  GameObject& rig = Node(std::string(tasks::ShowcaseCameraObjectName));
  GameObject& camera = Node("ShowcaseCamera", &rig, {0, 1, -kCameraDistance});
  camera.tag = std::string(engine::kMainCameraTag);
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<engine::AudioListener>();
  auto& orbit = camera.AddComponent<tasks::OrbitCameraLinecast>();
  // Reads entry 0, so the loop above must have added at least one model.
  orbit.target = showcase.models[0]->transform();
  orbit.distance = kCameraDistance;
  orbit.heightOffset = kCameraHeight;

  GameObject& ambience = Node("Ambience");
  auto& sound = AddSound(ambience, "showcase_ambience", 30.0f);
  // Looping and starting on awake keep the ambience sounding without anything here having to play
  // it, which gives the volume wander something to act on.
  sound.loop = true;
  sound.playOnAwake = true;
  ambience.AddComponent<tasks::RandomVolumeWander>();

  GameObject& canvas = Node("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildButtons(canvas, showcase);
  // The reference has to be set before the first LateUpdate, which dereferences it without a
  // check.
  Node("ShowcaseReport").AddComponent<ShowcaseReporter>().showcase = showcase;
}

}  // namespace scenes
