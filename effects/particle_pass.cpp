// The calculation pass: the body of a system's worker item. Under the system's lock it walks every
// particle once: fade, colour, source target, birth capture, size, motion, rotation, events, age,
// death and rebirth, and the write into the engine record. It reads only its work item and the
// system's arrays, so it never touches a scene object.
#include <algorithm>

#include "effects/manipulators/manipulator_apply.h"
#include "effects/particle_engine_system.h"
#include "effects/particle_targets.h"
#include "effects/sources/ray_placed_sources.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

// The share of its life a particle has lived, 0..1 (0 for a system without a lifetime).
float AgeFraction(float life, float lifetime) {
  // The clamp holds curves and gradients at their end once life passes the lifetime: life 3 of 4
  // gives 0.75, life 5 of 4 gives 1.
  return lifetime > 0 ? engine::Mathf::Clamp01(life / lifetime) : 0.0f;
}

const engine::Gradient& Required(const std::shared_ptr<engine::Gradient>& g) {
  if (!g) throw engine::MissingReferenceError("the system has no lifetime colour gradient");
  return *g;
}

template <class T>
const T& Required(const std::shared_ptr<T>& curve, const char* what) {
  // Throwing here, before the dereference, ends the whole pass; the exit guard in
  // CalculateParticles still marks the system idle.
  if (!curve) throw engine::MissingReferenceError(std::string("the system has no ") + what);
  return *curve;
}

void CheckLengths(const ParticleArrays& a, std::size_t n) {
  // The macro expands to one size test per particle array. The walk indexes the arrays by record
  // number, so a single short array must stop the pass before the first particle.
  bool ok = true;
#define EFFECTS_CHECK_LENGTH(type, name) ok = ok && a.name.size() >= n;
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_CHECK_LENGTH)
#undef EFFECTS_CHECK_LENGTH
  if (!ok) throw engine::InvalidOperationError("the particle arrays are shorter than the particle records");
}

// The colour of particle i before the fade (step 2).
Color ParticleColor(const CalculationWorkItem& item, const ParticleLanes& a, const Particle& record,
                    std::size_t i, float age) {
  const ParticleSettings& s = item.settings;
  // A locked or blending colour is read back from the record, so the value left there is kept
  // instead of being replaced by the colour source.
  if (a.colorLocked[i] || a.colorBlending[i]) {
    Color c(record.startColor);
    if (a.colorKeepsLifetimeAlpha[i])
      c.a = engine::Mathf::Clamp(Required(s.lifetimeColor).Evaluate(age).a, 0.0f, c.a);
    return c;
  }
  switch (s.colorSource) {
    case ColorSource::Source: {
      Color c;
      switch (s.sourceMode) {
        case ParticleSourceMode::State:
          c = item.useStateColors ? Color(item.activeState->GetColor(static_cast<int>(i)))
                                  : Required(s.lifetimeColor).Evaluate(age);
          break;
        case ParticleSourceMode::Script: c = Color(a.scriptedColor[i]); break;
        case ParticleSourceMode::Transform:
        case ParticleSourceMode::MeshSource:
        case ParticleSourceMode::SkinnedMeshSource: c = Required(s.lifetimeColor).Evaluate(age); break;
        case ParticleSourceMode::Paint: c = PaintColor(item, static_cast<int>(i), age); break;
        case ParticleSourceMode::Projection: c = ProjectionColor(item, static_cast<int>(i), age); break;
      }
      // The upper bound is the colour's own alpha, so the gradient can lower it but not raise it:
      // alpha 0.5 stays 0.5 under a gradient alpha of 0.9 and becomes 0.2 under 0.2.
      if (s.limitAlphaByGradient)
        c.a = engine::Mathf::Clamp(Required(s.lifetimeColor).Evaluate(age).a, 0.0f, c.a);
      return c;
    }
    case ColorSource::LifetimeGradient: return Required(s.lifetimeColor).Evaluate(age);
    case ColorSource::PerParticleGradient: {
      if (s.lifetimeColors.empty()) return Required(s.lifetimeColor).Evaluate(age);
      const auto count = static_cast<int>(s.lifetimeColors.size());
      // The second modulo brings negative ids into range, since C++ keeps the sign of the
      // dividend: with 4 gradients, id 6 gives 2 and id -1 gives -1, then 3.
      const int id = ((a.lifetimeColorId[i] % count) + count) % count;
      return s.lifetimeColors[static_cast<std::size_t>(id)].gradient.Evaluate(age);
    }
  }
  return Color(record.startColor);  // no colour rule: the colour stays
}

