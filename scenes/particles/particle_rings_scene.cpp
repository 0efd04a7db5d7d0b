#include "scenes/particles/particle_rings_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/examples/coroutine_emitters.h"
#include "effects/examples/demo_scene_scripts.h"
#include "effects/examples/ray_scripts.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

// A system from the engine's prefab at `position`.
ParticleEngineSystem& System(std::string name, const Vector3& position, int count, float lifetime) {
  auto& system = PrefabSystem(std::move(name), position, count, lifetime);
  system.sizeMin = 0.05f;
  system.sizeMax = 0.1f;
  system.useSizeOverLifetime = false;
  return system;
}

// Emitted from the system's own place, flying out a little.
void EmitFromItself(ParticleEngineSystem& system, float speed) {
  system.sourceMode = effects::ParticleSourceMode::Transform;
  system.sourceTransform = &system.transform();
  system.applyInitialVelocity = true;
  system.initialVelocityMin = {-speed, -speed, -speed};
  system.initialVelocityMax = {speed, speed, speed};
}

// A short burst of sparks, for the pool placed by clicks.
engine::Prefab BurstPrefab() {
  return {"Burst", []() -> engine::GameObject& {
            ParticleEngineSystem& burst = System("Burst", {}, 60, 1.0f);
            EmitFromItself(burst, 2.0f);
            return burst.gameObject();
          }};
}

constexpr float kReportInterval = 1.0f;  // seconds between two looks; a line only when it changed
constexpr int kTargetLayer = 12;         // the layer of the only system the global markers hold
constexpr float kNearby = 1000.0f;       // particles farther away are parked, waiting their turn
constexpr float kBoxHalf = 0.75f;        // half the swirl box's side
constexpr float kHeld = 0.25f;           // a bead this near a marker is held there (it still drifts a step)

bool Shown(const engine::ParticleSystem::Particle& p, const Vector3& origin) {
  return p.startSize > 0 && Vector3::Distance(p.position, origin) < kNearby;
}

// Reports what the rings scene does, one line whenever it changes: where the last click placed a
// burst, how many swirl particles are shown (its first ones fade out and in) and how many the box
// holds (young ones only), and how many beads the global markers hold.
class RingsReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(RingsReport)

  engine::Ref<effects::SystemPrefabSwitcher> pool;
  engine::Ref<ParticleEngineSystem> swirl;
  engine::Ref<ParticleEngineSystem> beads;
  engine::Ref<engine::Transform> box;
  std::vector<engine::Ref<engine::Transform>> markers;
  engine::Ref<engine::Transform> catcher;

  // The markers' global manipulator, once the scene's manager runs.
  void Start() override {
    auto targets = effects::ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::SingleEffect,
                                                                 1 << kTargetLayer, *catcher, 1.5f, 1.0f);
    targets->mainEffect.kind = effects::ManipulatorEffectKind::TransformTargets;
    targets->mainEffect.transition = effects::EffectTransition::Set;
    for (const auto& marker : markers) {
      effects::TransformSnapshot snapshot;
      snapshot.SetTransform(marker);
      targets->mainEffect.targets.push_back(snapshot);
    }
  }

  void Update() override {
    ReportBurst();
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    int shown = 0, boxed = 0;
    const Vector3 origin = swirl->transform().position();
    for (const auto& p : swirl->particleSystem->records()) {
      if (!Shown(p, origin)) continue;
      ++shown;
      const Vector3 d = p.position - box->position();
      boxed += std::abs(d.x) <= kBoxHalf && std::abs(d.y) <= kBoxHalf && std::abs(d.z) <= kBoxHalf ? 1 : 0;
    }
    int held = 0;
    for (const auto& p : beads->particleSystem->records())
      for (const auto& marker : markers) held += Vector3::Distance(p.position, marker->position()) < kHeld;
    const std::string line = fmt::format(
        "Rings: swirl {} of {} shown ({} fading, {}), {} in the box; {} of {} beads held at {} markers",
        shown, swirl->particleCount, swirl->hiddenCount, faded_ ? "hidden" : "back", boxed, held,
        beads->particleCount, markers.size());
    if (line != last_) engine::Debug::Log(line);
    last_ = line;
    // Every four seconds the first particles of the swirl fade out, then back in.
    if (++looks_ % 4 == 0) {
      faded_ = !faded_;
      swirl->hiddenCount = faded_ ? kFaded : 0;
    }
  }

  static constexpr int kFaded = 100;

 private:
  void ReportBurst() {
    if (!pool || pool->nextIndex == placed_) return;
    placed_ = pool->nextIndex;
    const int count = static_cast<int>(pool->systems.size());
    const ParticleEngineSystem& burst =
        *pool->systems[static_cast<std::size_t>((placed_ + count - 1) % count)];
    const Vector3 at = burst.transform().position();
    engine::Debug::Log(fmt::format("Rings: a burst placed at ({:.1f}, {:.1f}, {:.1f})",
                                   static_cast<double>(at.x), static_cast<double>(at.y),
                                   static_cast<double>(at.z)));
  }

  float next_ = kReportInterval;
  int looks_ = 0;
  int placed_ = 0;
  bool faded_ = false;
  std::string last_;
};

}  // namespace

void BuildParticleRingsScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 1.0f, -12.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();
  Cube("Wall", {0.0f, 1.0f, 8.0f}, 1.0f, engine::Color::gray)
      .transform()
      .set_localScale({24.0f, 12.0f, 1.0f});

  ParticleEngineSystem& rings = System("Rings", {-4.0f, 2.5f, 0.0f}, 30, 1.5f);
  auto& spawner = rings.gameObject().AddComponent<effects::CoroutineSpawner>();
  spawner.speed = 3.0f;
  spawner.rings = 8;
  spawner.ringDelay = 0.5f;
  spawner.color = engine::Color::cyan;

  ParticleEngineSystem& swirl = System("Swirl", {4.0f, 2.5f, 0.0f}, 300, 2.0f);
  EmitFromItself(swirl, 0.5f);
  swirl.lifetimeOrdering = effects::LifetimeOrdering::Shuffled;
  swirl.turbulenceKind = 1;  // simplex
  swirl.turbulenceScale = 0.5f;
  swirl.fadeTime = 0.5f;
  swirl.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;  // the report hides the first particles now and then: they fade
  // A box beside the swirl holds its young particles still (their first second only).
  GameObject& box = Node("SwirlBox", nullptr, {5.0f, 2.5f, 0.0f});
  auto hold = effects::ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::SingleEffect, -1,
                                                            box.transform(), swirl, 1.5f, 1.0f);
  hold->shape = effects::ManipulatorShape::Box;
  hold->lifetimeFilter = true;
  hold->lifetimeMin = 0.0f;
  hold->lifetimeMax = 1.0f;
  hold->mainEffect.kind = effects::ManipulatorEffectKind::Velocity;
  hold->mainEffect.vector = Vector3::zero;
  auto& cycle = swirl.gameObject().AddComponent<effects::TimedCoroutineEmitter>();
  cycle.startDelay = 1.0f;
  cycle.targetStrength = 3.0f;
  cycle.restTime = 1.0f;
  cycle.loop = true;

  ParticleEngineSystem& beam = System("Beam", {0.0f, -1.0f, 0.0f}, 200, 1.0f);
  beam.sourceMode = effects::ParticleSourceMode::Transform;
  beam.sourceTransform = &beam.transform();
  beam.gameObject().AddComponent<effects::RaycastEmitter>().particleCount = 200;
  beam.gameObject().AddComponent<effects::ParticleRotator>();

  auto& pool = Node("BurstPool").AddComponent<effects::SystemPrefabSwitcher>();
  pool.prefab = BurstPrefab();

  // Beads drift up from below; a global manipulator on their layer alone hands each bead that
  // comes near one of three markers in turn and holds it there. Their records take the positions
  // before each pass, so the markers show at once.
  ParticleEngineSystem& beads = System("Beads", {0.0f, -4.0f, 0.0f}, 90, 3.0f);
  EmitFromItself(beads, 0.3f);
  beads.gameObject().layer = kTargetLayer;
  beads.gravity = {0.0f, -1.0f, 0.0f};
  beads.copyPositionsBeforeCalculation = true;
  beads.GetComponent<engine::ParticleSystem>()->main.simulationSpace = engine::ParticleSimulationSpace::World;
  auto& report = Node("RingsReport").AddComponent<RingsReport>();
  report.catcher = &Node("Catcher", nullptr, {0.0f, -2.0f, 0.0f}).transform();
  for (int k = 0; k < 3; ++k)
    report.markers.emplace_back(
        &Node("Marker" + std::to_string(k), nullptr, {-1.0f + static_cast<float>(k), -1.0f, 0.0f})
             .transform());
  report.pool = &pool;
  report.swirl = &swirl;
  report.beads = &beads;
  report.box = &box.transform();

  AddDemoSceneSwitcher("Particle rings", false);
}

}  // namespace scenes
