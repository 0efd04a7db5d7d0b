// The formulas of the manipulator kinds and effect kinds. The standard effect factor is
// f = rate x step x strength / t / smoothing; blends clamp their factor to [0, 1].
#include "effects/manipulators/manipulator_apply.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "effects/core/four_lanes.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

using Kind = ManipulatorEffectKind;

float RelativeAge(float age, float L) { return L > 0 ? age / L : 0.0f; }

engine::Color LifetimeColor(const ParticleSettings& s, float age) {
  return s.lifetimeColor ? s.lifetimeColor->Evaluate(RelativeAge(age, s.lifetime)) : Color::white;
}

// The velocity target and factor of an attraction, steady attraction, repulsion or vortex of
// strength `s` (already times the effect rate).
bool VelocityBlend(ManipulatorKind kind, const ParticleManipulator& m, float s, Vector3 A, Vector3 B, float t,
                   float step, Vector3& target, float& factor) {
  const float st = s / t;
  switch (kind) {
    case ManipulatorKind::Attraction:
      target = (B - A) * st;
      factor = st * step / m.smoothing;
      return true;
    case ManipulatorKind::SteadyAttraction:
      target = (B - A) * s / t;
      factor = step / m.smoothing;
      return true;
    case ManipulatorKind::Repulsion:
      target = (A - B) * st;
      factor = st * step / m.smoothing;
      return true;
    case ManipulatorKind::Vortex:
      target = (B - A) * s / t - Vector3::Cross(m.transformSnapshot.up, B - A) * s / t;
      factor = s * step / t / m.smoothing;
      return true;
    default: return false;
  }
}

ManipulatorKind VelocityKindOf(Kind kind) {
  switch (kind) {
    case Kind::Attraction: return ManipulatorKind::Attraction;
    case Kind::SteadyAttraction: return ManipulatorKind::SteadyAttraction;
    case Kind::Repulsion: return ManipulatorKind::Repulsion;
    case Kind::Vortex: return ManipulatorKind::Vortex;
    default: return ManipulatorKind::None;
  }
}

void DampVelocity(const ManipulatorTarget& target, const ManipulatorEffect& e, std::size_t i, float step) {
  if (e.velocityDamping > 0)
    target.arrays.velocity[i] =
        Vector3::Lerp(target.arrays.velocity[i], Vector3::zero, e.velocityDamping * step);
}

// A vertex-target effect is usable when its order is built for exactly its vertices (a swapped mesh
// whose order is not rebuilt yet, or a mesh without vertices, is skipped).
const std::vector<Vector3>* UsableVertices(const ManipulatorEffect& e) {
  const VertexTargetSource& source = e.vertexSource();
  if (!source.initialized || !source.vertices || source.vertices->empty() || !e.hasTargetIndices ||
      e.targetIndices.size() != source.vertices->size())
    return nullptr;
  return source.vertices.get();
}

Vector3 VertexPoint(const ManipulatorEffect& e, const std::vector<Vector3>& vertices, int targetIndex) {
  const auto n = static_cast<int>(vertices.size());
  const Vector3 v = vertices[static_cast<std::size_t>(((targetIndex % n) + n) % n)];
  return e.kind == Kind::MeshTargets ? e.meshMatrix.MultiplyPoint3x4(v) : v;
}

// The next target of the effect for a newly assigned particle, wrapped to `count` first (the
// list may have shrunk since the counter was last advanced).
int TakeNextTarget(const ManipulatorEffect& e, int count) {
  int current = e.nextTarget->load();
  int taken = 0;
  do {
    taken = ((current % count) + count) % count;
  } while (!e.nextTarget->compare_exchange_weak(current, (taken + 1) % count));
  return taken;
}

void TransformTargets(const ManipulatorTarget& target, const ParticleManipulator& m,
                      const ManipulatorEffect& e, std::size_t i, bool localSpace, float step, Vector3 A,
                      float f) {
  const ParticleLanes& a = target.arrays;
  if (e.targets.empty()) return;
  const auto count = static_cast<int>(e.targets.size());
  if (!e.targets[static_cast<std::size_t>(((e.NextTargetValue() % count) + count) % count)].hasTransform)
    return;
  if (a.targetOwner[i] != m.transformId) {
    a.targetIndex[i] = TakeNextTarget(e, count);
    a.targetOwner[i] = m.transformId;
  }
  const TransformSnapshot& T =
      e.targets[static_cast<std::size_t>(((a.targetIndex[i] % count) + count) % count)];
  if (!T.hasTransform) return;
  const Vector3 P = localSpace ? T.localPosition : T.position;
  switch (e.transition) {
    case EffectTransition::MoveTowards: a.position[i] = Vector3::MoveTowards(A, P, f); break;
    case EffectTransition::Lerp: a.position[i] = Vector3::Lerp(A, P, f); break;
    case EffectTransition::Set: a.position[i] = P; break;
  }
  if (e.transition == EffectTransition::Lerp || e.transition == EffectTransition::MoveTowards)
    DampVelocity(target, e, i, step);
  a.positionLocked[i] = 1;
}

