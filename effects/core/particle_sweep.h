#pragma once
// The steady sweep: the calculation pass's common case, in two loops over each block of
// particles. The first works out the colour, size, rotation and lifetime, which read and write
// single floats and flags, and vectorises (no calls, no branches, no aliasing between the
// arrays); the second, over the positions and velocities, moves the particles and stores. A
// particle is steady when this pass only moves it on (or places it, just born): it is emitting,
// lives on after the pass, shows its lifetime colour and stays within the speed limit. For those
// the sweep does what the pass's full step does, float operation for float operation in the same
// order; every other particle it leaves untouched, for the full step.
//
// It serves passes with the plain step (no fading, hidden particles, event handlers, or the motion
// settings the plain step leaves out) and manipulators that reach only the particles inside their
// shapes, which it leaves to the full step, the Transform source at its origin, a
// positive lifetime, and a lifetime gradient and size curve of at most two keys each. The pass
// runs the full step on the particles the sweep leaves, in order, after the sweep.

#include <cstddef>
#include <cstdint>

#include "effects/core/particle_arrays.h"
#include "effects/core/particle_step.h"
#include "effects/core/particle_types.h"
#include "effects/core/pass_evaluators.h"
#include "platform/math/vector.h"

namespace effects {

struct SweepSettings {
  TwoKeyGradient gradient;
  TwoKeyCurve sizeCurve;
  bool useSizeCurve = false;
  engine::Vector3 origin, gravity;
  step::Turn rotation;  // the source's
  float lifetime = 0, time = 0, step = 0, maxVelocity = 0, sizeMultiplier = 0;
  float inheritFactor = 0;     // the share of the source's motion a newborn takes
  bool inherit = false;        // newborns take the source's motion
  bool follow = false;         // the particles follow their target's motion
  bool followsMotion = false;  // the targets' motion is taken
  bool localVelocity = false;  // the local birth velocity is turned into the source's frame
};

// The block of particles the pass sweeps at once; `done` holds a flag for each.
inline constexpr std::size_t kSweepBlock = 256;

// Steps the steady particles of [begin, end) (at most kSweepBlock) and sets done[i - begin] to 1
// for each, 0 for the others; a particle whose held[i - begin] is set (one a manipulator may
// reach) it leaves to the full step, as if it were not steady (`held` null: none). First sets
// every fade to 1 and every hidden flag to 0, as the plain step does, writing the block's arrays
// only when one is not so already.
//
// The pass hands the sweep the step start and previous position arrays traded (element i of
// `stepStartPosition` holds particle i's previous position, and the other way round), so that a
// particle that moves finds its new step start already in place and only its previous position
// is written; the sweep puts the two back for every particle it leaves.
void SweepSteady(const SweepSettings& w, const ParticleLanes& a, Particle* records, std::size_t begin,
                 std::size_t end, const std::uint8_t* held, std::uint8_t* done);

}  // namespace effects
