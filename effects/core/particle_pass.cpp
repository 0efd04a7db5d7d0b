// The calculation pass: the body of a system's worker item. Under the system's lock it walks every
// particle once: fade, colour, source target, birth capture, size, motion, rotation, events, age,
// death and rebirth, and the write into the engine record. It reads only its work item and the
// system's arrays, so it never touches a scene object. Where the settings allow, the steady sweep
// (particle_sweep.h) moves the particles that only move on, block by block, and the step here
// takes the others of each block in order.
#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "effects/core/particle_engine_system.h"
#include "effects/core/particle_step.h"
#include "effects/core/particle_sweep.h"
#include "effects/core/particle_targets.h"
#include "effects/manipulators/manipulator_apply.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/ray_placed_sources.h"
#include "platform/math/mathf.h"
#include "platform/workers/shared_blocks.h"
#include "platform/workers/worker_pool.h"

namespace effects {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

// The share of its life a particle has lived, 0..1 (0 for a system without a lifetime).
float AgeFraction(float life, float lifetime) {
  return lifetime > 0 ? step::Age<false>(life, lifetime) : 0.0f;
}

const engine::Gradient& Required(const std::shared_ptr<engine::Gradient>& g) {
  if (!g) throw engine::MissingReferenceError("the system has no lifetime colour gradient");
  return *g;
}

template <class T>
const T& Required(const std::shared_ptr<T>& curve, const char* what) {
  if (!curve) throw engine::MissingReferenceError(std::string("the system has no ") + what);
  return *curve;
}

template <class T>
const T& Needed(const T* curve, const char* what) {
  if (!curve) throw engine::MissingReferenceError(std::string("the system has no ") + what);
  return *curve;
}

void CheckLengths(const ParticleArrays& a, std::size_t n) {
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
      if (s.limitAlphaByGradient)
        c.a = engine::Mathf::Clamp(Required(s.lifetimeColor).Evaluate(age).a, 0.0f, c.a);
      return c;
    }
    case ColorSource::LifetimeGradient: return Required(s.lifetimeColor).Evaluate(age);
    case ColorSource::PerParticleGradient: {
      if (s.lifetimeColors.empty()) return Required(s.lifetimeColor).Evaluate(age);
      const auto count = static_cast<int>(s.lifetimeColors.size());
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
  record.velocity =
      Vector3::Slerp(record.velocity, a.position[i] - a.previousPosition[i], item.step * s.velocityAlignRate);
  if (s.useStretchCurve)
    record.velocity *= Required(s.stretchOverLifetime, "stretch curve")
                           .Evaluate(s.lifetime > 0 ? a.life[i] / s.lifetime : 0.0f);
}

// The settings the loop tests, read once per pass. The loop stores through float arrays, which
// could alias the snapshot's fields, so reading them there would reload each for every particle.
struct PassSettings {
  explicit PassSettings(const CalculationWorkItem& item)
      : s(item.settings),
        gradient(s.lifetimeColor.get()),
        sizeCurve(s.sizeOverLifetime.get()),
        velocityCurves(s.velocityOverLifetime.get()),
        followCurve(s.followCurve.get()),
        manipulators(item.manipulators && !item.manipulators->empty() ? item.manipulators.get() : nullptr),
        gravity(s.gravity),
        reflectionFactors(s.reflectionFactors),
        parking(item.parkingPosition),
        L(s.lifetime),
        step(item.step),
        fadeStep(s.fadeTime > 0 ? item.prepareDeltaTime / s.fadeTime : 0.0f),
        maxVelocity(s.maxVelocity),
        damping(s.damping),
        sourceVelocityFactor(s.sourceVelocityFactor),
        sizeMultiplier(s.sizeMultiplier),
        hiddenCount(s.hiddenCount),
        fades(s.fadeTime > 0),
        script(s.sourceMode == ParticleSourceMode::Script),
        targets(s.emit && !script),
        originTargets(s.sourceMode == ParticleSourceMode::Transform && !item.hasLayerOffset),
        origin{item.sourcePosition, step::Turn(item.sourceRotation), s.skipVelocityEffects,
               s.applyInitialLocalVelocity, item.localSpace && s.followSourceMotion},
        localSpace(item.localSpace),
        gradientColor(gradient && !s.limitAlphaByGradient && GradientOnly(s)),
        skipVelocityEffects(s.skipVelocityEffects),
        follow(s.followSourceMotion),
        reflection(s.applyReflection),
        reflectFromTarget(s.reflectionReference == 0),
        inheritVelocity(s.inheritSourceVelocity && !script),
        lockX(s.velocityAxisLock.x),
        lockY(s.velocityAxisLock.y),
        lockZ(s.velocityAxisLock.z),
        useSizeCurve(s.useSizeOverLifetime),
        useVelocityCurves(s.applyVelocityOverLifetime),
        useFollowCurve(s.useFollowCurve),
        stretched(item.stretchedRendering),
        alignRotation(s.alignRotationToMovement),
        alignmentAxis(s.alignmentAxis),
        copyPositions(s.copyPositionsBeforeCalculation),
        loop(s.loop),
        deactivateWhenFinished(s.deactivateWhenFinished) {}