void VertexTargets(const ManipulatorTarget& target, const ParticleManipulator& m, const ManipulatorEffect& e,
                   std::size_t i, float step, Vector3 A, float f) {
  const std::vector<Vector3>* vertices = UsableVertices(e);
  if (!vertices) return;
  const ParticleLanes& a = target.arrays;
  const auto n = static_cast<int>(vertices->size());
  if (a.targetOwner[i] != m.transformId) {
    a.targetIndex[i] = e.targetIndices[static_cast<std::size_t>(TakeNextTarget(e, n))];
    a.targetOwner[i] = m.transformId;
  }
  const Vector3 P = VertexPoint(e, *vertices, a.targetIndex[i]);
  switch (e.transition) {
    case EffectTransition::MoveTowards: a.position[i] = Vector3::MoveTowards(A, P, f); break;
    case EffectTransition::Lerp: a.position[i] = Vector3::Lerp(A, P, f); break;
    case EffectTransition::Set:
      a.position[i] = P;
      a.velocity[i] = Vector3::zero;
      break;
  }
  if (e.transition == EffectTransition::Lerp || e.transition == EffectTransition::MoveTowards)
    DampVelocity(target, e, i, step);
  a.positionLocked[i] = 1;
}

void Inside(const ManipulatorTarget& target, const ParticleManipulator& m, const ManipulatorEffect& e,
            std::size_t i, bool localSpace, float step, Vector3 A, Vector3 B, float t) {
  const ParticleLanes& a = target.arrays;
  const ParticleSettings& s = target.settings;
  Particle& record = target.records[i];
  const float strength = m.strength;
  const float f = e.rate * step * strength / t / m.smoothing;
  const Vector3 V = e.useRotatedVector ? e.rotatedVector : e.vector;
  const float age = a.life[i];
  switch (e.kind) {
    case Kind::Color: {
      Color C = e.color;
      if (e.keepLifetimeAlpha) C.a = engine::Mathf::Clamp(LifetimeColor(s, age).a, 0.0f, e.color.a);
      if (e.transition == EffectTransition::Set) {
        record.startColor = Color32(C);
      } else {
        record.startColor = Color32(Color::Lerp(Color(record.startColor), C, f));
        a.colorBlending[i] = 1;
      }
      if (!e.restoreOnExit) a.colorLocked[i] = 1;
      if (e.keepLifetimeAlpha) a.colorKeepsLifetimeAlpha[i] = 1;
      // The owner is recorded whenever the colour may be restored on exit, with the lifetime alpha
      // kept or not, so restoreOnExit works under the defaults too.
      if (!e.keepLifetimeAlpha || e.restoreOnExit) a.colorOwner[i] = m.transformId;
      break;
    }
    case Kind::Velocity:
      a.velocity[i] = e.transition == EffectTransition::Set ? V : Vector3::Lerp(a.velocity[i], V, f);
      break;
    case Kind::Force:
      // The blend form adds the vector by the standard factor, as the set form adds it by its own.
      a.velocity[i] += e.transition == EffectTransition::Set ? V * (e.rate * step * strength) : V * f;
      break;
    case Kind::Size:
      switch (e.transition) {
        case EffectTransition::Set: a.appliedSize[i] = e.value; break;
        case EffectTransition::Lerp:
          a.appliedSize[i] = engine::Mathf::Lerp(a.appliedSize[i], e.value, f);
          break;
        case EffectTransition::MoveTowards:
          a.appliedSize[i] = engine::Mathf::MoveTowards(a.appliedSize[i], e.value, f);
          break;
      }
      a.sizeLocked[i] = 1;
      break;
    case Kind::TransformTargets: TransformTargets(target, m, e, i, localSpace, step, A, f); break;
    case Kind::Lifetime:
      if (e.transition == EffectTransition::Set)
        a.life[i] = s.lifetime;
      else
        a.birth[i] -= f;
      a.marked[i] = 1;
      break;
    case Kind::Attraction:
    case Kind::SteadyAttraction:
    case Kind::Repulsion:
    case Kind::Vortex: {
      if (s.skipVelocityEffects) break;
      Vector3 goal;
      float factor = 0;
      VelocityBlend(VelocityKindOf(e.kind), m, e.rate * strength, A, B, t, step, goal, factor);
      a.velocity[i] = Vector3::Lerp(a.velocity[i], goal, factor);
      break;
    }
    case Kind::GradientColor: {
      const Color C =
          e.gradient ? e.gradient->Evaluate(s.lifetime > 0 ? age / s.lifetime : 0.0f) : Color::white;
      if (e.transition == EffectTransition::Set) {
        record.startColor = Color32(C);
      } else {
        record.startColor = Color32(Color::Lerp(Color(record.startColor), C, f));
        a.colorBlending[i] = 1;
      }
      if (e.restoreOnExit)
        a.colorOwner[i] = m.transformId;
      else
        a.colorLocked[i] = 1;
      break;
    }
    case Kind::MeshTargets:
    case Kind::SkinnedMeshTargets:
      if (!s.skipVelocityEffects) VertexTargets(target, m, e, i, step, A, f);
      break;
    default: break;
  }
}

