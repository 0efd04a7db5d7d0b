#include "scenes/particles/particle_snapshots_scene.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/examples/demo_scene_scripts.h"
#include "platform/object/coroutine.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr float kStepInterval = 4.0f;  // seconds between two looks
constexpr float kLookTime = 0.6f;      // seconds a look runs before it is stored
constexpr float kNearby = 1000.0f;     // particles farther away are parked, waiting their turn

// One look of the swarm, stored as a snapshot under its name.
struct SwarmPreset {
  const char* name;
  Vector3 gravity;
  float speed;  // of the initial velocity, per axis
  float size;
};

constexpr SwarmPreset kPresets[] = {
    {"Drift", {0.0f, 0.0f, 0.0f}, 0.5f, 0.1f},
    {"Fountain", {0.0f, 4.0f, 0.0f}, 3.0f, 0.08f},
    {"Burst", {0.0f, 0.0f, 0.0f}, 6.0f, 0.15f},
};

// Stores the presets as the swarm's snapshots once it has booted, each after it ran a moment, then
// opens the scene's fades by name.
class SwarmSnapshots final : public engine::Script {
 public:
  ENGINE_COMPONENT(SwarmSnapshots)

  engine::Ref<ParticleEngineSystem> system;
  std::vector<engine::Ref<engine::GameObject>> fades;

  void Start() override { StartCoroutine(Store()); }

 private:
  engine::Coroutine Store() {
    while (system->isBooting) co_await engine::NextFrame{};
    for (const SwarmPreset& preset : kPresets) {
      system->gravity = preset.gravity;
      system->initialVelocityMin = Vector3(-1.0f, -1.0f, -1.0f) * preset.speed;
      system->initialVelocityMax = Vector3(1.0f, 1.0f, 1.0f) * preset.speed;
      system->sizeMin = system->sizeMax = preset.size;
      co_await engine::WaitForSeconds{kLookTime};  // the look develops before it is stored
      system->SaveSnapshot(preset.name);
      co_await engine::NextFrame{};  // the capture takes its frames
      co_await engine::NextFrame{};
    }
    for (const auto& fade : fades) fade->SendMessage(effects::FadeGraphicMethodName);
    // Then the swarm steps on by itself to the look after the one shown (the button may have
    // chosen it meanwhile), each blended in over the transition time; the report names the look
    // and, once the blend is done, how far the swarm spreads.
    for (;;) {
      co_await engine::WaitForSeconds{kStepInterval};
      const int look = (system->snapshotOnStart + 1) % static_cast<int>(std::size(kPresets));
      system->snapshotOnStart = look;
      system->LoadSnapshot(look);
      engine::Debug::Log(fmt::format("Snapshots: '{}' loaded, blending in over {:.1f} s",
                                     kPresets[static_cast<std::size_t>(look)].name,
                                     static_cast<double>(system->snapshotTransitionTime)));
      co_await engine::WaitForSeconds{system->snapshotTransitionTime + 0.5f};
      engine::Debug::Log(fmt::format("Snapshots: the swarm spreads {:.2f} around its centre", Spread()));
    }
  }

  // The mean distance of the shown particles from the swarm's place (its origin, as the swarm
  // simulates in its own space).
  [[nodiscard]] double Spread() const {
    const Vector3 centre =
        system->particleSystem->main.simulationSpace == engine::ParticleSimulationSpace::Local
            ? Vector3::zero
            : system->transform().position();
    double sum = 0;
    int shown = 0;
    for (const auto& p : system->particleSystem->records())
      if (p.startSize > 0 && Vector3::Distance(p.position, centre) < kNearby) {
        sum += static_cast<double>(Vector3::Distance(p.position, centre));
        ++shown;
      }
    return shown > 0 ? sum / shown : 0.0;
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
  swarm.snapshotTransition = true;  // a loaded look blends in
  swarm.snapshotTransitionTime = 1.0f;
  swarm.gameObject().AddComponent<effects::SnapshotListGui>();
  swarm.gameObject().AddComponent<effects::ParticleRotator>().speed = 30.0f;

  ParticleEngineSystem& sparks = System("Sparks", {}, 200, 0.5f);
  sparks.sourceMode = effects::ParticleSourceMode::Script;
  sparks.sizeMin = sparks.sizeMax = 0.05f;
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
