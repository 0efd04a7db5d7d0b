/*
 * Adds a noise push to particle velocities, scaled by strength, time step and a per-particle
 * factor. ApplyTurbulence chooses the simplex or the Perlin pass by kind; both skip particles
 * whose rebirth flag is unset and leave locked axes alone. Positions are only read, so one
 * particle's push never affects another's sample. The item's workItem must be set before a pass
 * runs.
 */
#include "effects/turbulence/turbulence.h"

#include <algorithm>

#include "effects/core/calculation_work_item.h"
#include "effects/turbulence/simplex_noise.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

// The share of the push particle i gets: the curve over its relative age, or the item's factor.
float StrengthFactor(const TurbulenceWorkItem& item, const ParticleSettings& s, const ParticleArrays& a,
                     std::size_t i) {
  if (!s.applyTurbulenceCurve) return item.strengthFactor;
  if (!s.turbulenceCurve) throw engine::MissingReferenceError("the system has no turbulence curve");
  // A life of 0.5 in a lifetime of 2 reads the curve at 0.25; a lifetime of 0 or less reads its
  // start instead of dividing.
  const float age = s.lifetime > 0 ? engine::Mathf::Clamp01(a.life[i] / s.lifetime) : 0.0f;
  return s.turbulenceCurve->Evaluate(age);
}

std::size_t Count(const ParticleSettings& s, std::size_t count) {
  // A negative particleCount must become 0 before the cast, or it would turn into a huge unsigned
  // number and lose to count.
  return std::min(static_cast<std::size_t>(std::max(s.particleCount, 0)), count);
}

}  // namespace

bool WantsTurbulence(const ParticleSettings& s) {
  // Kinds other than 1 and 2 also pass here; ApplyTurbulence then does nothing for them.
  return !s.skipVelocityEffects && s.turbulenceStrength > 0 && s.turbulenceKind != 0;
}

void ApplySimplexTurbulence(const TurbulenceWorkItem& item, ParticleArrays& a, std::size_t count) {
  const CalculationWorkItem& work = *item.workItem;
  const ParticleSettings& s = work.settings;
  static const SimplexNoise noise;
  const float scale = s.turbulenceScale;
  const float k = s.turbulenceStrength * work.step;
  const bool moving = s.turbulenceTimeScale > 0;
  const auto tau = static_cast<double>(work.engineTime * s.turbulenceTimeScale);
  const AxisFlags lock = s.velocityAxisLock;
  for (std::size_t i = 0, n = Count(s, count); i < n; ++i) {
    if (!a.rebirth[i]) continue;
    const float f = StrengthFactor(item, s, a, i);
    // Written as a negation so that a NaN factor is skipped along with zero and negative ones.
    if (!(f > 0)) continue;
    const engine::Vector3 p = a.position[i];
    const auto x = static_cast<double>((p.x + item.offsetX) * scale),
               y = static_cast<double>((p.y + item.offsetY) * scale),
               z = static_cast<double>((p.z + item.offsetZ) * scale);
    const auto push = [&](double u, double v, double w) {
      const double value = moving ? noise.Noise4(u, v, w, tau) : noise.Noise3(u, v, w);
      return static_cast<float>(value) * k * f;
    };
    engine::Vector3& v = a.velocity[i];
    // Swapping the arguments draws three different values from one noise field. At position (0, 0,
    // 0) with scale 0.5 and the default offsets, the samples are (0.5, 1, 1.5), (1, 0.5, 1.5) and
    // (1.5, 0.5, 1).
    if (!lock.x) v.x += push(x, y, z);
    if (!lock.y) v.y += push(y, x, z);
    if (!lock.z) v.z += push(z, x, y);
  }
}

void ApplyPerlinTurbulence(const TurbulenceWorkItem& item, ParticleArrays& a, std::size_t count) {
  const CalculationWorkItem& work = *item.workItem;
  const ParticleSettings& s = work.settings;
  if (!(s.turbulenceStrength > 0)) return;
  const float scale = s.turbulenceScale;
  const float k = s.turbulenceStrength * work.step;
  const float tau = work.engineTime * s.turbulenceTimeScale;
  const AxisFlags lock = s.velocityAxisLock;
  for (std::size_t i = 0, n = Count(s, count); i < n; ++i) {
    if (!a.rebirth[i]) continue;
    const float f = StrengthFactor(item, s, a, i);
    if (!(f > 0)) continue;
    const engine::Vector3 p = a.position[i];
    const auto push = [&](float sample) {
      // Subtracting 0.5 lets the push go both ways: a sample of 0.7 gives +0.2 and one of 0.3
      // gives -0.2, before k and f.
      return (engine::Mathf::PerlinNoise(tau, sample * scale) - 0.5f) * k * f;
    };
    engine::Vector3& v = a.velocity[i];
    if (!lock.x) v.x += push(p.z);
    if (!lock.y) v.y += push(p.x);
    if (!lock.z) v.z += push(p.y);
  }
}

void ApplyTurbulence(const TurbulenceWorkItem& item, ParticleArrays& arrays, std::size_t count) {
  switch (item.workItem->settings.turbulenceKind) {
    case 1: ApplySimplexTurbulence(item, arrays, count); break;
    case 2: ApplyPerlinTurbulence(item, arrays, count); break;
    default: break;
  }
}

}  // namespace effects