  // None of the settings the specialised loop leaves out is in use (timer events aside).
  [[nodiscard]] bool Plain() const { return !manipulators && PlainBesidesManipulators(); }
  [[nodiscard]] bool PlainBesidesManipulators() const {
    return !fades && hiddenCount <= 0 && !skipVelocityEffects && !reflection && !useVelocityCurves &&
           !(damping > 0) && !lockX && !lockY && !lockZ && !useFollowCurve && !stretched && !alignRotation &&
           !copyPositions;
  }

  // The colour rule reads the lifetime gradient alone (for particles without a colour effect).
  static bool GradientOnly(const ParticleSettings& s) {
    switch (s.colorSource) {
      case ColorSource::LifetimeGradient: return true;
      case ColorSource::PerParticleGradient: return s.lifetimeColors.empty();
      case ColorSource::Source:
        return s.sourceMode == ParticleSourceMode::Transform ||
               s.sourceMode == ParticleSourceMode::MeshSource ||
               s.sourceMode == ParticleSourceMode::SkinnedMeshSource;
    }
    return false;
  }

  const ParticleSettings& s;
  const engine::Gradient* gradient;
  // The curves; a missing one that is in use is reported when a particle first needs it.
  const engine::AnimationCurve* sizeCurve;
  const AxisCurveSet* velocityCurves;
  const engine::AnimationCurve* followCurve;
  const std::vector<ParticleManipulator>* manipulators;
  Vector3 gravity, reflectionFactors, parking;
  float L, step, fadeStep, maxVelocity, damping, sourceVelocityFactor, sizeMultiplier;
  int hiddenCount;
  bool fades, script, targets, originTargets;
  OriginTarget origin;
  bool localSpace, gradientColor, skipVelocityEffects, follow, reflection, reflectFromTarget, inheritVelocity,
      lockX, lockY, lockZ, useSizeCurve, useVelocityCurves, useFollowCurve, stretched, alignRotation;
  Vector3 alignmentAxis;
  bool copyPositions, loop, deactivateWhenFinished;
};

// Step 10: gravity, limits, integration and following, for a particle that is not pinned. Kept
// inline so that the loop's hoisted settings stay in registers. `kPlain`: the pass is known to
// use none of reflection, velocity curves, damping, axis locks, the follow curve or stretching.
template <bool kPlain>
[[gnu::always_inline]] inline void Simulate(const CalculationWorkItem& item, const PassSettings& p,
                                            const ParticleLanes& a, Particle& record, std::size_t i,
                                            float age, bool resumed) {
  const float step = p.step;
  Vector3& v = a.velocity[i];
  if (!kPlain && p.reflection) {
    const Vector3 from = p.reflectFromTarget ? a.targetPosition[i] : a.previousPosition[i];
    const Vector3 n = (from - a.position[i]).normalized();
    v += Vector3::Reflect(Vector3::Scale(v, p.reflectionFactors), n) * step;
  }
  if (!resumed && p.inheritVelocity && a.life[i] == 0)
    v = step::Inherited(v, a.targetPosition[i], a.previousTargetPosition[i], p.sourceVelocityFactor);
  a.previousTargetPosition[i] = a.targetPosition[i];
  v = step::Fallen(v, p.gravity * step);
  if (!kPlain && p.useVelocityCurves) v += Needed(p.velocityCurves, "velocity curves").Evaluate(age) * step;
  if (!step::Moves(v)) return;
  if (v.sqrMagnitude() > p.maxVelocity * p.maxVelocity) v = Vector3::ClampMagnitude(v, p.maxVelocity);
  if (!kPlain && p.damping > 0) v = Vector3::Lerp(v, Vector3::zero, p.damping * step);
  if (!kPlain && p.lockX) v.x = 0;
  if (!kPlain && p.lockY) v.y = 0;
  if (!kPlain && p.lockZ) v.z = 0;
  a.stepStartPosition[i] = a.previousPosition[i];
  a.position[i] = step::Moved(a.position[i], v, step);
  if (p.follow)
    a.position[i] = step::Followed(
        a.position[i], a.targetVelocity[i],
        !kPlain && p.useFollowCurve ? Needed(p.followCurve, "follow curve").Evaluate(age) : 1.0f);
  if (!kPlain && p.stretched) Stretch(item, a, record, i);
}

// 1. Fade: the fade steps toward shown, or to hidden for the first `hiddenCount` particles; true
// when the particle is hidden now. The plain step shows every particle in full.
template <bool kPlain>
[[gnu::always_inline]] inline bool Fade(const PassSettings& p, const ParticleLanes& a, Particle& record,
                                        std::size_t i) {
  bool hiddenNow = false;
  if (!kPlain && static_cast<int>(i) < p.hiddenCount) {
    if (p.fades && a.fade[i] > 0)
      a.fade[i] -= p.fadeStep;
    else {
      a.hidden[i] = 1;
      a.fade[i] = 0;
      record.startSize = 0;
      hiddenNow = true;
    }
  } else if (!kPlain && p.fades && a.fade[i] < 1) {
    a.fade[i] += p.fadeStep;
  } else {
    a.fade[i] = 1;
    a.hidden[i] = 0;
  }
  return hiddenNow;
}

// 2. Colour: the colour the particle shows now, after the fade, into its record and current colour.
[[gnu::always_inline]] inline Color32 Colour(const CalculationWorkItem& item, const PassSettings& p,
                                             const ParticleLanes& a, Particle& record, std::size_t i,
                                             float age) {
  const Color base = p.gradientColor && !a.colorLocked[i] && !a.colorBlending[i]
                         ? p.gradient->Evaluate(age)
                         : ParticleColor(item, a, record, i, age);
  const Color32 c(step::Faded(base, a.fade[i]));
  record.startColor = c;
  a.currentColor[i] = c;
  return c;
}

// 7. Size: the size at the particle's age, unless an effect holds it (none shown while hidden).
[[gnu::always_inline]] inline void Size(const PassSettings& p, const ParticleLanes& a, Particle& record,
                                        std::size_t i, float age, bool hiddenNow) {
  if (!a.sizeLocked[i])
    a.appliedSize[i] = step::Sized(
        a.size[i], p.useSizeCurve ? Needed(p.sizeCurve, "size curve").Evaluate(age) : 1.0f, p.sizeMultiplier);
  record.startSize = hiddenNow ? 0.0f : a.appliedSize[i];
}

// 11. Rotation: aligned to the last move, or turned on at the particle's speed.
template <bool kPlain>
[[gnu::always_inline]] inline void Rotate(const PassSettings& p, const ParticleLanes& a, Particle& record,
                                          std::size_t i) {
  if (!kPlain && p.alignRotation)
    a.rotation[i] =
        a.initialRotation[i] + ParticleEngineSystem::SignedAngle(
                                   Vector3::up, a.position[i] - a.previousPosition[i], p.alignmentAxis);
  else
    a.rotation[i] = step::Turned(a.rotation[i], a.rotationSpeed[i], p.step);
  record.rotation = a.rotation[i];
}

// 13. Lifetime, for a particle that lives on: the time lived and the record's time remaining.
[[gnu::always_inline]] inline void LiveOn(const ParticleLanes& a, Particle& record, std::size_t i, float t,
                                          float L) {
  a.life[i] = L > 0 ? step::Lived(t, a.birth[i], L) : 0.0f;
  record.remainingLifetime = step::Remaining<false>(a.life[i], L);
}

// The steady sweep's settings when it serves this pass (particle_sweep.h): the plain step, but for
// manipulators that change only velocities, with no event handler to run (one may reach
// other particles; events that only post emissions, from the particles the step takes, keep their order), the
// Transform source at its origin, a positive lifetime, a gradient and a size curve it can evaluate, and
// births that cannot fail.
std::optional<SweepSettings> Sweepable(const CalculationWorkItem& item, const PassSettings& p,
                                       bool timerEvents) {
  const ParticleSettings& s = item.settings;
  if (!p.PlainBesidesManipulators() || (p.manipulators && !ChangeOnlyVelocity(*p.manipulators)) ||
      timerEvents || ((item.hasEvents || item.sendEvent) && !item.eventsOnlyPost) || !p.targets ||
      !p.originTargets || !p.gradientColor || !(p.L > 0) || (p.useSizeCurve && !p.sizeCurve) ||
      (s.applyVelocityShape && !s.velocityShape))
    return std::nullopt;
  const std::optional<TwoKeyGradient> gradient = TwoKeyGradient::Of(*p.gradient);
  if (!gradient) return std::nullopt;
  SweepSettings w;
  w.gradient = *gradient;
  if (p.useSizeCurve) {
    const std::optional<TwoKeyCurve> curve = TwoKeyCurve::Of(*p.sizeCurve);
    if (!curve) return std::nullopt;
    w.sizeCurve = *curve;
  }
  w.useSizeCurve = p.useSizeCurve;
  w.origin = p.origin.origin;
  w.gravity = p.gravity;
  w.rotation = p.origin.rotation;
  w.lifetime = p.L;
  w.time = item.engineTime;
  w.step = p.step;
  w.maxVelocity = p.maxVelocity;
  w.sizeMultiplier = p.sizeMultiplier;
  w.inherit = !item.system->emissionResumed && p.inheritVelocity;
  w.inheritFactor = p.sourceVelocityFactor;
  w.follow = p.follow;
  w.followsMotion = p.origin.followsMotion;
  w.localVelocity = p.origin.localVelocity;
  return w;
}

// The eight marks from `marks` on are all set.
[[gnu::always_inline]] inline bool AllSwept(const std::uint8_t* marks) {
  std::uint64_t word;
  std::memcpy(&word, marks, sizeof word);
  return word == 0x0101010101010101u;
}

// The manipulators before the sweep, block by block. They change only velocities here
// (ChangeOnlyVelocity), which steps 1 to 7 neither read nor write, and read the position and the
// life, which those steps leave as they are for a particle not just born; so they run first, over
// the block, and the sweep takes each particle on from step 9. A newborn, which stands at its
// target by step 8, is held for the full step; and every particle the sweep leaves gets its
// velocity back as it was, for the full step to run the manipulators on.
class ManipulatedBlock {
 public:
  ManipulatedBlock(const PassSettings& p, const ParticleLanes& a, Particle* records)
      : p_(p), a_(a), target_{a, records, p.s} {}

