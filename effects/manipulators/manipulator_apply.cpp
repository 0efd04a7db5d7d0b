// The formulas of the manipulator kinds and effect kinds. The standard effect factor is
// f = rate x step x strength / t / smoothing; blends clamp their factor to [0, 1].
#include "effects/manipulators/manipulator_apply.h"

#include <cmath>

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

// One velocity kind of one manipulator over a block: VelocityBlend, Contains (a sphere) and the
// blend of ApplyManipulator, as selects. Distance(B, A) and Contains' Distance(A, B) are the same
// bits (the squares of opposite differences).
template <ManipulatorKind kKind>
void SteerBlock(const ParticleManipulator& m, Vector3 B, const ParticleLanes& lanes, std::size_t begin,
                std::size_t end, float step) {
  const ParticleLanes a = lanes;  // a local copy: the stores cannot change its pointers
  const float s = m.strength, smoothing = m.smoothing, falloff = m.falloff, size = m.size;
  const float lifeMin = m.lifetimeMin, lifeMax = m.lifetimeMax;
  const bool filtered = m.lifetimeFilter, inverse = m.inverse;
  const Vector3 up = m.transformSnapshot.up;
  for (std::size_t i = begin; i < end; ++i) {
    const Vector3 A = a.position[i];
    const float life = a.life[i];
    const float d = std::sqrt((B - A).sqrMagnitude());
    const float t = falloff > 0 ? d / falloff : 10.0f;
    const bool inside = inverse ? d >= size : d <= size;
    const bool inRange = !filtered || (lifeMin <= life && life <= lifeMax);
    Vector3 goal;
    float factor = 0;
    if constexpr (kKind == ManipulatorKind::Attraction || kKind == ManipulatorKind::Repulsion) {
      const float st = s / t;
      goal = (kKind == ManipulatorKind::Attraction ? B - A : A - B) * st;
      factor = st * step / smoothing;
    } else if constexpr (kKind == ManipulatorKind::SteadyAttraction) {
      goal = (B - A) * s / t;
      factor = step / smoothing;
    } else {
      goal = (B - A) * s / t - Vector3::Cross(up, B - A) * s / t;
      factor = s * step / t / smoothing;
    }
    const Vector3 v = a.velocity[i];
    const Vector3 blended = v + (goal - v) * engine::Mathf::Clamp01(factor);
    if (inside && inRange) a.velocity[i] = blended;
  }
}

}  // namespace

bool ApplyVelocityManipulators(const std::vector<ParticleManipulator>& manipulators,
                               const ParticleLanes& lanes, std::size_t begin, std::size_t end,
                               bool localSpace, float step) {
  const auto applies = [](const ParticleManipulator& m) {
    const bool velocityKind = m.kind == ManipulatorKind::Attraction ||
                              m.kind == ManipulatorKind::SteadyAttraction ||
                              m.kind == ManipulatorKind::Repulsion || m.kind == ManipulatorKind::Vortex;
    return velocityKind && m.transformSnapshot.hasTransform && m.enabled && m.strength != 0 &&
           m.affectsSystem;
  };
  for (const ParticleManipulator& m : manipulators)
    if (applies(m) && m.shape == ManipulatorShape::Box) return false;
  for (const ParticleManipulator& m : manipulators) {
    if (!applies(m)) continue;
    const Vector3 B = localSpace ? m.transformSnapshot.localPosition : m.transformSnapshot.position;
    switch (m.kind) {
      case ManipulatorKind::Attraction:
        SteerBlock<ManipulatorKind::Attraction>(m, B, lanes, begin, end, step);
        break;
      case ManipulatorKind::SteadyAttraction:
        SteerBlock<ManipulatorKind::SteadyAttraction>(m, B, lanes, begin, end, step);
        break;
      case ManipulatorKind::Repulsion:
        SteerBlock<ManipulatorKind::Repulsion>(m, B, lanes, begin, end, step);
        break;
      case ManipulatorKind::Vortex: SteerBlock<ManipulatorKind::Vortex>(m, B, lanes, begin, end, step); break;
      default: break;
    }
  }
  return true;
}

}  // namespace effects
