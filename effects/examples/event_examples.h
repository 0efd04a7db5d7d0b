#pragma once
// Scripts that listen to a particle system's first event. ParticleEventListener ends the life of
// every event particle within `radius` of its object. EventMaterialSwapper spins when particles
// hit its own collider and, when clicked, switches its listening on or off and its material
// between white (listening) and black (idle).
//
// Threads. The handlers run where the event arises: a pass's worker (deaths, timers, births in a
// pass) or the main thread (collisions, script births). What they share with Update is atomic or
// locked: the listener's position, the swapper's spin and whether it has a collider. A handler
// never outlives its script: both detach on disable and on destroy, and then wait for the
// system's running pass, so no delivery that still holds the handler is left running.

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "effects/core/particle_engine_system.h"
#include "effects/events/particle_event.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace effects {

inline constexpr std::string_view EventSwapShaderName = "Particles/Event Swap";

// One handler of one event: attaches once, detaches and waits for the system's pass.
class EventSubscription {
 public:
  [[nodiscard]] bool attached() const noexcept { return id_ != 0; }
  // Attaches `handler` unless already attached; an error without an event.
  void Attach(const std::shared_ptr<ParticleEvent>& event, ParticleEventHandler handler);
  // Detaches (when attached), then waits until `system` runs no delivery that may still call it.
  void Detach(const engine::Ref<ParticleEngineSystem>& system);

 private:
  std::shared_ptr<ParticleEvent> event_;
  int id_ = 0;
};

class ParticleEventListener final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleEventListener)

  float radius = 1.0f;
  engine::Ref<ParticleEngineSystem> system;
  std::shared_ptr<ParticleEvent> particleEvent;
  engine::Ref<engine::Transform> ownTransform;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParticleEvent(const EventParticle& particle);
  [[nodiscard]] engine::Vector3 listenerPosition() const;
  [[nodiscard]] bool subscribed() const noexcept { return subscription_.attached(); }

 private:
  void SetListenerPosition(engine::Vector3 position);

  mutable std::mutex positionLock_;
  engine::Vector3 listenerPosition_;
  // `system` as found at Start: a handler on a worker must not look objects up, and the system
  // outlives every delivery of its own event.
  ParticleEngineSystem* markedSystem_ = nullptr;
  EventSubscription subscription_;
};

class EventMaterialSwapper final : public engine::Script {
 public:
  ENGINE_COMPONENT(EventMaterialSwapper)

  // Shared by every swapper, made by the first Start that finds them missing.
  static inline engine::AssetRef<engine::Material> listeningMaterial;
  static inline engine::AssetRef<engine::Material> idleMaterial;

  engine::Ref<ParticleEngineSystem> system;
  std::shared_ptr<ParticleEvent> particleEvent;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::Collider> ownCollider;
  engine::Ref<engine::Renderer> ownRenderer;
  std::atomic<float> spin{0};  // degrees per engine second
  float spinGain = 20.0f;
  float spinDecay = 1.0f;
  bool listening = true;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnMouseDown() override;
  void OnParticleEvent(const EventParticle& particle);
  [[nodiscard]] bool subscribed() const noexcept { return subscription_.attached(); }

 private:
  void Subscribe();

  EventSubscription subscription_;
  // Whether ownCollider is missing, refreshed on the main thread for handlers on a worker.
  std::atomic<bool> colliderMissing_{true};
};

}  // namespace effects
