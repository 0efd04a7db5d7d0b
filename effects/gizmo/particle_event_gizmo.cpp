#include "effects/gizmo/particle_event_gizmo.h"

#include "effects/core/particle_engine_api.h"
#include "platform/render/gizmos.h"
#include "platform/runtime/exceptions.h"

namespace effects {

void ParticleEventGizmo::Start() {
  particleEvent = particleSystem ? ParticleEngineApi::GetEvent(0, *particleSystem) : nullptr;
  Subscribe();
}

void ParticleEventGizmo::Subscribe() {
  if (!particleEvent) throw engine::MissingReferenceError("the particle system has no event to listen to");
  handlerId_ = particleEvent->add_Handler([this](const EventParticle& p) { OnParticleEvent(p); });
}

// Detached on the way out, so the event never calls a destroyed gizmo; a delivery already running
// on a worker finishes first (the system's queue is waited for).
void ParticleEventGizmo::OnDestroy() {
  if (!particleEvent || handlerId_ == 0) return;
  particleEvent->remove_Handler(handlerId_);
  handlerId_ = 0;
  if (ParticleEngineSystem* s = particleSystem.Get()) s->WaitIdle();
}

void ParticleEventGizmo::OnParticleEvent(const EventParticle& particle) {
  std::lock_guard lock(mutex_);
  lastEventPosition_ = particle.position;
}

engine::Vector3 ParticleEventGizmo::lastEventPosition() const {
  if (ParticleEngineSystem* s = particleSystem.Get()) s->WaitIdle();
  std::lock_guard lock(mutex_);
  return lastEventPosition_;
}

void ParticleEventGizmo::OnDrawGizmos() { engine::Gizmos::DrawWireSphere(lastEventPosition(), 1.0f); }

}  // namespace effects
