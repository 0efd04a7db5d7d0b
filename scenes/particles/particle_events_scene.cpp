#include "scenes/particles/particle_events_scene.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/examples/event_examples.h"
#include "effects/examples/manipulator_examples.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineApi;
using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr float kNearby = 1000.0f;       // particles farther away are parked, waiting their turn

// Logs the spinner's spin and switch, the column's particles in view, and the magnet's strength;
// the probe's logger, which names the particles inside it in every frame it runs, runs only in the
// frame after each report line, so that it writes once a second too.
class ParticleEventsReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleEventsReport)

  engine::Ref<effects::EventMaterialSwapper> spinner;
  engine::Ref<engine::ParticleSystem> column;
  std::shared_ptr<effects::ParticleManipulator> magnet;
  engine::Ref<effects::ManipulatorContentsLogger> probeLogger;

  void Update() override {
    ReportChanges();
    next_ -= engine::Time::deltaTime();
    const bool report = next_ <= 0;
    probeLogger->set_enabled(report);
    if (!report) return;
    next_ += kReportInterval;
    int shown = 0;
    for (const auto& p : column->records())
      shown += p.startSize > 0 && Vector3::Distance(p.position, column->transform().position()) < kNearby;
    engine::Debug::Log(
        fmt::format("Particle events: the spinner turns at {:.1f} degrees/s ({}); {} of {} column particles "
                    "shown; magnet strength {:.2f}",
                    static_cast<double>(spinner->spin.load()), spinner->listening ? "listening" : "idle",
                    shown, column->particleCount(), static_cast<double>(magnet->strength)));
  }

 private:
  // A line at once when a click switches the spinner, and when the held button makes the magnet
  // pull or it lets go.
  void ReportChanges() {
    if (spinner->listening != listening_) {
      listening_ = spinner->listening;
      engine::Debug::Log(fmt::format("Particle events: a click switched the spinner {}",
                                     listening_ ? "on: the stream spins it" : "off: it slows down"));
    }
    const bool pulling = magnet->strength >= kPulling;
    if (pulling != pulling_) {
      pulling_ = pulling;
      engine::Debug::Log(pulling_ ? "Particle events: the magnet pulls the column toward it"
                                  : "Particle events: the magnet lets the column go");
    }
  }

  static constexpr float kPulling = 1.0f;  // the magnet strength from which the pull shows
  float next_ = kReportInterval;
  bool listening_ = true;
  bool pulling_ = false;
};

// A Transform-mode system at `position` whose particles fly off with the velocity range.
ParticleEngineSystem& Emitter(std::string name, const Vector3& position, int count, float lifetime,
                              const Vector3& velocityMin, const Vector3& velocityMax) {
  auto& system = PrefabSystem(std::move(name), position, count, lifetime);
  system.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  system.sourceMode = effects::ParticleSourceMode::Transform;
  system.sourceTransform = &system.transform();
  system.lifetimeOrdering = effects::LifetimeOrdering::Random;
  system.gravity = Vector3::zero;
  system.applyInitialVelocity = true;
  system.initialVelocityMin = velocityMin;
  system.initialVelocityMax = velocityMax;
  system.sizeMin = 0.05f;
  system.sizeMax = 0.15f;
  system.useSizeOverLifetime = false;
  return system;
}

std::shared_ptr<effects::ParticleEvent> HandlerEvent(ParticleEngineSystem& system,
                                                     effects::ParticleEventCondition condition) {
  auto event = ParticleEngineApi::CreateEvent(system);
  event->condition = condition;
  event->action = effects::ParticleEventAction::CallHandlers;
  return event;
}

}  // namespace

void BuildParticleEventsScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 0.0f, -12.0f});
  Node("ParticleManager").AddComponent<ParticleEngineApi>();

  // The stream hits the spinner; each hit on its collider spins it.
  ParticleEngineSystem& stream =
      Emitter("Stream", {-6.0f, 0.0f, 0.0f}, 300, 2.0f, {6.0f, -0.6f, -0.3f}, {8.0f, 0.6f, 0.3f});
  stream.collisionEnabled = true;
  stream.collisionMask = -1;
  stream.collisionRadius = 0.2f;
  stream.bounciness = 0.3f;
  HandlerEvent(stream, effects::ParticleEventCondition::Collision);
  GameObject& spinnerObject = Cube("Spinner", {0.0f, 0.0f, 0.0f}, 1.5f);
  auto& spinner = spinnerObject.AddComponent<effects::EventMaterialSwapper>();
  spinner.system = stream;

  // The column rises past the sink, which removes what comes near it at each timer tick; held,
  // the mouse button strengthens the magnet above, which pulls the column toward it.
  ParticleEngineSystem& column =
      Emitter("Column", {4.0f, -3.0f, 0.0f}, 150, 3.0f, {-0.3f, 1.5f, -0.3f}, {0.3f, 2.5f, 0.3f});
  HandlerEvent(column, effects::ParticleEventCondition::Time)->interval = 0.2f;
  auto& sink = Node("Sink", nullptr, {4.0f, -0.5f, 0.0f}).AddComponent<effects::ParticleEventListener>();
  sink.radius = 0.6f;
  sink.system = column;
  GameObject& magnetObject = Node("Magnet", nullptr, {1.5f, 2.5f, 0.0f});
  auto magnet = ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::Attraction, -1,
                                                     magnetObject.transform(), column, 4.0f, 0.0f);
  column.gameObject().AddComponent<effects::ManipulatorStrengthRamp>();
  // The probe, low in the column, changes nothing; the logger names the particles inside it once
  // a second, when the report lets it run.
  GameObject& probeObject = Node("Probe", nullptr, {4.0f, -2.0f, 0.0f});
  ParticleEngineApi::CreateManipulator(effects::ManipulatorKind::None, -1, probeObject.transform(), column,
                                       0.15f, 0.0f);
  auto& logger = probeObject.AddComponent<effects::ManipulatorContentsLogger>();
  logger.system = column;
  logger.useLocalManipulator = true;
  logger.manipulatorIndex = 1;
  logger.set_enabled(false);

  auto& report = Node("ParticleEventsReport").AddComponent<ParticleEventsReport>();
  report.spinner = spinner;
  report.column = column.GetComponent<engine::ParticleSystem>();
  report.magnet = magnet;
  report.probeLogger = logger;
  AddDemoSceneSwitcher("Particle events", false);  // a click switches the spinner; Return goes on
}

}  // namespace scenes