// The stretched-particle update: the record's velocity turns toward the last move, scaled by the
// stretch curve (pinned and simulated particles alike).
void Stretch(const CalculationWorkItem& item, const ParticleLanes& a, Particle& record, std::size_t i) {
  const ParticleSettings& s = item.settings;
  // The last move is position minus previousPosition, so this must run before the pass overwrites
  // previousPosition after the rotation step.
  record.velocity =
      Vector3::Slerp(record.velocity, a.position[i] - a.previousPosition[i], item.step * s.velocityAlignRate);
  if (s.useStretchCurve)
    record.velocity *= Required(s.stretchOverLifetime, "stretch curve")
                           .Evaluate(s.lifetime > 0 ? a.life[i] / s.lifetime : 0.0f);
}

// Step 10: gravity, limits, integration and following, for a particle that is not pinned.
void Simulate(const CalculationWorkItem& item, const ParticleLanes& a, Particle& record, std::size_t i,
              float age, bool resumed) {
  const ParticleSettings& s = item.settings;
  const float step = item.step;
  Vector3& v = a.velocity[i];
  if (s.applyReflection) {
    const Vector3 from = s.reflectionReference == 0 ? a.targetPosition[i] : a.previousPosition[i];
    const Vector3 n = (from - a.position[i]).normalized();
    v += Vector3::Reflect(Vector3::Scale(v, s.reflectionFactors), n) * step;
  }
  // A life of exactly 0 marks the particle's first pass, so the source's motion is added once per
  // life. It is left out when emission has just resumed.
  if (!resumed && s.inheritSourceVelocity && a.life[i] == 0 && s.sourceMode != ParticleSourceMode::Script)
    v += (a.targetPosition[i] - a.previousTargetPosition[i]) * s.sourceVelocityFactor;
  // Advanced only after the inherited velocity has used the old value; the other order would make
  // that difference zero.
  a.previousTargetPosition[i] = a.targetPosition[i];
  v -= s.gravity * step;
  if (s.applyVelocityOverLifetime)
    v += Required(s.velocityOverLifetime, "velocity curves").Evaluate(age) * step;
  // An exactly zero velocity ends the step here, so the follow motion and the stretch below don't
  // run either.
  if (v.x == 0 && v.y == 0 && v.z == 0) return;
  // Comparing squares avoids a square root for particles under the limit.
  if (v.sqrMagnitude() > s.maxVelocity * s.maxVelocity) v = Vector3::ClampMagnitude(v, s.maxVelocity);
  // The share removed grows with the step: damping 2 at a step of 0.02 takes 4 percent of the
  // velocity.
  if (s.damping > 0) v = Vector3::Lerp(v, Vector3::zero, s.damping * step);
  // Locks come after the limit, so a locked axis still counts toward the speed: (6, 8, 0) limited
  // to 5 becomes (3, 4, 0), and locking y leaves (3, 0, 0).
  if (s.velocityAxisLock.x) v.x = 0;
  if (s.velocityAxisLock.y) v.y = 0;
  if (s.velocityAxisLock.z) v.z = 0;
  a.stepStartPosition[i] = a.previousPosition[i];
  a.position[i] += v * step;
  // targetVelocity is the distance the target moved between passes, not a rate, so it isn't
  // multiplied by the step.
  if (s.followSourceMotion)
    a.position[i] += a.targetVelocity[i] *
                     (s.useFollowCurve ? Required(s.followCurve, "follow curve").Evaluate(age) : 1.0f);
  if (item.stretchedRendering) Stretch(item, a, record, i);
}

}  // namespace

float ParticleEngineSystem::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The cross product's side relative to the axis gives the sign. From up to right around +z, the
  // cross product is (0, 0, -1), giving -90; parallel and opposite vectors have a zero cross
  // product and count as positive.
  return Vector3::Angle(from, to) * (Vector3::Dot(axis, Vector3::Cross(from, to)) >= 0 ? 1.0f : -1.0f);
}