  // Runs the manipulators on [begin, end) and marks the newborns in held().
  void Apply(std::size_t begin, std::size_t end) {
    const float* const life = a_.life + begin;  // a local: the byte stores could alias the pointer
    for (std::size_t k = 0; k < end - begin; ++k) held_[k] = static_cast<std::uint8_t>(life[k] == 0);
    std::memcpy(velocity_, a_.velocity + begin, (end - begin) * sizeof(Vector3));
    if (ApplyVelocityManipulators(*p_.manipulators, a_, begin, end, p_.localSpace, p_.step)) return;
    for (std::size_t i = begin; i < end; ++i)
      if (!held_[i - begin])
        ApplyManipulators(target_, *p_.manipulators, static_cast<int>(i), p_.localSpace, p_.step);
  }
  // Puts back the velocity of every particle of [begin, end) that `done` does not mark.
  void Restore(std::size_t begin, std::size_t end, const std::uint8_t* done) const {
    for (std::size_t i = begin; i < end; ++i)
      if (!done[i - begin]) a_.velocity[i] = velocity_[i - begin];
  }
  [[nodiscard]] const std::uint8_t* held() const { return held_; }

 private:
  const PassSettings& p_;
  const ParticleLanes& a_;
  ManipulatorTarget target_;
  std::uint8_t held_[kSweepBlock];
  Vector3 velocity_[kSweepBlock];
};

// The steady sweep's pass (`sweep`, from Sweepable): steps the steady particles and sets marks[i]
// to 1 for each of them and 0 for the others. Kept out of line, so that the pass's own loop is
// compiled as if it were not there.
[[gnu::noinline]] void Sweep(const SweepSettings& sweep, const PassSettings& p, ParticleArrays& arrays,
                             Particle* records, std::size_t n, std::uint8_t* marks) {
  // The sweep takes the step start and previous positions traded, and leaves them in place
  // (SweepSteady).
  std::swap(arrays.stepStartPosition, arrays.previousPosition);
  const ParticleLanes a(arrays);
  // Each block touches only its own particles, so the blocks go to whichever threads are free, a
  // few sweep blocks at a time (microseconds: the last one claimed never holds the pass up long).
  // Each thread keeps its own manipulated block.
  constexpr std::size_t kSharedSweepBlock = 4 * kSweepBlock;
  if (!p.manipulators) {
    const auto sweepBlocks = [&](std::size_t from, std::size_t to) {
      for (std::size_t begin = from; begin < to; begin += kSweepBlock)
        SweepSteady(sweep, a, records, begin, std::min(to, begin + kSweepBlock), nullptr, marks + begin);
    };
    engine::ShareBlocks(engine::WorkerPool::SharedIfMade(), n, kSharedSweepBlock, sweepBlocks);
    return;
  }
  const auto manipulatedBlocks = [&](std::size_t from, std::size_t to) {
    ManipulatedBlock block(p, a, records);
    for (std::size_t begin = from; begin < to; begin += kSweepBlock) {
      const std::size_t end = std::min(to, begin + kSweepBlock);
      block.Apply(begin, end);
      SweepSteady(sweep, a, records, begin, end, block.held(), marks + begin);
      block.Restore(begin, end, marks + begin);
    }
  };
  engine::ShareBlocks(engine::WorkerPool::SharedIfMade(), n, kSharedSweepBlock, manipulatedBlocks);
}

}  // namespace

