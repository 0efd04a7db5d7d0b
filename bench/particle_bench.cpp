// The particle calculation pass: particles per second per core at 10k, 100k and 1M particles,
// beside a reference loop that does exactly the pass's work for the same configuration on the
// same arrays and records (the settings tested once, not per particle); two configurations, the
// plain fountain and one with a vortex, a colour manipulator and death events. The reference is
// checked to leave the arrays and records bit-identical to the pass's. Also systems on the worker
// pool as the manager runs them (8 systems of N/8 at 0, 1, 2, 4 and 8 workers) beside the same
// dispatch of triad jobs over as many bytes (the machine's memory ceiling), the heavy scene through
// the whole frame on 0 to 8 workers (and an uneven scene of three systems), the pass with 0 to 64
// manipulators, and the collision pass with 1 and 8 planes (100k). particle_yardstick_bench.cpp holds the
// update of a simple engine as the yardstick of the pass per particle.
//
// Goals: the pass at >= 0.7 of its reference and at least as fast per particle as the yardstick
// (on to twice); 8 systems at >= 0.9 / 0.85 / 0.8 parallel efficiency on 2 / 4 / 8 workers (time
// at 0 workers / (workers x time)), or at least the triad's, and one worker no slower than none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/particle_bench_fixture.h"
#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/manipulators/manipulator_apply.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/math/mathf.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/serial_queue.h"
#include "platform/workers/worker_pool.h"