// Every way out of the pass (done, or an error) leaves the system idle and clears the emission
// resume, so a failed pass is logged by the queue and the system carries on at its next update.
void ParticleEngineSystem::CalculateParticles(const CalculationWorkItem& item) {
  ParticleEngineSystem& sys = *item.system;
  if (sys.calculationIdle) return;
  // Declared before the lock, so it is destroyed after it: calculationIdle turns true only once
  // the lock has been released.
  struct IdleAtExit {
    ParticleEngineSystem& s;
    ~IdleAtExit() {
      s.emissionResumed = false;
      s.calculationIdle = true;
    }
  } idleAtExit{sys};
  std::lock_guard lock(sys.calculationLock);
  const ParticleSettings& s = item.settings;
  const SourceFrame frame{engine::Matrix4x4::TRS(item.sourcePosition, item.sourceRotation, item.sourceScale),
                          engine::Matrix4x4::TRS(Vector3::zero, item.sourceRotation, Vector3::one)};
  if (item.computeSkinnedVertices && item.skinnedPoints) item.skinnedPoints->Compute();
  ParticleArrays& arrays = sys.particleArrays;
  const std::size_t n = sys.particles.size();
  // New fade values start at 0, so after a change in particle count every visible particle fades
  // in again when fadeTime is above 0.
  if (arrays.hidden.size() != n || arrays.fade.size() != n) {
    arrays.hidden.assign(n, 0);
    arrays.fade.assign(n, 0.0f);
  }
  CheckLengths(arrays, n);
  const ParticleLanes a(arrays);
  Particle* const records = sys.particles.data();
  // Checked once up front because ComputeSourceTarget dereferences activeState without a test.
  if (s.sourceMode == ParticleSourceMode::State && s.emit && !item.activeState)
    throw engine::MissingReferenceError("the State mode needs an active state");

  const bool script = s.sourceMode == ParticleSourceMode::Script;
  const bool resumed = sys.emissionResumed;
  const float t = item.engineTime;
  const float L = s.lifetime;
  const BirthContext birth = item.birthContext();
  // Both values are worked on as locals and stored after the walk, so a pass that throws leaves
  // the system's previous ones in place.
  bool finished = sys.emissionFinished;
  int firstFinished = sys.firstFinishedIndex;
  for (std::size_t i = 0; i < n; ++i) {
    const int index = static_cast<int>(i);
    Particle& record = records[i];
    // 1. Fade.
    bool hiddenNow = false;
    // The first hiddenCount particles fade out and the others fade in. With fadeTime 0.5 and a
    // delta of 0.1, fade changes by 0.2 a pass, about five passes for the full range.
    if (index < s.hiddenCount) {
      if (a.fade[i] > 0 && s.fadeTime > 0)
        a.fade[i] -= item.prepareDeltaTime / s.fadeTime;
      else {
        a.hidden[i] = 1;
        a.fade[i] = 0;
        record.startSize = 0;
        hiddenNow = true;
      }
    } else if (a.fade[i] < 1 && s.fadeTime > 0) {
      a.fade[i] += item.prepareDeltaTime / s.fadeTime;
    } else {
      a.fade[i] = 1;
      a.hidden[i] = 0;
    }
    // 2. Colour.
    float age = AgeFraction(a.life[i], L);
    const Color32 c(ParticleColor(item, a, record, i, age) * a.fade[i]);
    record.startColor = c;
    a.currentColor[i] = c;
    // 3-5. Target, birth capture, inactive particles.
    if (s.emit && !script) ComputeSourceTarget(item, frame, a, index);
    // A newborn starts on its source target, so this has to follow ComputeSourceTarget. Later
    // passes leave position to the motion step.
    if (a.life[i] == 0) {
      a.position[i] = a.targetPosition[i];
      a.birthColor[i] = c;
    }
    // An inactive particle is parked and leaves the loop here, so it neither ages nor reaches the
    // rebirth test below.
    if (!a.rebirth[i]) {
      a.targetPosition[i] = a.position[i] = item.parkingPosition;
      if (!s.copyPositionsBeforeCalculation) record.position = item.parkingPosition;
      continue;
    }
    if (!(a.life[i] > t + L)) {
      // 7. Size.
      if (!a.sizeLocked[i])
        a.appliedSize[i] =
            a.size[i] *
            (s.useSizeOverLifetime ? Required(s.sizeOverLifetime, "size curve").Evaluate(age) : 1.0f) *
            s.sizeMultiplier;
      // hiddenNow is tested again because the size step has just recomputed appliedSize, which
      // would otherwise bring a hidden particle back.
      record.startSize = hiddenNow ? 0.0f : a.appliedSize[i];
      // 8. Manipulators.
      if (item.manipulators && !item.manipulators->empty())
        ApplyManipulators({a, records, s}, *item.manipulators, index, item.localSpace, item.step);
      // 9-10. Motion.
      if (s.skipVelocityEffects) {
        // Pinned particles don't integrate velocity: they take the target's position each pass,
        // while in Script mode the position is left as it was set.
        if (item.stretchedRendering) Stretch(item, a, record, i);
        a.previousTargetPosition[i] = a.targetPosition[i];
        if (!script) a.position[i] = a.targetPosition[i];
      } else {
        Simulate(item, a, record, i, age, resumed);
      }
      // 11. Rotation.
      if (s.alignRotationToMovement)
        a.rotation[i] = a.initialRotation[i] +
                        SignedAngle(Vector3::up, a.position[i] - a.previousPosition[i], s.alignmentAxis);
      else
        a.rotation[i] += a.rotationSpeed[i] * item.step;
      record.rotation = a.rotation[i];
      // Stretching, reflection and movement alignment above all need the old value, so this update
      // comes last among them.
      a.previousPosition[i] = a.position[i];
      // 12. Timer events.
      if (item.timerFired && birth.sendEvent) (*birth.sendEvent)(sys, index, ParticleEventCondition::Time);
    }
    // 13. Lifetime.
    if (a.life[i] < L) {
      // Life is refreshed only after the steps above have used it, so they work with the age from
      // the previous pass and a newborn is seen with life 0 throughout its first one.
      a.life[i] = L > 0 ? (t - a.birth[i]) / L * L : 0.0f;
      // The floor keeps a living particle's record above zero: with L = 2 and life 1.95, the
      // remaining 0.05 is written as 0.1.
      record.remainingLifetime = engine::Mathf::Clamp(L - a.life[i], 0.1f, L);
      a.deathReported[i] = 0;
    } else {
      // Counted in lifetimes, so the 2.0 below means two full lifetimes since birth.
      const float lived = L > 0 ? (t - a.birth[i]) / L : 0.0f;
      // Without looping, emission lasts one lifetime: started at 10 with L = 2, it counts as
      // finished once t passes 11.99.
      if (!s.loop && item.emitStartTime + L - 0.01f < t) {
        finished = true;
        // Tested before firstFinished is assigned, so the particle that finishes first can request
        // deactivation in a later pass at the earliest.
        if (s.deactivateWhenFinished && lived > 2.0f && firstFinished == index) sys.deactivatePending = true;
        if (firstFinished == -1) firstFinished = index;
      }
      if (item.hasEvents && !a.deathReported[i]) {
        a.deathReported[i] = 1;  // one Death per life
        if (birth.sendEvent) (*birth.sendEvent)(sys, index, ParticleEventCondition::Death);
      }
      // finished may have been set by an earlier particle in this same walk, which already stops
      // rebirths for those after it.
      const bool due = a.birth[i] + a.rebirthDelay[i] <= t && !finished && !script;
      // A marked particle also waits until its death time has passed. Until a rebirth is allowed,
      // the particle stays at the parking position.
      if (due && (!a.marked[i] || a.death[i] < t))
        InitializeParticle(sys, s, birth, item.stretchedRendering, index, sys.orderingRandom);
      else
        a.position[i] = item.parkingPosition;
    }
    // 14. Write-back into the record.
    if (!s.copyPositionsBeforeCalculation) record.position = a.position[i];
  }
  // Runs after the walk on the arrays alone, when the loop has already written the records.
  if (item.turbulence) ApplyTurbulence(*item.turbulence, arrays, n);
  sys.emissionFinished = finished;
  sys.firstFinishedIndex = firstFinished;
}

}  // namespace effects
