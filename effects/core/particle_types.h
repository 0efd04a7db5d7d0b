#pragma once
// Small value types of the particle engine: the enumerations its settings use, the three-curve
// and per-axis records, and the per-particle gradient holder.

#include <cstdint>
#include <memory>

#include "platform/animation/animation_curve.h"
#include "platform/animation/gradient.h"
#include "platform/math/vector.h"
#include "platform/particles/particle_system.h"

namespace effects {

using Particle = engine::ParticleSystem::Particle;

// Where the particles take their target positions from.
enum class ParticleSourceMode : std::int32_t {
  State = 0,
  Transform = 1,
  MeshSource = 2,
  SkinnedMeshSource = 3,
  Script = 4,
  Paint = 5,
  Projection = 6,
};

// The phase in which each particle starts its cycle (see particle_lifetime.cpp).
enum class LifetimeOrdering : std::int32_t {
  Random = 0,
  Shuffled = 1,
  Burst = 2,
  Reverse = 3,
  Linear = 4,
  NearestFirst = 5,
  FarthestFirst = 6,
  Curve = 7,
};

// Where particle colours come from.
enum class ColorSource : std::int32_t { Source = 0, LifetimeGradient = 1, PerParticleGradient = 2 };

// How the layer offset of repeated source points is applied.
enum class LayerOffsetMode : std::int32_t { Local = 0, World = 1, AlongNormal = 2 };

// What a particle event watches for.
enum class ParticleEventCondition : std::int32_t { Birth = 0, Death = 1, Collision = 2, Time = 3 };

// Three curves evaluated together to a vector.
struct AxisCurveSet {
  engine::AnimationCurve x;
  engine::AnimationCurve y;
  engine::AnimationCurve z;
  [[nodiscard]] engine::Vector3 Evaluate(float t) const {
    return {x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)};
  }
  // A new set whose curves are new curves with this set's keys.
  [[nodiscard]] std::shared_ptr<AxisCurveSet> Clone() const {
    auto copy = std::make_shared<AxisCurveSet>();
    copy->x = engine::AnimationCurve(x.keys());
    copy->y = engine::AnimationCurve(y.keys());
    copy->z = engine::AnimationCurve(z.keys());
    return copy;
  }
};

// Per-axis switches (a set flag locks that velocity component to zero).
struct AxisFlags {
  bool x = false;
  bool y = false;
  bool z = false;
};

// One colour gradient of a system's per-particle gradient list.
struct GradientHolder {
  engine::Gradient gradient;
  // Gives `target` this holder's colour and alpha keys.
  void Clone(GradientHolder& target) const {
    target.gradient.SetKeys(gradient.colorKeys(), gradient.alphaKeys());
  }
};

}  // namespace effects
