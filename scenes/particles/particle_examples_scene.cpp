/*
 * Builds a scene of five particle systems, each driven by small example scripts, and logs what
 * they do. The builder makes a system, attaches or points scripts at it, then hands it to one of
 * three report scripts that poll it from their own nodes. The rain's collision handler also feeds
 * its report through a shared counter. Resources are registered before the first system is made,
 * and the switcher comes last.
 */
#include "scenes/particles/particle_examples_scene.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/examples/emitter_examples.h"
#include "effects/examples/movers.h"
#include "effects/examples/switch_examples.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/runtime/enum_names.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr float kNearby = 1000.0f;       // particles farther away are parked

// Logs each listed system's particle count and source mode once a second.
class ParticleExamplesReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleExamplesReport)

  std::vector<engine::Ref<ParticleEngineSystem>> systems;

  // Counts down by frame time and adds the interval back instead of resetting to it, so the
  // overshoot is kept: 0.01 left minus a 0.03 s frame gives -0.02, and the next wait is 0.98 s.
  // After one very long frame, reports follow on successive frames until the countdown is positive
  // again.
  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    std::string line = "Particle examples:";
    // Any source mode other than Script is printed as "transform".
    for (const auto& system : systems)
      line +=
          fmt::format(" {} {} particles ({}, {} emitted);", system->gameObject().name, system->particleCount,
                      system->sourceMode == effects::ParticleSourceMode::Script ? "script" : "transform",
                      system->scriptEmitIndex);
    engine::Debug::Log(line);
  }

 private:
  // Starts at a full interval, so the first line comes after a second and not in the first frame.
  float next_ = kReportInterval;
};

// Reports the rain, one line whenever it changes: switched on or off as the walker comes near and
// goes by, and the drops that bounced off the flat shelf (a 2-D collider).
class RainReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(RainReport)

  engine::Ref<ParticleEngineSystem> rain;
  engine::Ref<engine::Transform> walker;
  // Shared with the collision handler, which keeps its own pointer, so the counter lives as long
  // as either of them. Being atomic, it can be raised on one thread while Update reads it on
  // another.
  std::shared_ptr<std::atomic<int>> bounces = std::make_shared<std::atomic<int>>(0);

  // The switch is checked ahead of the timer's early return, so it is logged in the frame it is
  // noticed, with the walker's position then; only the bounce total waits for the interval.
  void Update() override {
    const bool on = rain->gameObject().activeSelf();
    if (on != on_) {
      on_ = on;
      engine::Debug::Log(fmt::format("Particle examples: the walker at x = {:.1f}, the rain {}",
                                     static_cast<double>(walker->position().x), on ? "falls" : "stops"));
    }
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    // Read once, so that the comparison, the logged number and the remembered one agree even if a
    // drop bounces in between.
    const int bounced = bounces->load();
    if (bounced != reported_)
      engine::Debug::Log(fmt::format("Particle examples: {} drops bounced off the 2-D shelf", bounced));
    reported_ = bounced;
  }

 private:
  float next_ = kReportInterval;
  // Starts as falling, so rain found switched off at the first look is logged as a stop.
  bool on_ = true;
  int reported_ = 0;
};

// Reports the confetti a click throws up: how many are in the air, once a second when it changed.
class ConfettiReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(ConfettiReport)

  engine::Ref<ParticleEngineSystem> confetti;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    // Only particles with a size and within kNearby of the emitter count; the parked ones fail the
    // distance test.
    const Vector3 origin = confetti->transform().position();
    int flying = 0;
    for (const auto& p : confetti->particleSystem->records())
      flying += p.startSize > 0 && Vector3::Distance(p.position, origin) < kNearby ? 1 : 0;
    // Silent until the first click, as both numbers are 0. A count that goes 12, 12, 0, 0 gives
    // two lines: 12 in the air, then the landing.
    if (flying != reported_)
      engine::Debug::Log(flying == 0 ? std::string("Particle examples: the confetti has come down")
                                     : fmt::format("Particle examples: {} confetti in the air", flying));
    reported_ = flying;
  }

 private:
  float next_ = kReportInterval;
  int reported_ = 0;
};

// Gives the scene's systems one small particle size; callers set whatever else differs from the
// prefab.
ParticleEngineSystem& System(std::string name, const Vector3& position, int count, float lifetime) {
  auto& system = PrefabSystem(std::move(name), position, count, lifetime);
  system.sizeMin = 0.05f;
  system.sizeMax = 0.1f;
  return system;
}

}  // namespace

void BuildParticleExamplesScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  engine::Camera& camera = MainCamera({0.0f, 0.0f, -10.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();
  Cube("Wall", {0.0f, 0.0f, 2.0f}, 1.0f).transform().set_localScale({8.0f, 6.0f, 1.0f});

  ParticleEngineSystem& sparks = System("Sparks", {}, 2000, 1.0f);
  sparks.gameObject().AddComponent<effects::DragEmitter>();
  // Up and toward the camera, which stands at z = -10, so the sparks leave the wall's face.
  sparks.gameObject().AddComponent<effects::ParticleClickTrigger>().velocity = {0.0f, 2.0f, -1.0f};

  ParticleEngineSystem& volleys = System("Volleys", {}, 300, 1.5f);
  auto& timed = Node("VolleyTimer").AddComponent<effects::ParticleTimedEmitter>();
  timed.system = volleys;
  // Even with 3 particles from each of the three points, a volley is 9; six volleys fit in a 1.5 s
  // life, so about 54 are alive at once, well within the 300.
  timed.count = 3;
  timed.interval = 0.25f;
  // Game time runs on across scene loads: the first volley comes one interval after the scene
  // opens, once the systems have booted, and not in its first frame.
  timed.lastEmitTime = engine::Time::time();
  timed.velocityMin = {-0.5f, 1.0f, -0.5f};
  timed.velocityMax = {0.5f, 2.0f, 0.5f};
  for (float x : {-3.0f, 0.0f, 3.0f})
    timed.emitters.push_back(&Node("VolleyPoint", nullptr, {x, -2.5f, 0.0f}).transform());
  Node("VolleySwitch").AddComponent<effects::ParticleEmitToggle>().system = volleys;

  ParticleEngineSystem& beacon = System("Beacon", {0.0f, 2.5f, 0.0f}, 100, 2.0f);
  beacon.sourceMode = effects::ParticleSourceMode::Transform;
  beacon.sourceTransform = &beacon.transform();
  beacon.layerOffset = {0.02f, 0.0f, 0.0f};
  beacon.gameObject().AddComponent<effects::SineMover>();
  auto& culler = beacon.gameObject().AddComponent<effects::SystemViewCuller>();
  culler.viewer = &camera.transform();
  auto& near = Node("BeaconProximity").AddComponent<effects::ProximityToggle>();
  near.system = beacon;
  near.target = &camera.transform();
  // The camera is about 10 units from the beacon, so it starts within this range.
  near.range = 20.0f;
  GameObject& lamp = Ball("Lamp", {3.5f, 2.5f, 0.0f}, 0.5f, engine::Color::yellow);
  Node("LampSwitch").AddComponent<effects::ClickActiveToggle>().target = lamp;
  Node("Empty").AddComponent<effects::EmptyParticleDemoScript>();

  // Rain over a flat shelf: it falls only while the walker is near (a proximity activator on its
  // own node switches the rain's object), and its drops bounce off the shelf's 2-D collider.
  ParticleEngineSystem& rain = System("Rain", {-2.0f, 3.0f, 0.0f}, 200, 1.5f);
  rain.GetComponent<engine::ParticleSystem>()->main.simulationSpace = engine::ParticleSimulationSpace::World;
  rain.sourceMode = effects::ParticleSourceMode::Transform;
  rain.sourceTransform = &rain.transform();
  // Drops start between x = -3.5 and -0.5, the same span as the shelf, which is 3 wide and centred
  // on -2.
  rain.applySourceScatter = true;
  rain.sourceScatterMin = {-1.5f, 0.0f, 0.0f};
  rain.sourceScatterMax = {1.5f, 0.0f, 0.0f};
  // A positive y pulls down here. From rest at y = 3, a drop reaches the shelf's top at 0.6 in
  // about 0.7 s, inside its 1.5 s life.
  rain.gravity = {0.0f, 9.81f, 0.0f};
  rain.collisionEnabled = true;
  rain.collisionType = 1;  // 2-D colliders
  // All bits set, so no layer is masked out.
  rain.collisionMask = -1;
  rain.collisionRadius = 0.1f;
  rain.bounciness = 0.5f;
  // On its own node, so it keeps running while the rain's object is switched off. It is made
  // before the event because the handler needs its counter.
  auto& rainReport = Node("RainReport").AddComponent<RainReport>();
  auto bounce = effects::ParticleEngineApi::CreateEvent(rain);
  bounce->condition = effects::ParticleEventCondition::Collision;
  bounce->action = effects::ParticleEventAction::CallHandlers;
  bounce->collisionThreshold = 0.0f;
  // Captures a copy of the shared pointer, not a reference to the report.
  bounce->add_Handler([count = rainReport.bounces](const effects::EventParticle&) { ++*count; });
  GameObject& shelf = Node("Shelf", nullptr, {-2.0f, 0.5f, 0.0f});
  shelf.transform().set_localScale({3.0f, 0.2f, 1.0f});
  shelf.AddComponent<engine::BoxCollider2D>();
  // Starts 7 units left of the rain, beyond the activator's range of 4, and moves right toward it.
  GameObject& walker = Node("Walker", nullptr, {-9.0f, 0.0f, 0.0f});
  walker.AddComponent<effects::ConstantTranslator>().velocity = {1.5f, 0.0f, 0.0f};
  auto& activator = Node("RainActivator").AddComponent<effects::ProximityActivator>();
  activator.system = rain;
  activator.target = &walker.transform();
  activator.range = 4.0f;
  rainReport.rain = rain;
  rainReport.walker = &walker.transform();

  // Every click throws a burst of confetti up from a fixed point, whatever the click hit.
  ParticleEngineSystem& confetti = System("Confetti", {3.0f, -1.0f, -1.0f}, 120, 1.5f);
  // The burst point below is a world position, and the report measures distances from that same
  // point, so the particles are kept in world space too.
  confetti.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  confetti.gravity = {0.0f, 9.81f, 0.0f};
  auto& burst = confetti.gameObject().AddComponent<effects::ParticleBurstOnClick>();
  // Ten clicks within one lifetime use up the 120 particles.
  burst.count = 12;
  burst.position = confetti.transform().position();
  burst.velocityMin = {-1.5f, 3.0f, -1.5f};
  // The fastest piece, at 5 up, climbs about 1.3 units and is back at its starting height after
  // about 1 s, before its life ends.
  burst.velocityMax = {1.5f, 5.0f, 1.5f};
  burst.color = engine::Color::magenta;
  Node("ConfettiReport").AddComponent<ConfettiReport>().confetti = confetti;

  // The rain and the confetti are left out, as each has its own report.
  Node("ParticleExamplesReport").AddComponent<ParticleExamplesReport>().systems = {sparks, volleys, beacon};
  AddDemoSceneSwitcher("Particle examples", false);
}

}  // namespace scenes
