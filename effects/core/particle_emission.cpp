// Particle birth and the emission operations of the Script mode: a fixed pool written in cyclic
// order, never grown.
#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_system_internal.h"
#include "platform/runtime/log.h"

namespace effects {
namespace {

// Reads the live engine statics, so it serves births made outside a pass; a pass uses
// CalculationWorkItem::birthContext instead. The context points at the system's own eventSink and
// must not outlive it.
BirthContext MainThreadContext(const ParticleEngineSystem& system) {
  return {ParticleEngineApi::engineTime, ParticleEngineApi::parkingPosition,
          system.eventSink ? &system.eventSink : nullptr};
}

// The pool is complete: every array as long as the records.
void CheckPool(const ParticleEngineSystem& s) {
  const auto n = static_cast<std::size_t>(s.particleCount);
  const ParticleArrays& a = s.particleArrays;
  // life and initialRotation are measured on behalf of all the arrays. EmitParticle writes by
  // index without further tests, so this must pass first.
  if (!s.hasParticleArrays || s.particles.size() != n || a.life.size() != n || a.initialRotation.size() != n)
    throw engine::InvalidOperationError("the particle pool of '" + s.name() + "' is not set up");
}

EmitRequest Request(EmitRequestKind kind, engine::Color32 color, engine::Vector3 position,
                    engine::Vector3 velocity) {
  EmitRequest r;
  r.kind = kind;
  r.color = color;
  r.position = position;
  r.velocity = velocity;
  return r;
}

EmitRequest BurstRequest(EmitRequestKind kind, int count, engine::Color32 color, engine::Vector3 position,
                         engine::Vector3 positionMax, engine::Vector3 velocityMin,
                         engine::Vector3 velocityMax) {
  EmitRequest r = Request(kind, color, position, velocityMin);
  r.count = count;
  r.positionMax = positionMax;
  r.velocityMax = velocityMax;
  return r;
}

// Scales v component by component by the shape's value at `at`, a fraction of the pool or of the
// burst. The switch without a shape is an error, not a pass-through.
engine::Vector3 Shaped(const ParticleSettings& s, engine::Vector3 v, float at) {
  if (!s.applyVelocityShape) return v;
  if (!s.velocityShape)
    throw engine::MissingReferenceError("applyVelocityShape is set without a velocityShape");
  return engine::Vector3::Scale(v, s.velocityShape->Evaluate(at));
}

}  // namespace

// One draw is spent even when min equals max, so a zero-width range still moves the generator on.
// From 2 to 4, a draw of 0.25 gives 2.5.
float ParticleEngineSystem::RandomRange(engine::SystemRandom& generator, float min, float max) {
  return static_cast<float>(static_cast<double>(min) +
                            static_cast<double>(max - min) * generator.NextDouble());
}

engine::Vector3 ParticleEngineSystem::RandomVector3(engine::SystemRandom& generator, engine::Vector3 min,
                                                    engine::Vector3 max) {
  // Separate statements fix the order of the draws as x, y, z; as arguments of a call they could
  // run in another order, and the same seed would give other vectors.
  const float x = RandomRange(generator, min.x, max.x);
  const float y = RandomRange(generator, min.y, max.y);
  const float z = RandomRange(generator, min.z, max.z);
  return {x, y, z};
}

// The draws of one birth come in a fixed order: size, initial velocity, initial local velocity,
// start rotation, scatter; a switched-off step draws nothing.
void ParticleEngineSystem::InitializeParticle(ParticleEngineSystem& system, const ParticleSettings& s,
                                              const BirthContext& context, bool stretched, int i,
                                              engine::SystemRandom& generator) {
  ParticleArrays& a = system.particleArrays;
  const auto k = static_cast<std::size_t>(i);
  Particle& record = system.particles[k];
  const bool script = s.sourceMode == ParticleSourceMode::Script;
  a.rebirthDelay[k] = 0;
  a.life[k] = 0;
  // The new life starts where the last one was due to end, not at the current time, so a birth
  // handled late keeps the rhythm: death 5 with lifetime 2 gives birth 5 and death 7. EmitParticle
  // replaces both from the engine clock.
  a.birth[k] = a.death[k];
  a.death[k] = a.death[k] + s.lifetime;
  // A scripted birth always counts; in the other modes it needs both the system's emit switch and
  // the particle's own emission flag. With 0 the particle still gets its new times but is parked
  // below.
  a.rebirth[k] = script ? 1 : (s.emit ? a.emission[k] : 0);
  a.velocity[k] = engine::Vector3::zero;
  if (s.randomizeSizeOnBirth) a.size[k] = RandomRange(generator, s.sizeMin, s.sizeMax);
  const float shapeAt =
      s.particleCount > 0 ? static_cast<float>(i) / static_cast<float>(s.particleCount) : 0.0f;
  if (!s.skipVelocityEffects) {
    if (s.applyInitialVelocity) {
      if (s.randomizeVelocityOnBirth)
        a.initialVelocity[k] = RandomVector3(generator, s.initialVelocityMin, s.initialVelocityMax);
      a.velocity[k] = Shaped(s, a.initialVelocity[k], shapeAt);
    }
    if (s.applyInitialLocalVelocity && !script) {
      a.initialLocalVelocity[k] =
          RandomVector3(generator, s.initialLocalVelocityMin, s.initialLocalVelocityMax);
      a.velocity[k] = Shaped(s, a.velocity[k] + a.orientedVelocity[k], shapeAt);
    }
    // A stretched particle is drawn along its record's velocity, so a zero velocity is replaced by
    // stretchStartDirection to leave it a direction.
    if (!stretched)
      record.velocity = engine::Vector3::zero;
    else
      record.velocity = a.velocity[k] != engine::Vector3::zero ? a.velocity[k] : s.stretchStartDirection;
  }
  if (script) {
    if (!s.skipVelocityEffects) a.velocity[k] += s.scriptEmitVelocity;
    a.targetPosition[k] = s.scriptEmitPosition;
  }
  if (a.rebirth[k]) {
    if (s.randomizeRotationOnBirth)
      a.initialRotation[k] = RandomRange(generator, s.initialRotationMin, s.initialRotationMax);
    a.rotation[k] = a.initialRotation[k];
    record.rotation = a.rotation[k];
    if (s.applySourceScatter && !script) {
      // Without randomizeScatterOnBirth a scatter is drawn once and kept for later lives; the zero
      // vector stands for none drawn yet.
      if (a.scatterPosition[k] == engine::Vector3::zero || s.randomizeScatterOnBirth)
        a.scatterPosition[k] = RandomVector3(generator, s.sourceScatterMin, s.sourceScatterMax);
    } else {
      a.scatterPosition[k] = engine::Vector3::zero;
    }
    // All the positions start at the target, so the first step measures no movement from where the
    // previous life ended.
    a.position[k] = a.previousPosition[k] = a.stepStartPosition[k] = a.targetPosition[k];
    record.position = a.targetPosition[k];
    if (s.useBirthColor) record.startColor = a.currentColor[k] = a.birthColor[k];
  } else {
    record.position = context.parkingPosition;
  }
  if (s.colorSource == ColorSource::PerParticleGradient && !s.lifetimeColors.empty()) {
    // The counter belongs to the system, so successive births take successive gradients whatever
    // their indices: with three gradients 0, 1, 2, then 0 again.
    system.colorIndexCounter = (system.colorIndexCounter + 1) % static_cast<int>(s.lifetimeColors.size());
    a.lifetimeColorId[k] = system.colorIndexCounter;
  }
  a.touchedByEffect[k] = a.colorLocked[k] = a.colorBlending[k] = a.colorKeepsLifetimeAlpha[k] = 0;
  a.sizeLocked[k] = a.positionLocked[k] = a.marked[k] = 0;
  a.living[k] = 0;  // from the pass that places it
  a.targetIndex[k] = a.targetOwner[k] = a.colorOwner[k] = 0;
  // Raised last, so a handler finds the fields set above already belonging to the new life.
  if (context.sendEvent) (*context.sendEvent)(system, i, ParticleEventCondition::Birth);
}

int ParticleEngineSystem::EmitParticle(engine::Color32 color, engine::Vector3 position,
                                       engine::Vector3 velocity) {
  // Inside a pass the call becomes a request that DrainInboxes carries out later, so no index is
  // known yet and -1 is returned. The test comes before WaitIdle, as a handler would otherwise
  // wait for the pass it runs in.
  if (DeferredFromItem(Request(EmitRequestKind::EmitParticle, color, position, velocity))) return -1;
  WaitIdle();
  const int n = particleCount;
  if (n < 1) {
    engine::Debug::LogWarning(name() + ": cannot emit into an empty particle pool");
    return -1;
  }
  CheckPool(*this);
  // Brings any index into the pool, also a negative one or one left from a larger pool: with n 10,
  // -3 becomes 7 and 12 becomes 2.
  const int i = ((scriptEmitIndex % n) + n) % n;
  scriptEmitIndex = i;
  scriptEmitPosition = position;
  scriptEmitVelocity = velocity;
  scriptEmitColor = engine::Color(color);
  const BirthContext context = MainThreadContext(*this);
  InitializeParticle(*this, *this, context, stretchedRendering, i, random);
  const auto k = static_cast<std::size_t>(i);
  ParticleArrays& a = particleArrays;
  a.lifetimeOffset[k] = 0;
  a.life[k] = 0;
  a.birth[k] = context.engineTime;
  a.death[k] = a.birth[k] + lifetime;
  a.emission[k] = 1;
  a.rebirth[k] = 1;
  a.scriptedColor[k] = color;
  emit = true;
  emitStartTime = context.engineTime;
  emissionFinished = false;
  firstFinishedIndex = -1;
  // The next emission takes the following slot, and slot 0 after the last, even if the particle
  // there is still alive.
  scriptEmitIndex = (i + 1) % n;
  return i;
}

int ParticleEngineSystem::Emit(engine::Color32 color, engine::Vector3 position, engine::Vector3 velocity) {
  if (DeferredFromItem(Request(EmitRequestKind::Emit, color, position, velocity))) return -1;
  // Set before the emission, because a birth takes scriptEmitPosition and scriptEmitVelocity only
  // in Script mode.
  sourceMode = ParticleSourceMode::Script;
  const int i = EmitParticle(color, position, velocity);
  systemGameObject->SetActive(true);
  return i;
}

// Leaves the source mode and the object's active state alone, unlike EmitBurst, so the position
// counts only if the system is already in Script mode.
void ParticleEngineSystem::EmitBurstDirect(int count, engine::Color32 color, engine::Vector3 position,
                                           engine::Vector3 velocityMin, engine::Vector3 velocityMax) {
  if (DeferredFromItem(BurstRequest(EmitRequestKind::EmitBurstDirect, count, color, position, position,
                                    velocityMin, velocityMax)))
    return;
  for (int k = 0; k < count; ++k) {
    // Each velocity is drawn just before its particle's own birth draws, from the same generator.
    // A burst of 4 reads the shape at 0, 0.25, 0.5 and 0.75; a count of 0 or less emits nothing,
    // and a burst larger than the pool overwrites its own first particles.
    const engine::Vector3 v = RandomVector3(random, velocityMin, velocityMax);
    EmitParticle(color, position, Shaped(*this, v, static_cast<float>(k) / static_cast<float>(count)));
  }
}

void ParticleEngineSystem::EmitBurst(int count, engine::Color32 color, engine::Vector3 position,
                                     engine::Vector3 velocityMin, engine::Vector3 velocityMax) {
  if (DeferredFromItem(BurstRequest(EmitRequestKind::EmitBurst, count, color, position, position, velocityMin,
                                    velocityMax)))
    return;
  sourceMode = ParticleSourceMode::Script;
  EmitBurstDirect(count, color, position, velocityMin, velocityMax);
  systemGameObject->SetActive(true);
}

void ParticleEngineSystem::EmitBurstAt(int count, engine::Color32 color, engine::Vector3 positionMin,
                                       engine::Vector3 positionMax, engine::Vector3 velocityMin,
                                       engine::Vector3 velocityMax) {
  if (DeferredFromItem(BurstRequest(EmitRequestKind::EmitBurstAt, count, color, positionMin, positionMax,
                                    velocityMin, velocityMax)))
    return;
  sourceMode = ParticleSourceMode::Script;
  for (int k = 0; k < count; ++k) {
    const engine::Vector3 p = RandomVector3(random, positionMin, positionMax);
    const engine::Vector3 v = RandomVector3(random, velocityMin, velocityMax);
    EmitParticle(color, p, Shaped(*this, v, static_cast<float>(k) / static_cast<float>(count)));
  }
  systemGameObject->SetActive(true);
}

void ParticleEngineSystem::SetEmit(ParticleEngineSystem& system, bool value) {
  EmitRequest request;
  request.kind = EmitRequestKind::SetEmit;
  request.count = value ? 1 : 0;
  if (system.DeferredFromItem(request)) return;
  system.WaitIdle();
  system.emit = value;
  if (value) {
    system.emitStartTime = ParticleEngineApi::engineTime;
    system.emissionFinished = false;
    system.firstFinishedIndex = -1;
    system.systemGameObject->SetActive(true);
    detail::ApplyEmitFlags(system, true, true, ParticleEngineApi::engineTime);
  } else {
    // Switching off writes no particle flags here: later births outside Script mode read emit and
    // are parked, while the particles already alive live out their time.
    system.emitStopTime = ParticleEngineApi::engineTime;
  }
  system.emitApplied = value;
}

void ParticleEngineSystem::SetEmitFlags(ParticleEngineSystem& system, bool value, bool restart) {
  system.WaitIdle();
  detail::ApplyEmitFlags(system, value, restart, ParticleEngineApi::engineTime);
}

void ParticleEngineSystem::MarkParticle(int index) {
  WaitIdle();
  if (index < 0 || static_cast<std::size_t>(index) >= particleArrays.marked.size())
    throw engine::IndexOutOfRangeError("particle index " + std::to_string(index));
  particleArrays.marked[static_cast<std::size_t>(index)] = 1;
  // Puts the particle's age at the full lifetime, so it counts as having reached its end; the next
  // birth clears the mark.
  particleArrays.life[static_cast<std::size_t>(index)] = lifetime;
}

}  // namespace effects
