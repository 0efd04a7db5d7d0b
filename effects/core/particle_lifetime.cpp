// Lifetime orderings (the phase each particle starts its cycle in), the resets that turn the
// phases into ages, birth and death times and emission flags, the restart of emission, and the
// lifetime colour helpers. All on the main thread, while the system is idle.
#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_system_internal.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

// An offset is the age a particle has at the start, so the largest offset reaches the end of its
// life first. With L = 4 and four particles, Linear gives 0, 1, 2, 3 and Reverse 3, 2, 1, 0. The
// caller must pass zeros, because Burst and the early exits leave entries as they are.
void FillOffsets(ParticleEngineSystem& s, LifetimeOrdering ordering, float L, std::vector<float>& offset) {
  const int n = static_cast<int>(offset.size());
  const float fn = static_cast<float>(n);
  auto at = [&](int i) -> float& { return offset[static_cast<std::size_t>(i)]; };
  switch (ordering) {
    case LifetimeOrdering::Random:
      for (int i = 0; i < n; ++i) at(i) = L * static_cast<float>(s.orderingRandom.NextDouble());
      break;
    case LifetimeOrdering::Shuffled:
      for (int i = 0; i < n; ++i) at(i) = static_cast<float>(i) / fn * L;
      // Swapping Linear's evenly spaced phases keeps each of them in use once, whereas Random may
      // draw two that nearly coincide.
      for (int k = n - 1; k >= 1; --k) std::swap(at(k), at(s.orderingRandom.Next(0, k)));
      break;
    case LifetimeOrdering::Reverse:
      for (int i = n - 1; i >= 0; --i) at(i) = static_cast<float>(n - 1 - i) / fn * L;
      break;
    case LifetimeOrdering::Linear:
      for (int i = 0; i < n; ++i) at(i) = static_cast<float>(i) / fn * L;
      break;
    case LifetimeOrdering::NearestFirst:
    case LifetimeOrdering::FarthestFirst: {
      // Clamping to 0..n - 1 needs at least one particle: with none, the upper bound would lie
      // below the lower one.
      if (n == 0) break;
      s.orderingOrigin = std::clamp(s.orderingOrigin, 0, n - 1);
      // Only the targets that are there are measured: until the array rebuild of a new pool has
      // run (the first frames of a new system, a count just changed) there are fewer targets
      // than particles, and a particle without one, like every particle when the origin has
      // none, keeps the offset 0 of a zero largest distance.
      const auto& target = s.particleArrays.targetPosition;
      const int measured = std::min(n, static_cast<int>(target.size()));
      if (s.orderingOrigin >= measured) break;
      const engine::Vector3 origin = target[static_cast<std::size_t>(s.orderingOrigin)];
      std::vector<float> d(static_cast<std::size_t>(measured));
      float dmax = 0;
      for (int i = 0; i < measured; ++i) {
        d[static_cast<std::size_t>(i)] =
            engine::Vector3::Distance(origin, target[static_cast<std::size_t>(i)]);
        dmax = std::max(dmax, d[static_cast<std::size_t>(i)]);
      }
      if (dmax <= 0) break;
      const bool nearest = ordering == LifetimeOrdering::NearestFirst;
      for (int i = 0; i < measured; ++i) {
        const float r = d[static_cast<std::size_t>(i)] / dmax;
        // With L = 2 and distances 0, 5 and 10, NearestFirst gives offsets 2, 1 and 0: the
        // origin's cycle ends at the start and the farthest particle's a full lifetime later.
        at(i) = nearest ? engine::Mathf::Lerp(L, 0, r) : engine::Mathf::Lerp(0, L, r);
      }
      break;
    }
    case LifetimeOrdering::Curve:
      if (!s.lifetimeOrderingCurve) throw engine::MissingReferenceError("the curve ordering needs a curve");
      // The curve is sampled from 0 to (n - 1) / n, so its value at 1 is not used.
      for (int i = n - 1; i >= 0; --i)
        at(i) = L * s.lifetimeOrderingCurve->Evaluate(static_cast<float>(i) / fn);
      break;
    case LifetimeOrdering::Burst:
    default: break;
  }
}

