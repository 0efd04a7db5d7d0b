#include "effects/examples/event_examples.h"

#include <utility>

#include "effects/core/particle_engine_api.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/shader.h"
#include "platform/runtime/exceptions.h"

namespace effects {

using engine::Vector3;

void EventSubscription::Attach(const std::shared_ptr<ParticleEvent>& event, ParticleEventHandler handler) {
  if (!event) throw engine::MissingReferenceError("the particle system has no event to listen to");
  if (attached()) return;
  event_ = event;
  id_ = event_->add_Handler(std::move(handler));
}

void EventSubscription::Detach(const engine::Ref<ParticleEngineSystem>& system) {
  if (!attached()) return;
  event_->remove_Handler(std::exchange(id_, 0));
  event_.reset();
  // A delivery that started before the detach may still be calling the handler on a worker.
  if (ParticleEngineSystem* s = system.Get()) s->WaitIdle();
}

// --- ParticleEventListener ---

void ParticleEventListener::Start() {
  ownTransform = transform();
  SetListenerPosition(ownTransform->position());
  markedSystem_ = &*system;
  particleEvent = ParticleEngineApi::GetEvent(0, *markedSystem_);
  subscription_.Attach(particleEvent, [this](const EventParticle& p) { OnParticleEvent(p); });
}

void ParticleEventListener::Update() { SetListenerPosition(ownTransform->position()); }

void ParticleEventListener::OnDisable() { subscription_.Detach(system); }
void ParticleEventListener::OnDestroy() { subscription_.Detach(system); }

// Runs on the thread that owns the system's arrays at that moment (its pass, or the main thread
// while it is idle), so marking the particle is safe there.
void ParticleEventListener::OnParticleEvent(const EventParticle& particle) {
  if (Vector3::Distance(particle.position, listenerPosition()) <= radius)
    markedSystem_->MarkParticle(particle.index);
}

Vector3 ParticleEventListener::listenerPosition() const {
  std::lock_guard lock(positionLock_);
  return listenerPosition_;
}

void ParticleEventListener::SetListenerPosition(Vector3 position) {
  std::lock_guard lock(positionLock_);
  listenerPosition_ = position;
}

// --- EventMaterialSwapper ---

namespace {

engine::AssetRef<engine::Material> FlatMaterial(const engine::Color& color) {
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find(EventSwapShaderName));
  material->set_color(color);
  return material;
}

}  // namespace

void EventMaterialSwapper::Start() {
  particleEvent = ParticleEngineApi::GetEvent(0, *system);
  Subscribe();
  ownTransform = transform();
  ownCollider = GetComponent<engine::Collider>();
  colliderMissing_ = !ownCollider;
  ownRenderer = GetComponent<engine::Renderer>();
  if (!listeningMaterial) listeningMaterial = FlatMaterial(engine::Color::white);
  if (!idleMaterial) idleMaterial = FlatMaterial(engine::Color::black);
  ownRenderer->set_sharedMaterial(listeningMaterial);
}

void EventMaterialSwapper::Subscribe() {
  subscription_.Attach(particleEvent, [this](const EventParticle& p) { OnParticleEvent(p); });
}

void EventMaterialSwapper::Update() {
  colliderMissing_ = !ownCollider;
  const float step = ParticleEngineApi::engineDeltaTime;
  ownTransform->RotateAround(ownTransform->position(), ownTransform->forward(), -(spin.load() * step));
  // Decays what is there now; a handler's add in between is kept (the exchange retries).
  float current = spin.load();
  while (!spin.compare_exchange_weak(current, engine::Mathf::Lerp(current, 0.0f, spinDecay * step))) {
  }
}

// Detached while disabled; enabled again, it listens again when its switch says so.
void EventMaterialSwapper::OnEnable() {
  if (listening && particleEvent) Subscribe();
}
void EventMaterialSwapper::OnDisable() { subscription_.Detach(system); }
void EventMaterialSwapper::OnDestroy() { subscription_.Detach(system); }

void EventMaterialSwapper::OnMouseDown() {
  listening = !listening;
  ownRenderer->set_sharedMaterial(listening ? listeningMaterial : idleMaterial);
  if (listening)
    Subscribe();
  else
    subscription_.Detach(system);
}

// Events from a pass carry no collider, and look up no object (the object table is the main
// thread's); a collision event arrives on the main thread, where the engine's equality applies.
void EventMaterialSwapper::OnParticleEvent(const EventParticle& particle) {
  const bool hitsOwn = particle.collider.handle() == engine::detail::Handle{}
                           ? colliderMissing_.load()
                           : particle.collider == ownCollider;
  if (hitsOwn) spin.fetch_add(particle.appliedSize * particle.velocity.magnitude() * spinGain);
}

}  // namespace effects
