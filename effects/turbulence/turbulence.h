#pragma once
// Turbulence: a noise push added to the velocity of every living particle, sampled at its
// position. The preparation builds a TurbulenceWorkItem next to the calculation's work item; the
// calculation runs it after its particle loop, under the system's lock, so the push never races
// the pass or a pool rebuild and lands in the same order on every run.

#include <cstddef>

#include "effects/core/particle_arrays.h"
#include "effects/core/particle_settings.h"

namespace effects {

struct CalculationWorkItem;

struct TurbulenceWorkItem {
  float strengthFactor = 1.0f;
  float offsetX = 1.0f;
  float offsetY = 2.0f;
  float offsetZ = 3.0f;
  const CalculationWorkItem* workItem = nullptr;
};

// Whether a system with these settings gets a turbulence pass.
[[nodiscard]] bool WantsTurbulence(const ParticleSettings& settings);

// Simplex noise (4-D moving with the engine clock when the time scale is above 0, else 3-D) and
// the engine's 2-D Perlin noise. Both walk particles 0 .. min(particleCount, count) - 1.
void ApplySimplexTurbulence(const TurbulenceWorkItem& item, ParticleArrays& arrays, std::size_t count);
void ApplyPerlinTurbulence(const TurbulenceWorkItem& item, ParticleArrays& arrays, std::size_t count);
// The pass of the settings' kind (nothing for an unknown kind).
void ApplyTurbulence(const TurbulenceWorkItem& item, ParticleArrays& arrays, std::size_t count);

}  // namespace effects
