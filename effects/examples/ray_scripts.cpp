/*
 * Uses rays to decide where particles go. The emitter measures its ray anew in each Update and
 * spreads the system's particles over that length, then passes on changes made to its own public
 * fields. The switcher fills its pool in Start and reuses the copies in turn, so a click moves an
 * existing system and creates nothing.
 */
#include "effects/examples/ray_scripts.h"

#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/examples/emitter_examples.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"

namespace effects {

using engine::Vector3;

void RaycastEmitter::Start() {
  system = GetComponent<ParticleEngineSystem>();
  lifetimeColor = system->lifetimeColor;
  // The starting count is taken as already applied, so the system keeps its own count until
  // particleCount is changed.
  appliedCount = particleCount;
}

void RaycastEmitter::Update() {
  const Vector3 origin = system->sourceTransform->position();
  const Vector3 direction = system->sourceTransform->forward();
  engine::RaycastHit hit;
  const float length = engine::Physics::Raycast(origin, direction, hit, rayLength, layerMask)
                           ? Vector3::Distance(origin, hit.point)
                           : rayLength;
  // Spacing between neighbouring particles: a length of 100 with 999 particles gives 0.1. The + 1
  // also keeps the divisor above zero for an empty system.
  system->layerOffset.z = length / static_cast<float>(system->particleCount + 1);
  if (particleCount != appliedCount) {
    ParticleEngineApi::SetParticleCount(*system, particleCount);
    appliedCount = particleCount;
  }
  // Compares pointers, not colours: only a different gradient object is handed over.
  if (system->lifetimeColor != lifetimeColor) system->lifetimeColor = lifetimeColor;
}

void SystemPrefabSwitcher::Start() {
  systems.clear();
  for (int i = 0; i < instanceCount; ++i) {
    const engine::Ref<engine::GameObject> copy = Instantiate(prefab);
    // The prefab must carry the system, because Update dereferences the stored reference.
    systems.push_back(copy->GetComponent<ParticleEngineSystem>());
    copy->SetActive(false);
  }
}

void SystemPrefabSwitcher::Update() {
  Vector3 point;
  if (!engine::Input::GetMouseButtonDown(0) || !PointerHit(point, engine::Mathf::Infinity)) return;
  const int count = static_cast<int>(systems.size());
  if (count == 0) return;  // an empty pool places nothing
  // nextIndex is public and may be set from outside, so it is checked before use.
  if (nextIndex < 0 || nextIndex >= count)
    throw engine::IndexOutOfRangeError("pool index " + std::to_string(nextIndex) + " of " +
                                       std::to_string(count));
  ParticleEngineSystem& next = *systems[static_cast<std::size_t>(nextIndex)];
  next.transform().set_position(point);
  ParticleEngineSystem::SetEmit(next, true);
  // Wraps around the pool: with 10 copies, 9 is followed by 0.
  nextIndex = (nextIndex + 1) % count;
}

}  // namespace effects
