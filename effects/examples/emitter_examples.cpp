#include "effects/examples/emitter_examples.h"

#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace effects {

using engine::Input;
using engine::Vector3;

namespace {

constexpr float kRayLength = 1000.0f;

void FillFromOwnObject(engine::Ref<ParticleEngineSystem>& system, const engine::Component& owner) {
  if (!system) system = owner.GetComponent<ParticleEngineSystem>();
}

// A system takes emissions once it has booted and its pool is made for its count, which its first
// update after the boot does: until then (a new scene's first frames, with the button perhaps
// still held from the scene before) the scripts wait. A missing system is no reason to wait.
bool Waiting(const engine::Ref<ParticleEngineSystem>& system) {
  return system && (system->isBooting || system->previousParticleCount != system->particleCount);
}

}  // namespace

bool PointerHit(Vector3& point, float maxDistance) {
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(Input::mousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, maxDistance)) return false;
  point = hit.point;
  return true;
}

void ParticleClickTrigger::Start() { FillFromOwnObject(system, *this); }

void ParticleClickTrigger::Update() {
  Vector3 point;
  if (!Waiting(system) && Input::GetMouseButtonDown(0) && PointerHit(point, kRayLength))
    system->Emit(color, point, velocity);
}

void ParticleBurstOnClick::Start() { FillFromOwnObject(system, *this); }

void ParticleBurstOnClick::Update() {
  if (!Waiting(system) && Input::GetMouseButtonDown(0))
    system->EmitBurst(count, color, position, velocityMin, velocityMax);
}

void ParticleTimedEmitter::Update() {
  const float now = engine::Time::time();
  if (Waiting(system) || !(now > lastEmitTime + interval)) return;
  for (const auto& emitter : emitters) {
    const Vector3 at = emitter->position();
    system->EmitBurstAt(count, color, at + positionMin, at + positionMax, velocityMin, velocityMax);
  }
  lastEmitTime = now;
}

void DragEmitter::Start() { system = GetComponent<ParticleEngineSystem>(); }

void DragEmitter::Update() {
  Vector3 point;
  if (Waiting(system) || !Input::GetMouseButton(0) || !PointerHit(point, kRayLength)) return;
  const int count = engine::Mathf::RoundToInt(engine::Time::deltaTime() * kParticlesPerSecond);
  const Vector3 spread(0.2f, 0.2f, 0.2f);
  system->EmitBurstAt(count, engine::Color32(engine::Color::white), point - spread, point + spread,
                      Vector3(-1.0f, -1.0f, -1.0f), Vector3(1.0f, 1.0f, 1.0f));
  if (cursor) cursor->set_position(point);
}

}  // namespace effects
