/*
 * Gives a settings copy its own curve and gradient objects, leaving null pointers null.
 */
#include "effects/core/particle_settings.h"

namespace effects {
namespace {

template <class T>
void Detach(std::shared_ptr<T>& shared) {
  if (shared) shared = std::make_shared<T>(*shared);
}

// Overload resolution prefers this non-template version for curve sets, so they are copied through
// Clone, not the copy constructor.
void Detach(std::shared_ptr<AxisCurveSet>& shared) {
  if (shared) shared = shared->Clone();
}

}  // namespace

void ParticleSettings::DetachShared() {
  Detach(lifetimeOrderingCurve);
  Detach(sizeOverLifetime);
  Detach(velocityOverLifetime);
  Detach(velocityShape);
  Detach(lifetimeColor);
  Detach(followCurve);
  Detach(stretchOverLifetime);
  Detach(turbulenceCurve);
}

}  // namespace effects