namespace effects {
namespace {

using engine::Vector3;

void Report(benchmark::State& state, std::int64_t particlesPerIteration) {
  state.SetItemsProcessed(state.iterations() * particlesPerIteration);
}

// The state a pass changes, so that the pass and the reference can start from the same one.
struct PassState {
  explicit PassState(const ParticleEngineSystem& s)
      : arrays(s.particleArrays), records(s.particles), random(s.orderingRandom) {}
  void Restore(ParticleEngineSystem& s) const {
    s.particleArrays = arrays;
    s.particles = records;
    s.orderingRandom = random;
  }
  template <class T>
  static bool SameBits(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
  }
  [[nodiscard]] bool Same(const ParticleEngineSystem& s) const {
    bool same = SameBits(records, s.particles);
#define BENCH_SAME_ARRAY(type, name) same = same && SameBits(arrays.name, s.particleArrays.name);
    EFFECTS_PARTICLE_ARRAYS(BENCH_SAME_ARRAY)
#undef BENCH_SAME_ARRAY
    return same;
  }
  ParticleArrays arrays;
  std::vector<Particle> records;
  engine::SystemRandom random;
};

// The bench's configurations are what ReferencePass is written for.
bool ReferenceApplies(const CalculationWorkItem& item) {
  const ParticleSettings& s = item.settings;
  return s.sourceMode == ParticleSourceMode::Transform && s.colorSource == ColorSource::Source &&
         !s.limitAlphaByGradient && s.lifetimeColor && s.useSizeOverLifetime && s.sizeOverLifetime &&
         s.emit && s.loop && s.lifetime > 0 && s.hiddenCount == 0 && s.fadeTime == 0 &&
         !s.skipVelocityEffects && !s.applyReflection && s.inheritSourceVelocity &&
         !s.applyVelocityOverLifetime && !s.applyInitialLocalVelocity && s.damping == 0 &&
         !s.velocityAxisLock.x && !s.velocityAxisLock.y && !s.velocityAxisLock.z && s.followSourceMotion &&
         !s.useFollowCurve && !s.alignRotationToMovement && !s.copyPositionsBeforeCalculation &&
         !item.hasLayerOffset && !item.localSpace && !item.stretchedRendering && !item.timerFired &&
         !item.turbulence && !item.computeSkinnedVertices;
}

// The pass's work for that configuration with every setting decided once, before the loop: the
// source at the origin plus scatter, the lifetime gradient, the size curve, gravity, the speed
// limit, following, no fade or hidden particles, looping; the manipulators and the death events
// when the item has them. Births and manipulators call the engine's own code, as the pass does.
void ReferencePass(const CalculationWorkItem& item) {
  ParticleEngineSystem& sys = *item.system;
  const ParticleSettings& s = item.settings;
  const engine::Gradient& gradient = *s.lifetimeColor;
  const engine::AnimationCurve& sizeCurve = *s.sizeOverLifetime;
  const std::vector<ParticleManipulator>* manipulators =
      item.manipulators && !item.manipulators->empty() ? item.manipulators.get() : nullptr;
  const BirthContext birth = item.birthContext();
  const ParticleEventSink* deaths = item.hasEvents ? birth.sendEvent : nullptr;
  const ParticleLanes a(sys.particleArrays);
  Particle* const records = sys.particles.data();
  const std::size_t n = sys.particles.size();
  const float t = item.engineTime;
  const float L = s.lifetime;
  const float step = item.step;
  const float sizeMultiplier = s.sizeMultiplier;
  const float maxVelocity = s.maxVelocity;
  const float inherit = s.sourceVelocityFactor;
  const Vector3 gravity = s.gravity;
  const Vector3 origin = item.sourcePosition;
  const Vector3 parking = item.parkingPosition;
  const bool resumed = sys.emissionResumed;
  const bool finished = sys.emissionFinished;
  for (std::size_t i = 0; i < n; ++i) {
    Particle& record = records[i];
    a.fade[i] = 1;
    a.hidden[i] = 0;
    const float age = engine::Mathf::Clamp01(a.life[i] / L);
    engine::Color base;
    if (a.colorLocked[i] || a.colorBlending[i]) {
      base = engine::Color(record.startColor);
      if (a.colorKeepsLifetimeAlpha[i]) base.a = engine::Mathf::Clamp(gradient.Evaluate(age).a, 0.0f, base.a);
    } else {
      base = gradient.Evaluate(age);
    }
    const engine::Color32 c(base * a.fade[i]);
    record.startColor = c;
    a.currentColor[i] = c;
    if (a.rebirth[i]) {
      a.previousTargetPosition[i] = a.targetPosition[i];
      a.targetPosition[i] = origin + a.scatterPosition[i];
    }
    if (a.life[i] == 0) {
      a.position[i] = a.targetPosition[i];
      a.birthColor[i] = c;
      a.living[i] = a.rebirth[i];
    }
    if (!a.rebirth[i]) {
      a.targetPosition[i] = a.position[i] = parking;
      record.position = parking;
      continue;
    }
    if (!(a.life[i] > t + L)) {
      if (!a.sizeLocked[i]) a.appliedSize[i] = a.size[i] * sizeCurve.Evaluate(age) * sizeMultiplier;
      record.startSize = a.appliedSize[i];
      if (manipulators) ApplyManipulators({a, records, s}, *manipulators, static_cast<int>(i), false, step);
      Vector3& v = a.velocity[i];
      if (!resumed && a.life[i] == 0) v += (a.targetPosition[i] - a.previousTargetPosition[i]) * inherit;
      a.previousTargetPosition[i] = a.targetPosition[i];
      v -= gravity * step;
      if (v.x != 0 || v.y != 0 || v.z != 0) {
        if (v.sqrMagnitude() > maxVelocity * maxVelocity) v = Vector3::ClampMagnitude(v, maxVelocity);
        a.stepStartPosition[i] = a.previousPosition[i];
        a.position[i] += v * step;
        a.position[i] += a.targetVelocity[i] * 1.0f;
      }
      a.rotation[i] += a.rotationSpeed[i] * step;
      record.rotation = a.rotation[i];
      a.previousPosition[i] = a.position[i];
    }
    if (a.life[i] < L) {
      a.life[i] = (t - a.birth[i]) / L * L;
      record.remainingLifetime = engine::Mathf::Clamp(L - a.life[i], 0.1f, L);
    } else {
      const bool died = a.living[i] != 0;
      a.living[i] = 0;
      if (deaths && died) (*deaths)(sys, static_cast<int>(i), ParticleEventCondition::Death);
      if (a.birth[i] + a.rebirthDelay[i] <= t && !finished && (!a.marked[i] || a.death[i] < t))
        ParticleEngineSystem::InitializeParticle(sys, s, birth, false, static_cast<int>(i),
                                                 sys.orderingRandom);
      else
        a.position[i] = parking;
    }
    record.position = a.position[i];
  }
}

// A vortex round the fountain's column and a colour manipulator over its top, both reaching
// about half the particles; and a count of the deaths as the events' sink.
void Manipulate(CalculationWorkItem& item, std::atomic<int>& deaths) {
  auto manipulators = std::make_shared<std::vector<ParticleManipulator>>();
  ParticleManipulator vortex;
  vortex.kind = ManipulatorKind::Vortex;
  vortex.strength = 1;
  vortex.size = 3;
  vortex.transformSnapshot.hasTransform = true;
  vortex.transformSnapshot.position = {0, 1, 0};
  vortex.transformSnapshot.up = Vector3::up;
  manipulators->push_back(vortex);
  ParticleManipulator tint;
  tint.kind = ManipulatorKind::SingleEffect;
  tint.strength = 1;
  tint.size = 2;
  tint.transformSnapshot.hasTransform = true;
  tint.transformSnapshot.position = {0, 3, 0};
  tint.mainEffect.kind = ManipulatorEffectKind::Color;
  tint.mainEffect.transition = EffectTransition::Lerp;
  tint.mainEffect.color = engine::Color::red;
  manipulators->push_back(tint);
  item.manipulators = manipulators;
  item.hasEvents = true;
  item.sendEvent = [&deaths](ParticleEngineSystem&, int, ParticleEventCondition) {
    deaths.fetch_add(1, std::memory_order_relaxed);
  };
}

enum class Loop { Pass, Reference };

// Ten warm-up passes with manipulators applied (so that colour and blend flags are set), then the
// check that the reference leaves exactly what the pass leaves, then the timed loop.
void RunPass(benchmark::State& state, Loop loop, bool manipulated) {
  Bench bench(0);
  const auto count = static_cast<int>(state.range(0));
  ParticleEngineSystem& s = bench.Fountain(count);
  auto item = Bench::Item(s);
  std::atomic<int> deaths{0};
  if (manipulated) Manipulate(*item, deaths);
  if (!ReferenceApplies(*item)) {
    state.SkipWithError("the reference loop does not cover this configuration");
    return;
  }
  for (int k = 0; k < 10; ++k) Bench::Pass(*item);
  const PassState start(s);
  const float startTime = item->engineTime;
  for (int k = 0; k < 3; ++k) Bench::Pass(*item);
  const PassState byPass(s);
  start.Restore(s);
  item->engineTime = startTime;
  for (int k = 0; k < 3; ++k) {
    ReferencePass(*item);
    item->engineTime += kStep;
  }
  if (!byPass.Same(s)) {
    state.SkipWithError("the reference loop differs from the pass");
    return;
  }
  for (auto _ : state) {
    if (loop == Loop::Pass) {
      Bench::Pass(*item);
    } else {
      ReferencePass(*item);
      item->engineTime += kStep;
    }
  }
  Report(state, count);
}

void BM_CalculationPass(benchmark::State& state) { RunPass(state, Loop::Pass, false); }
void BM_CalculationReference(benchmark::State& state) { RunPass(state, Loop::Reference, false); }
void BM_ManipulatedPass(benchmark::State& state) { RunPass(state, Loop::Pass, true); }
void BM_ManipulatedReference(benchmark::State& state) { RunPass(state, Loop::Reference, true); }
BENCHMARK(BM_CalculationPass)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculationReference)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManipulatedPass)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManipulatedReference)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Eight systems of N/8 particles whose passes go out as the manager sends them in a frame (on
// the systems' serial queues, small ones inline) and are waited for as the manager waits at the
// next frame, on 0, 1, 2, 4 and 8 workers. Parallel efficiency at w workers: time at 0 / (w x
// time at w).
void BM_EightSystems(benchmark::State& state) {
  const auto total = static_cast<int>(state.range(0));
  const auto workers = static_cast<int>(state.range(1));
  Bench bench(workers);
  std::vector<std::shared_ptr<CalculationWorkItem>> items;
  for (int k = 0; k < 8; ++k) items.push_back(Bench::Item(bench.Fountain(total / 8)));
  for (auto _ : state) {
    for (auto& item : items) {
      item->system->calculationIdle = false;
      ParticleEngineApi::RunPass(*item->system, item->system->particles.size(),
                                 [item] { ParticleEngineSystem::CalculateParticles(*item); });
    }
    ParticleEngineApi::instance->WaitForSystems();
    for (auto& item : items) item->engineTime += kStep;
  }
  Report(state, total);
}
BENCHMARK(BM_EightSystems)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// What the machine allows the passes: the same dispatch as BM_EightSystems (eight serial queues,
// one wait for all) with each job a triad, a[i] = b[i] + s c[i], over three arrays of 16 floats a
// particle (192 bytes a particle, about what the fountain pass reads; it writes about 100), doing
// next to no arithmetic. Its parallel efficiency is the ceiling of the passes' where memory
// traffic bounds them; 128k is the heavy scene's count.
void BM_TriadCeiling(benchmark::State& state) {
  constexpr std::size_t kFloatsPerParticle = 16;
  const auto total = static_cast<std::size_t>(state.range(0));
  engine::WorkerPool::Configure(static_cast<int>(state.range(1)));
  {
    struct Block {
      std::vector<float> a, b, c;
    };
    const std::size_t floats = total / 8 * kFloatsPerParticle;
    std::vector<Block> blocks(8, Block{std::vector<float>(floats, 0.0f), std::vector<float>(floats, 1.0f),
                                       std::vector<float>(floats, 2.0f)});
    std::vector<std::unique_ptr<engine::SerialQueue>> queues;
    std::vector<engine::SerialQueue*> waited;
    for (int k = 0; k < 8; ++k) {
      queues.push_back(std::make_unique<engine::SerialQueue>("triad"));
      waited.push_back(queues.back().get());
    }
    for (auto _ : state) {
      for (std::size_t k = 0; k < 8; ++k)
        queues[k]->Post([&block = blocks[k]] {
          float* const a = block.a.data();
          const float* const b = block.b.data();
          const float* const c = block.c.data();
          for (std::size_t i = 0; i < block.a.size(); ++i) a[i] = b[i] + 0.5f * c[i];
        });
      engine::SerialQueue::WaitIdleAll(waited);
    }
    benchmark::DoNotOptimize(blocks.front().a.front());
  }
  engine::WorkerPool::Configure(0);
  Report(state, static_cast<std::int64_t>(total));
}
BENCHMARK(BM_TriadCeiling)
    ->ArgsProduct({{128'000, 1'000'000}, {0, 1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// One system of N particles through the same path on 0 and 1 workers, beside 0 or 200 us a frame
// of other work on the main thread (the rest of the program's frame, here a busy wait), waited for
// after it: the size from which a pass pays for a worker, where the worker's frame is shorter than
// the inline one (inlining off here, so the 1-worker figure shows what a worker costs).
void BM_SmallSystemOnWorker(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Bench bench(static_cast<int>(state.range(1)));
  const std::chrono::microseconds other(state.range(2));
  auto item = Bench::Item(bench.Fountain(count));
  ParticleEngineApi::inlinePassParticles = 0;
  for (auto _ : state) {
    item->system->calculationIdle = false;
    ParticleEngineApi::RunPass(*item->system, item->system->particles.size(),
                               [item] { ParticleEngineSystem::CalculateParticles(*item); });
    const auto until = std::chrono::steady_clock::now() + other;
    while (std::chrono::steady_clock::now() < until) {
    }
    item->system->WaitIdle();
    item->engineTime += kStep;
  }
  Report(state, count);
}
BENCHMARK(BM_SmallSystemOnWorker)
    ->ArgsProduct({{256, 1024, 2048, 4096, 8192, 12288, 16384}, {0, 1}, {0, 200}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A heavy scene through the whole frame: 8 fountains of 16,000 particles (128,000), stepped by
// the world as the program runs them (manager, preparation, passes, write-back), on 0 to 8
// workers. Goal: 8 workers at >= 4x the frames per second of 0; the parallel efficiency at or
// above BM_TriadCeiling's at 128k.
void BM_HeavyScene(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (int k = 0; k < 8; ++k) {
    ParticleEngineSystem& s = bench.Fountain(16'000);
    s.transform().set_position({static_cast<float>(k) * 4.0f, 0, 0});
  }
  for (auto _ : state) bench.Step();
  Report(state, 128'000);
}
BENCHMARK(BM_HeavyScene)->DenseRange(0, 2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Fewer systems than workers, and uneven: one fountain of 96,000 particles beside two of 16,000,
// through the whole frame on 0 to 8 workers. Only the passes' shared sweeps (shared_blocks.h)
// use the workers the systems leave.
void BM_UnevenScene(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (int count : {96'000, 16'000, 16'000}) {
    ParticleEngineSystem& s = bench.Fountain(count);
    s.transform().set_position({static_cast<float>(count / 4'000), 0, 0});
  }
  for (auto _ : state) bench.Step();
  Report(state, 128'000);
}
BENCHMARK(BM_UnevenScene)->DenseRange(0, 2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pass on 100k particles with 0 to 64 attraction manipulators spread through the fountain.
void BM_PassWithManipulators(benchmark::State& state) {
  constexpr int kParticles = 100'000;
  Bench bench(0);
  ParticleEngineSystem& s = bench.Fountain(kParticles);
  auto item = Bench::Item(s);
  item->manipulators = Attractors(static_cast<int>(state.range(0)));
  for (auto _ : state) Bench::Pass(*item);
  Report(state, kParticles);
}
BENCHMARK(BM_PassWithManipulators)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The collision pass (main thread) on 100k particles with 1 and 8 planes and no colliders.
void BM_CollisionPass(benchmark::State& state) {
  constexpr int kParticles = 100'000;
  Bench bench(0);
  ParticleEngineSystem& s = bench.Fountain(kParticles);
  s.collisionEnabled = true;
  s.collisionMask = -1;
  for (int k = 0; k < state.range(0); ++k)
    AddCollisionPlane(s, &bench.Place({0, -0.5f * static_cast<float>(k), 0}));
  for (auto _ : state) CollisionPass(s);
  Report(state, kParticles);
}
BENCHMARK(BM_CollisionPass)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace effects
