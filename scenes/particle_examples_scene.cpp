/*
 * Builds a scene with three particle systems driven in different ways: by drag and click scripts,
 * by a timer with three emission points, and from a moving transform. The builder registers the
 * particle resources before it creates the systems, then links the scripts to systems, camera and
 * lamp by reference. From then on the scripts run by themselves, and a report script reads the
 * systems' counters without changing them.
 */
#include "scenes/particle_examples_scene.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "effects/examples/emitter_examples.h"
#include "effects/examples/switch_examples.h"
#include "effects/particle_engine_api.h"
#include "effects/particle_resources.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/enum_names.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/demo_scene_kit.h"
#include "scenes/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines

// Logs each listed system's particle count and source mode once a second.
class ParticleExamplesReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleExamplesReport)

  std::vector<engine::Ref<ParticleEngineSystem>> systems;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    // Adding the interval keeps the overshoot, so the pace doesn't drift. After a long frame the
    // report catches up one line per frame: 3.5 seconds take next_ from 1 to -2.5, and three
    // frames in a row log before it is above 0 again.
    next_ += kReportInterval;
    // Any source mode other than Script is printed as "transform".
    std::string line = "Particle examples:";
    for (const auto& system : systems)
      line +=
          fmt::format(" {} {} particles ({}, {} emitted);", system->gameObject().name, system->particleCount,
                      system->sourceMode == effects::ParticleSourceMode::Script ? "script" : "transform",
                      system->scriptEmitIndex);
    engine::Debug::Log(line);
  }

 private:
  float next_ = kReportInterval;
};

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
  sparks.gameObject().AddComponent<effects::ParticleClickTrigger>().velocity = {0.0f, 2.0f, -1.0f};

  ParticleEngineSystem& volleys = System("Volleys", {}, 300, 1.5f);
  // If each of the three points sends three particles every 0.25 seconds, that makes 36 a second
  // and about 54 alive at a lifetime of 1.5 seconds, well within the system's 300.
  auto& timed = Node("VolleyTimer").AddComponent<effects::ParticleTimedEmitter>();
  timed.system = volleys;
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
  // The beacon emits from its own transform, so the source moves along with the object.
  beacon.sourceTransform = &beacon.transform();
  beacon.layerOffset = {0.02f, 0.0f, 0.0f};
  beacon.gameObject().AddComponent<effects::SineMover>();
  auto& culler = beacon.gameObject().AddComponent<effects::SystemViewCuller>();
  culler.viewer = &camera.transform();
  auto& near = Node("BeaconProximity").AddComponent<effects::ProximityToggle>();
  near.system = beacon;
  near.target = &camera.transform();
  // The camera starts about 10.3 units from the beacon (the root of 2.5 squared plus 10 squared),
  // so the scene opens inside this range.
  near.range = 20.0f;
  GameObject& lamp = Ball("Lamp", {3.5f, 2.5f, 0.0f}, 0.5f, engine::Color::yellow);
  // The switch has an object of its own: a script on the lamp would get no updates once the lamp
  // is inactive.
  Node("LampSwitch").AddComponent<effects::ClickActiveToggle>().target = lamp;
  Node("Empty").AddComponent<effects::EmptyParticleDemoScript>();

  Node("ParticleExamplesReport").AddComponent<ParticleExamplesReport>().systems = {sparks, volleys, beacon};
  AddDemoSceneSwitcher("Particle examples", false);
}

}  // namespace scenes
