#pragma once
// Particle events: an event watches one system for a condition (birth, death, collision, a timer)
// and, for each particle that meets it, emits a particle into a target system, calls the handlers
// scripts attached, or both.
//
// Threads. Handlers run on the thread where the condition arises: a pass's worker for deaths,
// timers and births inside a pass, the main thread for collisions and script births. Each
// delivery hands its handlers a record of its own. Emission into the target goes through the
// target's inbox (emitted in the next frame), so two systems may target each other and a Birth
// event may target its own system without recursion. Handlers may be attached and detached from
// any thread; a delivery calls the chain current when it starts. Which operations a handler may
// call from a worker: "Handlers" in particle_engine_system.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "effects/core/particle_arrays.h"
#include "effects/core/particle_engine_system.h"
#include "effects/core/particle_types.h"
#include "platform/math/color.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"

namespace effects {

enum class ParticleEventAction : std::int32_t { EmitOnTarget = 0, CallHandlers = 1, EmitAndCall = 2 };

// The state of one particle as handed to handlers: the element of every particle array at the
// particle's index, its colour in the engine record, the index, and what a collision hit.
struct EventParticle {
#define EFFECTS_EVENT_FIELD(type, name) type name{};
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_EVENT_FIELD)
#undef EFFECTS_EVENT_FIELD
  engine::Color32 color;
  int index = 0;
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::Collider2D> collider2D;

  [[nodiscard]] EventParticle Clone() const { return *this; }
};

using ParticleEventHandler = std::function<void(const EventParticle&)>;

// A multicast handler chain, copied on write: attaching or detaching replaces the chain, so a
// delivery keeps calling the chain it started with.
class ParticleEventHandlers {
 public:
  using Chain = std::vector<std::pair<int, ParticleEventHandler>>;
  // Attaches a handler; the number detaches it again.
  int Add(ParticleEventHandler handler);
  void Remove(int id);
  [[nodiscard]] std::shared_ptr<const Chain> chain() const;
  [[nodiscard]] bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Chain> chain_ = std::make_shared<Chain>();
  int nextId_ = 1;
};

class ParticleEvent {
 public:
  bool enabled = true;
  bool hasTargetSystem = false;  // the target existed at the last PrepareFrame
  bool hasHandler = false;       // a handler was attached at the last PrepareFrame
  engine::Ref<ParticleEngineSystem> targetSystem;
  ParticleEventAction action = ParticleEventAction::EmitOnTarget;
  ParticleEventCondition condition = ParticleEventCondition::Birth;
  std::shared_ptr<ParticleEventHandlers> handlers = std::make_shared<ParticleEventHandlers>();
  int positionSource = 0;  // 0 `position`, 1 the particle's position, 2 its target position
  int velocitySource = 0;  // 0 `velocity`, 1 the particle's velocity, 2 its birth velocity
  int colorSource = 0;     // 0 `color`, 1 the particle's colour, 2 its birth colour, else white
  engine::Vector3 position;
  engine::Vector3 velocity;
  engine::Color32 color{255, 255, 255, 255};
  float interval = 1.0f;
  float collisionThreshold = 10.0f;
  float velocityScale = 1.0f;
  float timer = 0;
  // The target system found by PrepareFrame (main thread), for deliveries on a worker.
  ParticleEngineSystem* resolvedTarget = nullptr;

  int add_Handler(ParticleEventHandler handler) { return handlers->Add(std::move(handler)); }
  void remove_Handler(int id) { handlers->Remove(id); }
  void PrepareFrame();
  // Advances the timer by the engine's frame time; true (and the timer restarts) when it reached
  // the interval.
  bool CheckTimer();
  void SetTimer(float value) { timer = value; }
  // Calls every handler with the record; an error without a handler.
  void Raise(const EventParticle& particle) const;
  // A copy with its own handler chain holding the same handlers; the prepared flags and the timer
  // start fresh.
  [[nodiscard]] ParticleEvent Clone() const;
};

using ParticleEventList = std::vector<std::shared_ptr<ParticleEvent>>;

// Delivers `condition` for particle `index` of `system` to every matching event of `events`:
// `vector` is the particle's velocity as the caller sees it (for collisions, before the bounce).
void SendEvent(ParticleEngineSystem& system, const ParticleEventList& events,
               const ParticleSettings& settings, ParticleEventCondition condition, int index,
               engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider> collider,
               engine::Ref<engine::Collider2D> collider2D, engine::Vector3 vector);
// The short forms: the particle's current velocity and no references; a given vector and no
// references; the current velocity with a transform, and with a 3-D or a 2-D collider.
void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index);
void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Vector3 vector);
void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform);
void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider> collider);
void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider2D> collider2D);
// Gives the system its main-thread event delivery (script births, inbox births).
void InstallEventSink(ParticleEngineSystem& system);
// Preparation: events prepared, this system added to its targets' senders, the timer checked;
// the work item gets a copy of the events to deliver from.
void PrepareEvents(ParticleEngineSystem& system, CalculationWorkItem& item);

}  // namespace effects
