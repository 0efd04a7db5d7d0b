#pragma once
// The bodies of the system operations that run both on the main thread (through the public
// operation, which first waits for the system to be idle) and inside the system's own worker
// items (which must not wait for themselves). Each takes its generator and settings explicitly.

#include "effects/core/particle_engine_system.h"

namespace effects::detail {

// A pool of `count` particles that the memory guard (memory_guard.h) refuses cannot be made: it
// is refused with one error line naming the system and the size, before anything is allocated, and the
// system's count goes back to the pool it has. Every operation that sizes arrays by the count asks first.
bool PoolRefused(ParticleEngineSystem& system, int count);

// The re-draws of `count` random values; they store the range in the caches only (a worker item
// never writes a setting, which scripts may change at any time).
void DrawSizes(ParticleEngineSystem& system, int count, float min, float max,
               engine::SystemRandom& generator);
void DrawInitialRotations(ParticleEngineSystem& system, int count, float min, float max,
                          engine::SystemRandom& generator);
void DrawRotationSpeeds(ParticleEngineSystem& system, int count, float min, float max,
                        engine::SystemRandom& generator);
void DrawInitialVelocities(ParticleEngineSystem& system, int count, engine::Vector3 min, engine::Vector3 max,
                           engine::SystemRandom& generator);
void DrawInitialLocalVelocities(ParticleEngineSystem& system, int count, engine::Vector3 min,
                                engine::Vector3 max, engine::SystemRandom& generator);
void ApplyEmitFlags(ParticleEngineSystem& system, bool value, bool restart, float engineTime);
void RefreshScatter(ParticleEngineSystem& system, const ParticleSettings& settings);
void RestartLifetimes(ParticleEngineSystem& system, float engineTime);
// The count rebuild of the per-particle arrays, as a worker item of the system.
struct RebuildInput {
  int count = 0;
  ParticleSettings settings;
  float engineTime = 0;
  engine::Vector3 parkingPosition;
  // Drawn from the engine's seed stream when the rebuild is queued.
  engine::SystemRandom sizes{0}, rotations{0}, speeds{0}, velocities{0}, localVelocities{0};
};
void RebuildArrays(ParticleEngineSystem& system, const RebuildInput& input);

}  // namespace effects::detail