// Ages, birth and death from the offsets; `park` also puts the particles at the parking place.
void ApplyOffsets(ParticleEngineSystem& s, float t, float start, bool park) {
  ParticleArrays& a = s.particleArrays;
  const float L = s.lifetime;
  const auto n = static_cast<std::size_t>(s.particleCount);
  const engine::Vector3 parking = ParticleEngineApi::parkingPosition;
  for (std::size_t i = 0; i < n; ++i) {
    // A burst particle is already at full age, born L ago and dying now, so the calculation pass
    // can give them all a new birth together. Neither `start` nor `park` affects it.
    if (s.lifetimeOrdering == LifetimeOrdering::Burst) {
      a.lifetimeOffset[i] = 0;
      a.life[i] = L;
      a.birth[i] = t - L;
      a.death[i] = t;
    } else {
      // Equals the offset, up to rounding. With L = 4, offset 1 and start 10, life is 1, birth 9
      // and death 13.
      a.life[i] = L - (L - a.lifetimeOffset[i]);
      a.birth[i] = start - a.life[i];
      a.death[i] = start + (L - a.lifetimeOffset[i]);
      if (park) {
        a.targetPosition[i] = a.previousTargetPosition[i] = a.position[i] = parking;
        a.living[i] = 0;  // a parked particle waits for its birth: it does not die
      }
    }
    s.particles[i].startLifetime = L;
  }
}

// Guards the resets that index by particleCount: while the arrays or records have another length,
// they return without changing any particle.
bool PoolMatches(const ParticleEngineSystem& s) {
  const auto n = static_cast<std::size_t>(s.particleCount);
  const ParticleArrays& a = s.particleArrays;
  return s.hasParticleArrays && a.lifetimeOffset.size() == n && a.life.size() == n && s.particles.size() == n;
}

}  // namespace

// The offsets must be stored before the two resets, which read them to choose the emitting
// particles and to derive the times. `ordering` shapes only the offsets; the resets test
// s.lifetimeOrdering for Burst.
void ParticleEngineSystem::SetLifetimeOrdering(ParticleEngineSystem& s, LifetimeOrdering ordering, float L) {
  s.WaitIdle();
  (void)detail::PoolRefused(s, s.particleCount);
  s.lifetime = L;
  // A negative count becomes an empty vector instead of wrapping to a huge unsigned size.
  std::vector<float> offsets(static_cast<std::size_t>(std::max(0, s.particleCount)), 0.0f);
  if (s.sourceMode != ParticleSourceMode::Script) FillOffsets(s, ordering, L, offsets);
  s.particleArrays.lifetimeOffset = std::move(offsets);
  ResetEmissionFlags(s);
  ResetLifetimes(s);
  s.previousLifetime = s.lifetime;
}

void ParticleEngineSystem::ResetEmissionFlags(ParticleEngineSystem& s) {
  s.WaitIdle();
  ParticleArrays& a = s.particleArrays;
  const float e = s.emissionFraction;
  const float L = s.lifetime;
  const bool script = s.sourceMode == ParticleSourceMode::Script;
  const std::size_t n = std::min({a.emission.size(), a.rebirth.size(), a.lifetimeOffset.size()});
  for (std::size_t i = 0; i < n; ++i) {
    // The fraction picks the particles furthest into their cycle. With L = 4 and a fraction of
    // 0.25 the threshold is 3, so of the offsets 0, 1, 2 and 3 only the last emits.
    bool on = false;
    if (e == 0 || script)
      on = false;
    else if (s.lifetimeOrdering == LifetimeOrdering::Burst)
      on = s.emit && e > 0;
    else
      on = s.emit && a.lifetimeOffset[i] >= L - L * e;
    a.emission[i] = on;
    // Outside Script mode a particle switched off keeps its rebirth flag. The calculation pass
    // parks a particle whose flag is 0.
    if (on)
      a.rebirth[i] = 1;
    else if (script)
      a.rebirth[i] = 0;
  }
  s.previousEmissionFraction = e;
}

