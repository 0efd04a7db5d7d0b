#pragma once
// ParticleEventGizmo: listens to the first event of a particle system and marks in the scene view
// where the last event happened (a wire sphere of radius 1 at the last event particle). The
// handler may run on a pass's worker while the gizmo is drawn on the main thread, so the position
// is kept under its own lock, and the main thread reads it only once the system's running pass is
// done: what it reads never depends on how far a worker got.

#include <mutex>

#include "effects/core/particle_engine_system.h"
#include "effects/events/particle_event.h"
#include "platform/object/component.h"

namespace effects {

class ParticleEventGizmo final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleEventGizmo)

  engine::Ref<ParticleEngineSystem> particleSystem;
  std::shared_ptr<ParticleEvent> particleEvent;

  void Start() override;
  void OnDestroy() override;
  // Attaches OnParticleEvent to particleEvent; an error without an event.
  void Subscribe();
  void OnParticleEvent(const EventParticle& particle);
  // Draws the wire sphere at the last event position.
  void OnDrawGizmos();
  // The position of the last event the system's finished passes delivered (main thread: waits for
  // a pass that is running).
  [[nodiscard]] engine::Vector3 lastEventPosition() const;

 private:
  mutable std::mutex mutex_;
  engine::Vector3 lastEventPosition_;
  int handlerId_ = 0;
};

}  // namespace effects