void Outside(const ManipulatorTarget& target, const ParticleManipulator& m, const ManipulatorEffect& e,
             std::size_t i, bool localSpace, float step, Vector3 A, float t) {
  const ParticleLanes& a = target.arrays;
  const ParticleSettings& s = target.settings;
  const bool colorKind = e.kind == Kind::Color || e.kind == Kind::GradientColor;
  if (colorKind && a.colorOwner[i] == m.transformSnapshot.instanceId && a.colorBlending[i] &&
      e.transition != EffectTransition::Set && e.restoreOnExit) {
    Particle& record = target.records[i];
    record.startColor = Color32(
        Color::Lerp(Color(record.startColor), LifetimeColor(s, a.life[i]), e.rate * step * m.strength));
  }
  if (s.skipVelocityEffects || e.releaseOnExit || e.transition == EffectTransition::Set) return;
  if (e.kind == Kind::TransformTargets) {
    if (e.targets.empty()) return;
    const auto count = static_cast<int>(e.targets.size());
    const TransformSnapshot& T =
        e.targets[static_cast<std::size_t>(((a.targetIndex[i] % count) + count) % count)];
    if (!a.positionLocked[i] || !T.hasTransform || a.targetOwner[i] != m.transformSnapshot.instanceId) return;
    const Vector3 P = localSpace ? T.localPosition : T.position;
    const float f = e.rate * m.strength * step / m.smoothing;
    a.position[i] =
        e.transition == EffectTransition::Lerp ? Vector3::Lerp(A, P, f) : Vector3::MoveTowards(A, P, f);
    DampVelocity(target, e, i, step);
  } else if (e.kind == Kind::MeshTargets || e.kind == Kind::SkinnedMeshTargets) {
    const std::vector<Vector3>* vertices = UsableVertices(e);
    if (!vertices || a.targetOwner[i] != m.transformId) return;
    if (e.transition != EffectTransition::Lerp && e.transition != EffectTransition::MoveTowards) return;
    const Vector3 P = VertexPoint(e, *vertices, a.targetIndex[i]);
    const float f = e.rate * step * m.strength / t / m.smoothing;
    a.position[i] =
        e.transition == EffectTransition::Lerp ? Vector3::Lerp(A, P, f) : Vector3::MoveTowards(A, P, f);
    DampVelocity(target, e, i, step);
  }
}

}  // namespace

void ApplyManipulatorEffect(const ManipulatorTarget& target, const ParticleManipulator& m,
                            const ManipulatorEffect& effect, int index, bool localSpace, float step,
                            Vector3 A, Vector3 B, float t) {
  const auto i = static_cast<std::size_t>(index);
  if (m.Contains(A, B)) {
    Inside(target, m, effect, i, localSpace, step, A, B, t);
    target.arrays.touchedByEffect[i] = 1;
  } else {
    Outside(target, m, effect, i, localSpace, step, A, t);
  }
}

