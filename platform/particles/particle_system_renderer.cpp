/*
 * Computes the box around the drawn particles, reusing the kept one while its key is equal.
 */
#include "platform/particles/particle_system_renderer.h"

#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  const Transform& t = transform();
  const bool local = system && system->main.simulationSpace == ParticleSimulationSpace::Local;
  // The placement stamp matters for world-space records too, because with nothing drawn the box
  // sits at the object's position.
  const BoxKey key{system.Get(), system ? system->recordsVersion() : 0, local, t.placementStamp()};
  return box_.Get(key, [&] {
    Bounds box(t.position(), Vector3::zero);
    bool any = false;
    if (system)
      for (const ParticleSystem::Particle& p : system->records()) {
        // Written as a negation so that a NaN size is skipped as well.
        if (!(p.startSize > 0.0f)) continue;
        const Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        const Vector3 extent = Vector3::one * p.startSize;
        if (any)
          box.Encapsulate(Bounds(at, extent));
        else
          box = Bounds(at, extent);
        // The first drawn particle replaces the starting box, so the object's own position does
        // not stretch the result.
        any = true;
      }
    return box;
  });
}

}  // namespace engine
