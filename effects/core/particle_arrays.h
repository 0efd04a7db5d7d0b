#pragma once
// The per-particle parallel arrays of one system: element i belongs to particle i. Flags are byte
// arrays (0 or 1) so that neighbouring elements are separate memory locations.
//
// The list below is the one place the arrays are named; cloning and resizing walk it.
//
// `living` is set by the pass that places a born particle at its target and cleared when it
// expires (or a reset parks it), so only a particle that lived raises a Death: the phase a
// lifetime ordering starts a particle in, waiting at the parking place, is no life.

#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace effects {

using Flags = std::vector<std::uint8_t>;

// X(element type, name) for every array, in declaration order.
#define EFFECTS_PARTICLE_ARRAYS(X)           \
  X(float, size)                             \
  X(float, appliedSize)                      \
  X(float, rotation)                         \
  X(float, life)                             \
  X(float, birth)                            \
  X(float, rebirthDelay)                     \
  X(float, death)                            \
  X(std::uint8_t, emission)                  \
  X(std::uint8_t, rebirth)                   \
  X(float, lifetimeOffset)                   \
  X(engine::Vector3, velocity)               \
  X(engine::Vector3, initialVelocity)        \
  X(engine::Vector3, initialLocalVelocity)   \
  X(engine::Vector3, position)               \
  X(engine::Vector3, targetPosition)         \
  X(engine::Vector3, orientedVelocity)       \
  X(engine::Vector3, previousTargetPosition) \
  X(engine::Vector3, previousPosition)       \
  X(engine::Vector3, stepStartPosition)      \
  X(engine::Vector3, targetVelocity)         \
  X(engine::Vector3, scatterPosition)        \
  X(float, initialRotation)                  \
  X(float, rotationSpeed)                    \
  X(engine::Color32, currentColor)           \
  X(engine::Color32, scriptedColor)          \
  X(engine::Color32, birthColor)             \
  X(int, lifetimeColorId)                    \
  X(std::uint8_t, touchedByEffect)           \
  X(std::uint8_t, colorLocked)               \
  X(std::uint8_t, colorBlending)             \
  X(std::uint8_t, colorKeepsLifetimeAlpha)   \
  X(std::uint8_t, sizeLocked)                \
  X(std::uint8_t, positionLocked)            \
  X(std::uint8_t, marked)                    \
  X(int, targetIndex)                        \
  X(int, targetOwner)                        \
  X(int, colorOwner)                         \
  X(std::uint8_t, hidden)                    \
  X(float, fade)                             \
  X(std::uint8_t, living)

struct ParticleArrays {
#define EFFECTS_DECLARE_ARRAY(type, name) std::vector<type> name;
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_DECLARE_ARRAY)
#undef EFFECTS_DECLARE_ARRAY

  // A record whose every array is an element-wise copy of this one's.
  [[nodiscard]] ParticleArrays Clone() const { return *this; }
};

// Raw views of the arrays for the calculation pass: reading through local pointers lets the
// compiler keep them in registers instead of reloading each vector after every store. Valid while
// the arrays are not resized.
struct ParticleLanes {
#define EFFECTS_DECLARE_LANE(type, name) type* name;
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_DECLARE_LANE)
#undef EFFECTS_DECLARE_LANE

  explicit ParticleLanes(ParticleArrays& a) {
#define EFFECTS_TAKE_LANE(type, name) name = a.name.data();
    EFFECTS_PARTICLE_ARRAYS(EFFECTS_TAKE_LANE)
#undef EFFECTS_TAKE_LANE
  }
};

}  // namespace effects
