/*
 * Builds one particle system from the engine's prefab, turns it into a fountain that emits from
 * its own transform, and adds a script that logs its state. The prefab carries two components that
 * work together: the settings go mostly to ParticleEngineSystem, while the report reads the
 * resulting records from ParticleSystem.
 */
#include "scenes/particle_fountain_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "effects/particle_engine_api.h"
#include "effects/particle_resources.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/demo_scene_kit.h"

namespace scenes {
namespace {

using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr float kNearby = 1000.0f;       // particles farther from the fountain wait out of view

// Reports what the fountain shows: the particles drawn near it (start size above 0; particles that
// wait for their turn are parked far away) and the top one.
class FountainReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(FountainReport)

  engine::Ref<engine::ParticleSystem> shown;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    // Nothing is read or logged while no system is set.
    if (next_ > 0 || !shown) return;
    next_ += kReportInterval;
    const engine::Vector3 origin = shown->transform().position();
    int drawn = 0;
    // The height is a world y and starts from 0: with no particle drawn, or none above y 0, the
    // line gives 0.0.
    float top = 0;
    for (const auto& p : shown->records())
      if (p.startSize > 0 && Vector3::Distance(p.position, origin) < kNearby) {
        ++drawn;
        top = std::max(top, p.position.y);
      }
    engine::Debug::Log(fmt::format("Fountain: {} of {} particles in the air, the highest at {:.1f}", drawn,
                                   shown->particleCount(), top));
  }

 private:
  float next_ = kReportInterval;
};

}  // namespace

void BuildParticleFountainScene() {
  using namespace demo_scene;
  // Registration comes before the load below, which asks for the prefab by name.
  effects::RegisterParticleResources();
  MainCamera({0.0f, 4.0f, -14.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();

  GameObject& fountain = engine::Resources::Load(effects::SystemPrefabName).build();
  fountain.name = "Fountain";
  // World space makes the records' positions world positions, which the report needs to measure
  // them against the transform's world position.
  fountain.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  auto& system = *fountain.GetComponent<effects::ParticleEngineSystem>();
  system.sourceMode = effects::ParticleSourceMode::Transform;
  system.sourceTransform = &fountain.transform();
  system.particleCount = 600;
  system.lifetime = 2.0f;
  system.lifetimeOrdering = effects::LifetimeOrdering::Random;
  system.gravity = {0.0f, 9.81f, 0.0f};
  system.applyInitialVelocity = true;
  system.initialVelocityMin = {-1.0f, 8.0f, -1.0f};
  system.initialVelocityMax = {1.0f, 10.0f, 1.0f};
  system.sizeMin = 0.1f;
  system.sizeMax = 0.2f;
  system.useSizeOverLifetime = false;
  // Over a lifetime the colour goes from pale blue to white while the alpha falls from 1 to 0, so
  // a particle has faded out by the time it ends.
  system.lifetimeColor->SetKeys({{engine::Color(0.6f, 0.8f, 1.0f), 0.0f}, {engine::Color::white, 1.0f}},
                                {{1.0f, 0.0f}, {0.0f, 1.0f}});

  Node("FountainReport").AddComponent<FountainReport>().shown =
      fountain.GetComponent<engine::ParticleSystem>();
}

}  // namespace scenes