void ApplyManipulator(const ManipulatorTarget& target, const ParticleManipulator& m, int index,
                      bool localSpace, float step, float age, Vector3 A, Vector3 B, float t) {
  if (!m.enabled || !m.transformSnapshot.hasTransform || m.strength == 0 || !m.affectsSystem ||
      !m.InLifetimeRange(age))
    return;
  Vector3 goal;
  float factor = 0;
  if (VelocityBlend(m.kind, m, m.strength, A, B, t, step, goal, factor)) {
    if (!target.settings.skipVelocityEffects && m.Contains(A, B)) {
      Vector3& v = target.arrays.velocity[static_cast<std::size_t>(index)];
      v = Vector3::Lerp(v, goal, factor);
    }
    return;
  }
  if (m.kind == ManipulatorKind::SingleEffect) {
    ApplyManipulatorEffect(target, m, m.mainEffect, index, localSpace, step, A, B, t);
  } else if (m.kind == ManipulatorKind::EffectList) {
    for (const ManipulatorEffect& e : m.effects)
      ApplyManipulatorEffect(target, m, e, index, localSpace, step, A, B, t);
  }
}

void ApplyManipulators(const ManipulatorTarget& target, const std::vector<ParticleManipulator>& manipulators,
                       int index, bool localSpace, float step) {
  const auto i = static_cast<std::size_t>(index);
  for (const ParticleManipulator& m : manipulators) {
    if (!m.transformSnapshot.hasTransform) continue;
    const Vector3 B = localSpace ? m.transformSnapshot.localPosition : m.transformSnapshot.position;
    const Vector3 A = target.arrays.position[i];
    const float t = m.falloff > 0 ? Vector3::Distance(B, A) / m.falloff : 10.0f;
    ApplyManipulator(target, m, index, localSpace, step, target.arrays.life[i], A, B, t);
  }
}

bool ChangeOnlyVelocity(const std::vector<ParticleManipulator>& manipulators) {
  for (const ParticleManipulator& m : manipulators) {
    const bool effects = m.kind == ManipulatorKind::SingleEffect || m.kind == ManipulatorKind::EffectList;
    if (effects && m.enabled && m.transformSnapshot.hasTransform && m.strength != 0 && m.affectsSystem)
      return false;
  }
  return true;
}