float ParticleEngineSystem::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Vector3::Angle(from, to) * (Vector3::Dot(axis, Vector3::Cross(from, to)) >= 0 ? 1.0f : -1.0f);
}

// Every way out of the pass (done, or an error) leaves the system idle and clears the emission
// resume, so a failed pass is logged by the queue and the system carries on at its next update.
void ParticleEngineSystem::CalculateParticles(const CalculationWorkItem& item) {
  ParticleEngineSystem& sys = *item.system;
  if (sys.calculationIdle) return;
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
  if (arrays.hidden.size() != n || arrays.fade.size() != n) {
    arrays.hidden.assign(n, 0);
    arrays.fade.assign(n, 0.0f);
  }
  CheckLengths(arrays, n);
  if (s.sourceMode == ParticleSourceMode::State && s.emit && !item.activeState)
    throw engine::MissingReferenceError("the State mode needs an active state");

  const PassSettings p(item);
  const bool resumed = sys.emissionResumed;
  const float t = item.engineTime;
  const float L = p.L;
  const BirthContext birth = item.birthContext();
  const bool timerEvents = item.timerFired && birth.sendEvent;
  Particle* const records = sys.particles.data();
  // The steady sweep first where it serves (in blocks, each leaving the others of its block
  // untouched); then the loop takes every particle it left, in order.
  // (The sweep trades the step start and previous position arrays, which must be as long as each
  // other for that to leave every array's length as it was.)
  const std::optional<SweepSettings> sweep = arrays.stepStartPosition.size() == arrays.previousPosition.size()
                                                 ? Sweepable(item, p, timerEvents)
                                                 : std::nullopt;
  thread_local std::vector<std::uint8_t> swept;
  if (swept.size() < n) swept.resize(n);
  if (sweep) Sweep(*sweep, p, arrays, records, n, swept.data());
  const std::uint8_t* const sweptMarks = sweep ? swept.data() : nullptr;
  const ParticleLanes a(arrays);
  const bool deathEvents = item.hasEvents;
  bool finished = sys.emissionFinished;
  int firstFinished = sys.firstFinishedIndex;
  // The loop, once for every pass and once specialised for the common settings; it leaves out the
  // particles `skip` marks, when given.
  const auto loop = [&](auto plain, const std::uint8_t* skip) {
    constexpr bool kPlain = decltype(plain)::value;
    for (std::size_t i = 0; i < n; ++i) {
      if (skip) {
        while (i + 8 <= n && AllSwept(skip + i)) i += 8;
        if (i == n || skip[i]) continue;
      }
      const int index = static_cast<int>(i);
      Particle& record = records[i];
      const bool hiddenNow = Fade<kPlain>(p, a, record, i);
      const float age = AgeFraction(a.life[i], L);
      const Color32 c = Colour(item, p, a, record, i, age);
      // 3-5. Target, birth capture, inactive particles.
      if (p.targets) {
        if (p.originTargets)
          ComputeOriginTarget(p.origin, a, i);
        else
          ComputeSourceTarget(item, frame, a, index);
      }
      if (a.life[i] == 0) {
        a.position[i] = a.targetPosition[i];
        a.birthColor[i] = c;
        a.living[i] = a.rebirth[i];
      }
      if (!a.rebirth[i]) {
        a.targetPosition[i] = a.position[i] = p.parking;
        if (kPlain || !p.copyPositions) record.position = p.parking;
        continue;
      }
      if (!(a.life[i] > t + L)) {
        Size(p, a, record, i, age, hiddenNow);
        // 8. Manipulators.
        if (!kPlain && p.manipulators)
          ApplyManipulators({a, records, s}, *p.manipulators, index, p.localSpace, p.step);
        // 9-10. Motion.
        if (!kPlain && p.skipVelocityEffects) {
          if (p.stretched) Stretch(item, a, record, i);
          a.previousTargetPosition[i] = a.targetPosition[i];
          if (!p.script) a.position[i] = a.targetPosition[i];
        } else {
          Simulate<kPlain>(item, p, a, record, i, age, resumed);
        }
        Rotate<kPlain>(p, a, record, i);
        a.previousPosition[i] = a.position[i];
        // 12. Timer events.
        if (!kPlain && timerEvents) (*birth.sendEvent)(sys, index, ParticleEventCondition::Time);
      }
      // 13. Lifetime: living on, or death and rebirth.
      if (a.life[i] < L) {
        LiveOn(a, record, i, t, L);
      } else {
        const float lived = L > 0 ? (t - a.birth[i]) / L : 0.0f;
        if (!p.loop && item.emitStartTime + L - 0.01f < t) {
          finished = true;
          if (p.deactivateWhenFinished && lived > 2.0f && firstFinished == index)
            sys.deactivatePending = true;
          if (firstFinished == -1) firstFinished = index;
        }
        const bool died = a.living[i] != 0;  // one Death per life, none for a phase spent parked
        a.living[i] = 0;
        if (deathEvents && died && birth.sendEvent)
          (*birth.sendEvent)(sys, index, ParticleEventCondition::Death);
        const bool due = a.birth[i] + a.rebirthDelay[i] <= t && !finished && !p.script;
        if (due && (!a.marked[i] || a.death[i] < t))
          InitializeParticle(sys, s, birth, p.stretched, index, sys.orderingRandom);
        else
          a.position[i] = p.parking;
      }
      // 14. Write-back into the record.
      if (kPlain || !p.copyPositions) record.position = a.position[i];
    }
  };
  // The sweep serves only passes whose step is plain but for the manipulators.
  if (p.Plain() && !timerEvents)
    loop(std::true_type{}, sweptMarks);
  else
    loop(std::false_type{}, sweptMarks);
  if (item.turbulence) ApplyTurbulence(*item.turbulence, arrays, n);
  sys.emissionFinished = finished;
  sys.firstFinishedIndex = firstFinished;
}

}  // namespace effects