void ParticleEngineSystem::ResetLifetimes(ParticleEngineSystem& s) {
  s.WaitIdle();
  if (!PoolMatches(s) || s.sourceMode == ParticleSourceMode::Script) return;
  const float t = ParticleEngineApi::engineTime;
  const float start = t + s.startDelay;
  // The pass measures the end of a system that does not loop from this time, so it includes the
  // start delay.
  s.emitStartTime = start;
  ApplyOffsets(s, t, start, true);
}

void ParticleEngineSystem::RestartLifetimes(ParticleEngineSystem& s) {
  // The detail function does not wait itself, so the system must be idle before it is called.
  s.WaitIdle();
  detail::RestartLifetimes(s, ParticleEngineApi::engineTime);
}

void detail::RestartLifetimes(ParticleEngineSystem& s, float t) {
  if (!PoolMatches(s)) return;
  ParticleArrays& a = s.particleArrays;
  const float L = s.lifetime;
  const float g = t - s.emitStopTime;
  // A pause shorter than a lifetime keeps the ages and delays rebirths by its length; otherwise
  // the phases start afresh. With L = 4 and a stop at 10, restarting at 13 resumes with a delay of
  // 3, while restarting at 14 starts over.
  if (g > 0 && g < L) {
    // Keeps the next pass from adding inherited source velocity to newborns; that pass clears it
    // on exit.
    s.emissionResumed = true;
    std::fill(a.rebirthDelay.begin(), a.rebirthDelay.end(), g);
  } else {
    ApplyOffsets(s, t, t + s.startDelay, false);
    std::fill(a.rebirthDelay.begin(), a.rebirthDelay.end(), 0.0f);
  }
  std::fill(a.emission.begin(), a.emission.end(), static_cast<std::uint8_t>(s.emit));
}

// `t` is time lived, not a fraction: 1 in a lifetime of 4 reads the gradient at 0.25. A zero
// lifetime reads its start.
engine::Color32 ParticleEngineSystem::GetLifetimeColor(const ParticleEngineSystem& s, float t) {
  if (!s.lifetimeColor) throw engine::MissingReferenceError("the system has no lifetime colour");
  return engine::Color32(s.lifetimeColor->Evaluate(s.lifetime > 0 ? t / s.lifetime : 0.0f));
}

void ParticleEngineSystem::ApplyLifetimeColor(ParticleEngineSystem& s, float t) {
  s.WaitIdle();
  const engine::Color32 c = GetLifetimeColor(s, t);
  for (Particle& p : s.particles) p.startColor = c;
  s.particleSystem->SetParticles(s.particles);
}

void ParticleEngineSystem::RefreshLifetimeColors(ParticleEngineSystem& s) {
  // Runs first because the colours below follow the ages it sets. It also restarts the cycle, and
  // Random or Shuffled draws new phases.
  SetLifetimeOrdering(s, s.lifetimeOrdering, s.lifetime);
  if (!s.lifetimeColor) throw engine::MissingReferenceError("the system has no lifetime colour");
  const auto& life = s.particleArrays.life;
  // Both bounds are needed, since the reset leaves a pool of mismatched lengths as it is.
  for (std::size_t i = 0; i < s.particles.size() && i < life.size(); ++i)
    s.particles[i].startColor =
        engine::Color32(s.lifetimeColor->Evaluate(s.lifetime > 0 ? life[i] / s.lifetime : 0.0f));
  s.particleSystem->SetParticles(s.particles);
}

}  // namespace effects