namespace {

// The lane types of the steering: one particle's float, or four particles' in a Four. Each
// operation is the same IEEE operation per lane (square root and division included), so the two
// give the same bits.
// Eight particles' floats: what AVX2 takes in one register (elsewhere two), for the steering.
// Every function that takes or returns them is inlined, so no call passes them: the note that
// their passing differs without AVX concerns no call here.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Eight = float __attribute__((vector_size(32)));
using EightBits = std::int32_t __attribute__((vector_size(32)));

template <class T>
[[gnu::always_inline]] inline T Splat(float v) {
  if constexpr (std::is_same_v<T, float>)
    return v;
  else
    return T{v, v, v, v, v, v, v, v};
}
[[gnu::always_inline]] inline float Sqrt(float v) { return std::sqrt(v); }
[[gnu::always_inline]] inline Four Sqrt(Four v) {
#if defined(__SSE__)
  return _mm_sqrt_ps(v);
#else
  for (int k = 0; k < 4; ++k) v[k] = std::sqrt(v[k]);
  return v;
#endif
}
// The four floats from float `from` of eight, and eight from two fours.
template <int kFrom>
[[gnu::always_inline]] inline Four Half(Eight v) {
  return __builtin_shufflevector(v, v, kFrom, kFrom + 1, kFrom + 2, kFrom + 3);
}
[[gnu::always_inline]] inline Eight Joined(Four low, Four high) {
  return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}
[[gnu::always_inline]] inline Eight Sqrt(Eight v) { return Joined(Sqrt(Half<0>(v)), Sqrt(Half<4>(v))); }
// A mask true in every lane.
template <class T>
[[gnu::always_inline]] inline auto Every() {
  if constexpr (std::is_same_v<T, float>)
    return true;
  else
    return EightBits{-1, -1, -1, -1, -1, -1, -1, -1};
}
// `a && b`, lane by lane.
[[gnu::always_inline]] inline bool Both(bool a, bool b) { return a && b; }
[[gnu::always_inline]] inline EightBits Both(EightBits a, EightBits b) { return a & b; }
// `pick ? a : b`, lane by lane.
[[gnu::always_inline]] inline float Pick(bool pick, float a, float b) { return pick ? a : b; }
// (The builtin, not std::bit_cast: a call left in an unoptimised build would pass the vectors
// between the AVX2 version and one built without it, which pass them differently.)
[[gnu::always_inline]] inline Eight Pick(EightBits pick, Eight a, Eight b) {
  return __builtin_bit_cast(
      Eight, (pick & __builtin_bit_cast(EightBits, a)) | (~pick & __builtin_bit_cast(EightBits, b)));
}

// What the steering of one manipulator reads of it, for a block.
struct Steering {
  Steering(const ParticleManipulator& m, Vector3 position, float passStep)
      : B(position),
        up(m.transformSnapshot.up),
        s(m.strength),
        smoothing(m.smoothing),
        falloff(m.falloff),
        size(m.size),
        lifeMin(m.lifetimeMin),
        lifeMax(m.lifetimeMax),
        step(passStep),
        filtered(m.lifetimeFilter),
        inverse(m.inverse) {}
  Steering() = default;
  Vector3 B, up;
  float s = 0, smoothing = 0, falloff = 0, size = 0, lifeMin = 0, lifeMax = 0, step = 0;
  bool filtered = false, inverse = false;
};

// One velocity kind on one particle or four: VelocityBlend, Contains (a sphere) and the blend of
// ApplyManipulator, as selects. (ax, ay, az) is A, v the velocity. Distance(B, A) and Contains'
// Distance(A, B) are the same bits (the squares of opposite differences).
template <ManipulatorKind kKind, class T>
[[gnu::always_inline]] inline void Steer(const Steering& c, T ax, T ay, T az, T life, T& vx, T& vy, T& vz) {
  const T bx = Splat<T>(c.B.x), by = Splat<T>(c.B.y), bz = Splat<T>(c.B.z);
  const T s = Splat<T>(c.s);
  const T dx = bx - ax, dy = by - ay, dz = bz - az;  // B - A
  const T d = Sqrt(dx * dx + dy * dy + dz * dz);
  const T t = c.falloff > 0 ? d / Splat<T>(c.falloff) : Splat<T>(10.0f);
  const T size = Splat<T>(c.size);
  const auto inside = c.inverse ? d >= size : d <= size;
  const auto inRange =
      c.filtered ? Both(Splat<T>(c.lifeMin) <= life, life <= Splat<T>(c.lifeMax)) : Every<T>();
  T gx, gy, gz, factor;
  if constexpr (kKind == ManipulatorKind::Attraction) {
    const T st = s / t;
    gx = dx * st, gy = dy * st, gz = dz * st;
    factor = st * Splat<T>(c.step) / Splat<T>(c.smoothing);
  } else if constexpr (kKind == ManipulatorKind::Repulsion) {
    const T st = s / t;
    gx = (ax - bx) * st, gy = (ay - by) * st, gz = (az - bz) * st;
    factor = st * Splat<T>(c.step) / Splat<T>(c.smoothing);
  } else if constexpr (kKind == ManipulatorKind::SteadyAttraction) {
    gx = dx * s / t, gy = dy * s / t, gz = dz * s / t;
    factor = Splat<T>(c.step / c.smoothing);
  } else {
    const T ux = Splat<T>(c.up.x), uy = Splat<T>(c.up.y), uz = Splat<T>(c.up.z);
    const T cx = uy * dz - uz * dy, cy = uz * dx - ux * dz, cz = ux * dy - uy * dx;  // Cross(up, B - A)
    gx = dx * s / t - cx * s / t, gy = dy * s / t - cy * s / t, gz = dz * s / t - cz * s / t;
    factor = Splat<T>(c.s * c.step) / t / Splat<T>(c.smoothing);
  }
  const T zero = Splat<T>(0.0f), one = Splat<T>(1.0f);
  const T share = Pick(factor < zero, zero, Pick(factor > one, one, factor));  // Mathf::Clamp01
  const auto steered = Both(inside, inRange);
  vx = Pick(steered, vx + (gx - vx) * share, vx);
  vy = Pick(steered, vy + (gy - vy) * share, vy);
  vz = Pick(steered, vz + (gz - vz) * share, vz);
}

// One manipulator's steering by its kind.
template <class T>
[[gnu::always_inline]] inline void SteerBy(const Steering& c, ManipulatorKind kind, T ax, T ay, T az, T life,
                                           T& vx, T& vy, T& vz) {
  switch (kind) {
    case ManipulatorKind::Attraction:
      Steer<ManipulatorKind::Attraction>(c, ax, ay, az, life, vx, vy, vz);
      break;
    case ManipulatorKind::SteadyAttraction:
      Steer<ManipulatorKind::SteadyAttraction>(c, ax, ay, az, life, vx, vy, vz);
      break;
    case ManipulatorKind::Repulsion:
      Steer<ManipulatorKind::Repulsion>(c, ax, ay, az, life, vx, vy, vz);
      break;
    case ManipulatorKind::Vortex: Steer<ManipulatorKind::Vortex>(c, ax, ay, az, life, vx, vy, vz); break;
    default: break;
  }
}

// The velocity manipulators that steer a block, in order: up to kSteeringsAtOnce go over the
// block together, each four particles loaded and stored once for all of them.
inline constexpr std::size_t kSteeringsAtOnce = 8;
struct Steerings {
  const Steering* c;
  const ManipulatorKind* kind;
  std::size_t count;
};

// The x, y and z of eight particles of a Vector3 array from flat float `f` on, and back.
struct EightApart {
  [[gnu::always_inline]] EightApart(const Vector3* v, std::size_t f) {
    const Four low[3] = {Load(v, f), Load(v, f + 4), Load(v, f + 8)};
    const Four high[3] = {Load(v, f + 12), Load(v, f + 16), Load(v, f + 20)};
    const Apart l(low), h(high);
    x = Joined(l.x, h.x), y = Joined(l.y, h.y), z = Joined(l.z, h.z);
  }
  [[gnu::always_inline]] void Store(Vector3* v, std::size_t f) const {
    const Together low(Half<0>(x), Half<0>(y), Half<0>(z)), high(Half<4>(x), Half<4>(y), Half<4>(z));
    for (std::size_t k = 0; k < 3; ++k) {
      effects::Store(v, f + 4 * k, low.lane[k]);
      effects::Store(v, f + 12 + 4 * k, high.lane[k]);
    }
  }
  Eight x, y, z;
};

// Steer over a block, eight particles at a time over the vectors' floats, the last few one by
// one; each particle takes the manipulators in their order.
[[gnu::always_inline]] inline void SteerBlock(const Steerings& m, const ParticleLanes& lanes,
                                              std::size_t begin, std::size_t end) {
  const ParticleLanes a = lanes;  // a local copy: the stores cannot change its pointers
  std::size_t i = begin;
  for (; i + 8 <= end; i += 8) {
    const std::size_t f = 3 * i;
    const EightApart A(a.position, f);
    EightApart v(a.velocity, f);
    Eight life;
    std::memcpy(&life, a.life + i, sizeof life);
    for (std::size_t k = 0; k < m.count; ++k) SteerBy(m.c[k], m.kind[k], A.x, A.y, A.z, life, v.x, v.y, v.z);
    v.Store(a.velocity, f);
  }
  for (; i < end; ++i) {
    const Vector3 A = a.position[i];
    Vector3& v = a.velocity[i];
    for (std::size_t k = 0; k < m.count; ++k)
      SteerBy(m.c[k], m.kind[k], A.x, A.y, A.z, a.life[i], v.x, v.y, v.z);
  }
}

}  // namespace

