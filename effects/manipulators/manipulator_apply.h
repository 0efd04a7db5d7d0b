#pragma once
// Applying manipulators to one particle inside a calculation pass (worker thread, under the
// system's lock). The pass gives the particle's arrays, its engine record (whose start colour is
// the particle colour) and the settings snapshot of the pass.

#include "effects/core/particle_arrays.h"
#include "effects/core/particle_settings.h"
#include "effects/core/particle_types.h"
#include "effects/manipulators/particle_manipulator.h"

namespace effects {

struct ManipulatorTarget {
  const ParticleLanes& arrays;
  Particle* records;
  const ParticleSettings& settings;
};

// The gate, the velocity kinds and the effect kinds of one manipulator on particle `index`:
// A the particle position, B the manipulator position, t the distance divisor.
void ApplyManipulator(const ManipulatorTarget& target, const ParticleManipulator& manipulator, int index,
                      bool localSpace, float step, float age, engine::Vector3 A, engine::Vector3 B, float t);
// One effect of the manipulator (inside its shape, or the exit handling outside it).
void ApplyManipulatorEffect(const ManipulatorTarget& target, const ParticleManipulator& manipulator,
                            const ManipulatorEffect& effect, int index, bool localSpace, float step,
                            engine::Vector3 A, engine::Vector3 B, float t);
// Every manipulator of the pass on particle `index` (the system's, then the global ones).
void ApplyManipulators(const ManipulatorTarget& target, const std::vector<ParticleManipulator>& manipulators,
                       int index, bool localSpace, float step);

// True when ApplyManipulators changes no more of a particle than its velocity: no manipulator of
// the effect kinds applies (each is off, without a transform or strength, or not for this
// system). The pass's steady sweep can then take a particle after ApplyManipulators.
[[nodiscard]] bool ChangeOnlyVelocity(const std::vector<ParticleManipulator>& manipulators);
// With ChangeOnlyVelocity: ApplyManipulators on each particle of [begin, end), a few
// manipulators at a time over the block (each particle takes them in the same order, with the same
// float operations), with no call per particle. False, and nothing done, when one that
// applies is a box: the caller then runs ApplyManipulators on each.
[[nodiscard]] bool ApplyVelocityManipulators(const std::vector<ParticleManipulator>& manipulators,
                                             const ParticleLanes& lanes, std::size_t begin, std::size_t end,
                                             bool localSpace, float step);

}  // namespace effects
