/*
 * Sets up a scene in which effect utility scripts run side by side on objects made here. Effects
 * and small moving pieces are handed over as prefabs, functions that build an object when asked,
 * while the cameras, floor, marker and banner exist from the start. Two spawners use one list of
 * pieces, and a report reads the browser and the pointer spawner. Order matters where a script is
 * given what an earlier line made.
 */
#include "scenes/particles/effect_utilities_scene.h"

#include <fmt/format.h>

#include <string>

#include "effects/examples/activation_scripts.h"
#include "effects/examples/effects_demo_browser.h"
#include "effects/examples/emitter_scripts.h"
#include "effects/examples/movers.h"
#include "effects/examples/orbit_cameras.h"
#include "effects/examples/script_names.h"
#include "effects/examples/spawners.h"
#include "platform/gui/gui_text.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/runtime/log.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines

class EffectUtilitiesReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(EffectUtilitiesReport)

  engine::Ref<effects::EffectsDemoBrowser> browser;
  engine::Ref<effects::CursorPrefabSpawner> spawner;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    // With no current effect the line says "nothing". The two references themselves are read
    // unchecked and must be set.
    engine::Debug::Log(fmt::format("Effect utilities: showing {}, prefab {} selected",
                                   browser->current ? browser->current->name : std::string("nothing"),
                                   spawner->selectedIndex));
  }

 private:
  // Starting at a full interval puts the first line one second after the start instead of in the
  // first frame.
  float next_ = kReportInterval;
};

// An effect: a particle system with its renderer, a legacy emitter that fades out, and a child.
engine::Prefab Effect(std::string name, const engine::Color& color, int materials) {
  // Name and colour are captured by value, since the function may run long after the arguments of
  // this call are gone.
  return {name, [name, color, materials]() -> GameObject& {
            GameObject& root = GameObject::Create(name);
            root.transform().set_position({0.0f, 1.0f, 0.0f});
            root.AddComponent<engine::ParticleSystem>();
            auto& renderer = root.AddComponent<engine::ParticleSystemRenderer>();
            // One slot per material, each filled by its own call: the fire effect, asked for with
            // 2, gets two red ones.
            engine::Array<engine::AssetRef<engine::Material>> list(materials);
            for (int i = 0; i < materials; ++i) list[i] = demo_scene::ColorMaterial(color);
            renderer.set_sharedMaterials(list);
            root.AddComponent<engine::ParticleEmitter>();
            root.AddComponent<effects::EmitterSizeScaler>().scale = 2.0f;
            auto& fade = root.AddComponent<effects::EmitterFadeControl>();
            fade.delay = 0.5f;
            fade.emitDuration = 1.0f;
            kit::Node("Glow", &root);
            return root;
          }};
}

// A small short-lived piece that moves by itself.
template <class Motion>
engine::Prefab Piece(std::string name, const engine::Color& color) {
  return {name, [name, color]() -> GameObject& {
            GameObject& piece = demo_scene::Ball(name, {}, 0.2f, color);
            piece.AddComponent<Motion>();
            // Each piece has its own end after 1.5 seconds, so what the spawners make does not
            // pile up.
            piece.AddComponent<effects::TimedDestroyer>().lifetime = 1.5f;
            return piece;
          }};
}

}  // namespace

void BuildEffectUtilitiesScene() {
  using namespace demo_scene;
  engine::Camera& camera = MainCamera({0.0f, 4.0f, -10.0f});
  // No reference to this node is kept here; its name is what ties it to the orbit script.
  Node(std::string(effects::OrbitTargetName));
  camera.gameObject().AddComponent<effects::MouseOrbitZoomScript>().heightOffset = 0.5f;
  GameObject& playerView = Node("PlayerView", nullptr, {0.0f, 0.0f, -10.0f});
  playerView.tag = std::string(effects::PlayerTag);
  // A disabled camera draws nothing, so the main camera's picture stays as it is.
  playerView.AddComponent<engine::Camera>().set_enabled(false);
  for (int side : {1, 2})
    Node(fmt::format("Corner{}", side)).AddComponent<effects::ScreenEdgePlacer>().side = side;

  GameObject& floor = Cube("Floor", {0.0f, -0.5f, 0.0f}, 1.0f, engine::Color::gray);
  floor.transform().set_localScale({20.0f, 1.0f, 20.0f});

  auto& browser = Node("EffectsBrowser").AddComponent<effects::EffectsDemoBrowser>();
  browser.effects = {Effect("FX_Sparks", engine::Color::yellow, 1), Effect("FX_Fire", engine::Color::red, 2),
                     Effect("FX_Mist", engine::Color::cyan, 1)};
  browser.nameFragment = "FX_";

  auto& spawner = Node("PointerSpawner").AddComponent<effects::CursorPrefabSpawner>();
  spawner.marker = Ball("Marker", {}, 0.1f, engine::Color::white);
  spawner.prefabs = {Piece<effects::ConstantTranslator>("Riser", engine::Color::green),
                     Piece<effects::FixedAxisRotator>("Spinner", engine::Color::blue),
                     Piece<effects::RandomDriftMover>("Drifter", engine::Color::magenta)};
  spawner.indexLabel = Node("PrefabIndex").AddComponent<engine::GUIText>();

  auto& rain = Node("RandomSpawner", nullptr, {0.0f, 3.0f, 4.0f}).AddComponent<effects::TimedRandomSpawner>();
  // Must follow the pointer spawner's setup: taken earlier, the list would still be empty.
  rain.prefabs = spawner.prefabs;
  rain.positionRange = {6.0f, 0.0f, 2.0f};
  rain.spawnCount = 5;
  rain.duration = 2.0f;

  Cube("Tumbler", {-4.0f, 1.0f, 3.0f}, 1.0f, engine::Color::cyan)
      .AddComponent<effects::RandomRotationRepeater>();
  Cube("Wheel", {4.0f, 1.0f, 3.0f}, 1.0f, engine::Color::blue).AddComponent<effects::FixedAxisRotator>();
  GameObject& banner = Node("Banner", nullptr, {0.0f, 3.0f, 0.0f});
  Node("BannerText", &banner);
  // Switched off after its text is attached, so the child stays hidden with it until the banner is
  // activated.
  banner.SetActive(false);
  // The timer is not on the banner itself because scripts on an inactive object get no updates.
  Node("BannerTimer").AddComponent<effects::DelayedActivator>().target = banner;
  GameObject& scripts = Node("Script");
  scripts.AddComponent<effects::EmptyScriptA>();
  scripts.AddComponent<effects::EmptyScriptB>();
  scripts.AddComponent<effects::EmptyScriptC>();
  scripts.AddComponent<effects::EmptyScriptD>();
  scripts.AddComponent<effects::EmptyScriptE>();

  auto& report = Node("EffectUtilitiesReport").AddComponent<EffectUtilitiesReport>();
  // Both are set before the report's first Update, which needs them.
  report.browser = browser;
  report.spawner = spawner;
}

}  // namespace scenes