EFFECTS_WIDER_VECTORS bool ApplyVelocityManipulators(const std::vector<ParticleManipulator>& manipulators,
                                                     const ParticleLanes& lanes, std::size_t begin,
                                                     std::size_t end, bool localSpace, float step) {
  const auto applies = [](const ParticleManipulator& m) {
    const bool velocityKind = m.kind == ManipulatorKind::Attraction ||
                              m.kind == ManipulatorKind::SteadyAttraction ||
                              m.kind == ManipulatorKind::Repulsion || m.kind == ManipulatorKind::Vortex;
    return velocityKind && m.transformSnapshot.hasTransform && m.enabled && m.strength != 0 &&
           m.affectsSystem;
  };
  for (const ParticleManipulator& m : manipulators)
    if (applies(m) && m.shape == ManipulatorShape::Box) return false;
  Steering c[kSteeringsAtOnce];
  ManipulatorKind kind[kSteeringsAtOnce];
  std::size_t count = 0;
  for (auto m = manipulators.begin(); m != manipulators.end(); ++m) {
    if (applies(*m)) {
      c[count] =
          Steering(*m, localSpace ? m->transformSnapshot.localPosition : m->transformSnapshot.position, step);
      kind[count++] = m->kind;
    }
    // A full chunk, or the last: steered over the block (no lambda, so that each version of this
    // function has its own loop).
    if (count == kSteeringsAtOnce || (count > 0 && m + 1 == manipulators.end())) {
      SteerBlock({c, kind, count}, lanes, begin, end);
      count = 0;
    }
  }
  return true;
}

}  // namespace effects
