#include "scenes/particles/particle_fountain_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/gizmo/particle_event_gizmo.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/gizmos.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr float kNearby = 1000.0f;       // particles farther from the fountain wait out of view

// Reports what the fountain shows: the particles drawn near it (start size above 0; particles that
// wait for their turn are parked far away) and the top one; the sparks its dying particles threw,
// how many have died and where the last one died (the event gizmo's mark). A particle waiting for
// its first birth does not die: the first deaths come one lifetime after the first births.
class FountainReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(FountainReport)

  engine::Ref<engine::ParticleSystem> shown;
  engine::Ref<engine::ParticleSystem> sparks;
  engine::Ref<effects::ParticleEventGizmo> gizmo;
  std::shared_ptr<std::atomic<int>> deaths = std::make_shared<std::atomic<int>>(0);

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0 || !shown) return;
    next_ += kReportInterval;
    const engine::Vector3 origin = shown->transform().position();
    int drawn = 0;
    float top = 0;
    for (const auto& p : shown->records())
      if (p.startSize > 0 && Vector3::Distance(p.position, origin) < kNearby) {
        ++drawn;
        top = std::max(top, p.position.y);
      }
    int sparked = 0;
    if (sparks)
      for (const auto& p : sparks->records()) sparked += p.startSize > 0 && p.position.y < kNearby ? 1 : 0;
    engine::Vector3 mark;
    if (gizmo) {
      engine::Gizmos::Clear();
      gizmo->OnDrawGizmos();  // waits for the fountain's pass, which counts the deaths too
      mark = engine::Gizmos::recorded().back().center;
    }
    const int died = deaths->load();
    const std::string death = died == 0 ? std::string("no death yet")
                                        : fmt::format("{} deaths, the last at ({:.1f}, {:.1f}, {:.1f})", died,
                                                      mark.x, mark.y, mark.z);
    engine::Debug::Log(
        fmt::format("Fountain: {} of {} particles in the air, the highest at {:.1f}; {} sparks, {}", drawn,
                    shown->particleCount(), top, sparked, death));
  }

 private:
  float next_ = kReportInterval;
};

}  // namespace

void BuildParticleFountainScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 4.0f, -14.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();

  GameObject& fountain = engine::Resources::Load(effects::SystemPrefabName).build();
  fountain.name = "Fountain";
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
  system.lifetimeColor->SetKeys({{engine::Color(0.6f, 0.8f, 1.0f), 0.0f}, {engine::Color::white, 1.0f}},
                                {{1.0f, 0.0f}, {0.0f, 1.0f}});

  // The particles bounce on the ground, swirl and redden around a vortex above the fountain, and
  // each one that dies throws a spark into a second system.
  system.collisionEnabled = true;
  system.bounciness = 0.4f;
  system.bounceRandomMin = {-0.3f, 0.0f, -0.3f};
  system.bounceRandomMax = {0.3f, 0.0f, 0.3f};
  effects::ParticleEngineApi::AddCollisionPlane(system, Node("Ground").transform());
  GameObject& vortex = Node("Vortex");
  vortex.transform().set_position({0.0f, 5.0f, 0.0f});
  effects::ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::Vortex, -1, vortex.transform(),
                                                system, 2.5f, 3.0f);
  auto redden = effects::ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::SingleEffect, -1,
                                                              vortex.transform(), system, 2.5f, 1.0f);
  redden->mainEffect.kind = effects::ManipulatorEffectKind::Color;
  redden->mainEffect.transition = effects::EffectTransition::Lerp;
  redden->mainEffect.color = engine::Color(1.0f, 0.3f, 0.2f);

  GameObject& sparkObject = engine::Resources::Load(effects::SystemPrefabName).build();
  sparkObject.name = "Sparks";
  sparkObject.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  auto& sparks = *sparkObject.GetComponent<effects::ParticleEngineSystem>();
  sparks.sourceMode = effects::ParticleSourceMode::Script;
  sparks.particleCount = 300;
  sparks.lifetime = 0.6f;
  sparks.gravity = {0.0f, 4.0f, 0.0f};
  sparks.useSizeOverLifetime = false;
  sparks.sizeMin = sparks.sizeMax = 0.05f;
  auto death = effects::ParticleEngineApi::CreateEvent(system);
  death->condition = effects::ParticleEventCondition::Death;
  death->action = effects::ParticleEventAction::EmitAndCall;
  death->targetSystem = &sparks;
  death->positionSource = 1;
  death->velocity = {0.0f, 2.0f, 0.0f};
  death->color = engine::Color32(255, 200, 60, 255);

  auto& report = Node("FountainReport").AddComponent<FountainReport>();
  death->add_Handler([count = report.deaths](const effects::EventParticle&) { ++*count; });
  report.shown = fountain.GetComponent<engine::ParticleSystem>();
  report.sparks = sparkObject.GetComponent<engine::ParticleSystem>();
  auto& gizmo = fountain.AddComponent<effects::ParticleEventGizmo>();
  gizmo.particleSystem = &system;
  report.gizmo = &gizmo;
  AddDemoSceneSwitcher("Particle fountain", true);
}

}  // namespace scenes
