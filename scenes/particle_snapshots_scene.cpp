/*
 * Builds a particle swarm whose looks are stored as named snapshots while the scene runs, and a
 * second system fed by the swarm's dying particles. The builder leaves the swarm's gravity,
 * velocity range and size to the presets. A coroutine waits for the swarm to boot, writes each
 * preset into the live settings and saves it; after the last one it sends the fade message to the
 * two canvas images.
 */
#include "scenes/particle_snapshots_scene.h"

#include <string>

#include "effects/events/particle_event.h"
#include "effects/examples/demo_scene_scripts.h"
#include "effects/particle_engine_api.h"
#include "effects/particle_resources.h"
#include "platform/object/transform.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/demo_scene_kit.h"
#include "scenes/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

// One look of the swarm, stored as a snapshot under its name.
struct SwarmPreset {
  const char* name;
  Vector3 gravity;
  // Used as minus and plus on each axis: 0.5 gives a range from -0.5 to 0.5.
  float speed;  // of the initial velocity, per axis
  float size;
};

constexpr SwarmPreset kPresets[] = {
    {"Drift", {0.0f, 0.0f, 0.0f}, 0.5f, 0.1f},
    {"Fountain", {0.0f, 4.0f, 0.0f}, 3.0f, 0.08f},
    {"Burst", {0.0f, 0.0f, 0.0f}, 6.0f, 0.15f},
};

// Stores the presets as the swarm's snapshots once it has booted, each in a frame of its own, then
// opens the scene's fades by name.
class SwarmSnapshots final : public engine::Script {
 public:
  ENGINE_COMPONENT(SwarmSnapshots)

  engine::Ref<ParticleEngineSystem> system;
  std::vector<engine::Ref<engine::GameObject>> fades;

  // The coroutine reads system unchecked, so it must be set before this runs; the builder does so
  // right after adding the script.
  void Start() override { StartCoroutine(Store()); }

 private:
  engine::Coroutine Store() {
    while (system->isBooting) co_await engine::NextFrame{};
    for (const SwarmPreset& preset : kPresets) {
      // These are the swarm's live settings, so it takes on each look in turn and is left with the
      // last one, Burst, after the loop.
      system->gravity = preset.gravity;
      system->initialVelocityMin = Vector3(-1.0f, -1.0f, -1.0f) * preset.speed;
      system->initialVelocityMax = Vector3(1.0f, 1.0f, 1.0f) * preset.speed;
      system->sizeMin = system->sizeMax = preset.size;
      system->SaveSnapshot(preset.name);
      // Two frames pass before the next preset overwrites the settings; with three presets the
      // fades start six frames after the first save.
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
    }
    // The message goes out by method name, so the list can hold objects with different fade
    // scripts.
    for (const auto& fade : fades) fade->SendMessage(effects::FadeGraphicMethodName);
  }
};

ParticleEngineSystem& System(std::string name, const Vector3& position, int count, float lifetime) {
  auto& system = PrefabSystem(std::move(name), position, count, lifetime);
  system.useSizeOverLifetime = false;
  return system;
}

}  // namespace

void BuildParticleSnapshotsScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 1.0f, -12.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();

  ParticleEngineSystem& swarm = System("Swarm", {3.0f, 0.0f, 0.0f}, 400, 2.0f);
  swarm.sourceMode = effects::ParticleSourceMode::Transform;
  swarm.sourceTransform = &swarm.transform();
  swarm.lifetimeOrdering = effects::LifetimeOrdering::Random;
  swarm.applyInitialVelocity = true;
  swarm.gameObject().AddComponent<effects::SnapshotListGui>();
  swarm.gameObject().AddComponent<effects::ParticleRotator>().speed = 30.0f;

  ParticleEngineSystem& sparks = System("Sparks", {}, 200, 0.5f);
  // These particles come from the swarm's event below, not from a transform.
  sparks.sourceMode = effects::ParticleSourceMode::Script;
  sparks.sizeMin = sparks.sizeMax = 0.05f;
  // The swarm's 400 particles with lives of 2 seconds end at about 200 a second; at one spark
  // each, living 0.5 seconds, about 100 sparks are alive, within the 200 reserved.
  auto death = effects::ParticleEngineApi::CreateEvent(swarm);
  death->condition = effects::ParticleEventCondition::Death;
  death->action = effects::ParticleEventAction::EmitAndCall;
  death->targetSystem = &sparks;
  death->positionSource = 1;
  death->velocity = {0.0f, 1.0f, 0.0f};

  Ball("Globe", {0.0f, -2.5f, 0.0f}, 1.0f, engine::Color::blue).AddComponent<effects::AxisRotator>();
  Cube("Wobbler", {-4.0f, 0.0f, 2.0f}, 1.0f, engine::Color::magenta).AddComponent<effects::TimeRotator>();
  Node("DemoSettings").AddComponent<effects::ParticleDemoSettings>();

  GameObject& canvas = Node("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& banner = Node("Banner", &canvas);
  banner.AddComponent<engine::Image>();
  banner.AddComponent<effects::GraphicColorFade>();
  GameObject& hint = Node("Hint", &canvas);
  hint.AddComponent<engine::Image>();
  hint.AddComponent<effects::GraphicAlphaFade>();

  auto& store = swarm.gameObject().AddComponent<SwarmSnapshots>();
  store.system = &swarm;
  store.fades = {banner, hint};

  AddDemoSceneSwitcher("Particle snapshots", false);
}

}  // namespace scenes
