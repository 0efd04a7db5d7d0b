// The particle calculation pass: particles per second per core at 10k, 100k and 1M particles,
// beside a bare structure-of-arrays loop doing the default pass's arithmetic with no engine code
// (move by velocity and gravity, age, colour from a two-key gradient, size from a linear curve,
// write the record); and 8 systems of 100k on 8 workers against one system on one worker. Also the
// pass with 0, 1, 4, 16 and 64 manipulators, and the collision pass with 1 and 8 planes (100k).
//
// Goals: the pass at >= 0.7 of the bare loop; 8 systems on 8 workers at >= 80% of 8 x one worker
// (the `scaling` counter of BM_EightSystemsOnEightWorkers, read against BM_OneSystemOnOneWorker).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "effects/collisions/particle_collision.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/particle_engine_api.h"
#include "effects/particle_resources.h"
#include "platform/math/mathf.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"

namespace effects {
namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// A world with one manager: systems made in it are Transform-mode fountains with the prefab's
// white-to-clear gradient and linear size curve.
class Bench {
 public:
  explicit Bench(int workers) : workers_(Setup(workers)) {
    world_.Create("ParticleManager").AddComponent<ParticleEngineApi>();
  }
  ~Bench() { engine::WorkerPool::Configure(0); }

  ParticleEngineSystem& Fountain(int count) {
    ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
    s.particleCount = count;
    s.lifetime = 2.0f;
    s.gravity = {0, 9.81f, 0};
    s.applyInitialVelocity = true;
    s.initialVelocityMin = {-1, 6, -1};
    s.initialVelocityMax = {1, 8, 1};
    s.lifetimeColor->SetKeys({{engine::Color::white, 0}, {engine::Color::white, 1}}, {{1, 0}, {0, 1}});
    for (int frame = 0; frame < 12; ++frame) world_.Step();
    s.WaitIdle();
    return s;
  }

  // The work item a preparation would queue for `s` (Transform mode at the origin).
  static std::shared_ptr<CalculationWorkItem> Item(ParticleEngineSystem& s) {
    auto item = std::make_shared<CalculationWorkItem>();
    item->system = &s;
    item->settings = s;
    item->settings.DetachShared();
    item->step = kStep;
    item->prepareDeltaTime = kStep;
    item->engineTime = ParticleEngineApi::engineTime;
    item->parkingPosition = ParticleEngineApi::parkingPosition;
    return item;
  }

  // An object at `position`, for planes and manipulators to sit on.
  engine::Transform& Place(Vector3 position) {
    engine::Transform& t = world_.Create("Place").transform();
    t.set_position(position);
    return t;
  }

  static void Pass(CalculationWorkItem& item) {
    item.system->calculationIdle = false;
    ParticleEngineSystem::CalculateParticles(item);
    item.engineTime += kStep;
  }

 private:
  static int Setup(int workers) {
    engine::WorkerPool::Configure(workers);
    ParticleEngineApi::ResetStatics();
    RegisterParticleResources();
    engine::SystemRandom::ReseedDefaults(3);
    return workers;
  }
  int workers_;
  engine::testing::HeadlessWorld world_;
};

void Report(benchmark::State& state, std::int64_t particlesPerIteration) {
  state.SetItemsProcessed(state.iterations() * particlesPerIteration);
}

void BM_CalculationPass(benchmark::State& state) {
  Bench bench(0);
  ParticleEngineSystem& s = bench.Fountain(static_cast<int>(state.range(0)));
  auto item = Bench::Item(s);
  for (auto _ : state) Bench::Pass(*item);
  Report(state, state.range(0));
}
BENCHMARK(BM_CalculationPass)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The bare loop: the same arithmetic over plain arrays.
struct Bare {
  explicit Bare(std::size_t n)
      : position(n), velocity(n), life(n), birth(n), size(n, 1.0f), applied(n), color(n), record(n) {
    for (std::size_t i = 0; i < n; ++i) {
      velocity[i] = {0.001f * static_cast<float>(i % 97), 7, 0};
      birth[i] = -2.0f * static_cast<float>(i) / static_cast<float>(n);
    }
  }
  std::vector<Vector3> position, velocity;
  std::vector<float> life, birth, size, applied;
  std::vector<engine::Color32> color;
  std::vector<Particle> record;
};

void BareStep(Bare& b, float t) {
  constexpr float kLifetime = 2.0f;
  const Vector3 gravity{0, 9.81f, 0};
  const engine::Color from = engine::Color::white;
  const engine::Color to{1, 1, 1, 0};
  const std::size_t n = b.position.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float age = engine::Mathf::Clamp01(b.life[i] / kLifetime);
    const engine::Color32 c(engine::Color::LerpUnclamped(from, to, age));
    b.color[i] = c;
    b.record[i].startColor = c;
    b.applied[i] = b.size[i] * age;  // the linear curve from (0, 0) to (1, 1)
    b.record[i].startSize = b.applied[i];
    b.velocity[i] -= gravity * kStep;
    b.position[i] += b.velocity[i] * kStep;
    b.life[i] = t - b.birth[i];
    if (b.life[i] >= kLifetime) {
      b.birth[i] += kLifetime;
      b.life[i] = 0;
      b.position[i] = Vector3::zero;
      b.velocity[i] = {0, 7, 0};
    }
    b.record[i].remainingLifetime = kLifetime - b.life[i];
    b.record[i].position = b.position[i];
  }
}

void BM_BareLoop(benchmark::State& state) {
  Bare bare(static_cast<std::size_t>(state.range(0)));
  float t = 0;
  for (auto _ : state) {
    BareStep(bare, t);
    t += kStep;
    benchmark::DoNotOptimize(bare.record.data());
  }
  Report(state, state.range(0));
}
BENCHMARK(BM_BareLoop)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Passes through the systems' serial queues on the worker pool, all systems at once, as the
// manager queues them in one frame.
void RunOnWorkers(benchmark::State& state, int systems) {
  constexpr int kParticles = 100'000;
  Bench bench(systems);
  std::vector<std::shared_ptr<CalculationWorkItem>> items;
  for (int k = 0; k < systems; ++k) items.push_back(Bench::Item(bench.Fountain(kParticles)));
  for (auto _ : state) {
    for (auto& item : items) {
      item->system->calculationIdle = false;
      item->system->queue().Post([item] { ParticleEngineSystem::CalculateParticles(*item); });
    }
    for (auto& item : items) {
      item->system->WaitIdle();
      item->engineTime += kStep;
    }
  }
  Report(state, static_cast<std::int64_t>(systems) * kParticles);
}

void BM_OneSystemOnOneWorker(benchmark::State& state) { RunOnWorkers(state, 1); }
BENCHMARK(BM_OneSystemOnOneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EightSystemsOnEightWorkers(benchmark::State& state) { RunOnWorkers(state, 8); }
BENCHMARK(BM_EightSystemsOnEightWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pass on 100k particles with 0 to 64 attraction manipulators spread through the fountain.
void BM_PassWithManipulators(benchmark::State& state) {
  constexpr int kParticles = 100'000;
  Bench bench(0);
  ParticleEngineSystem& s = bench.Fountain(kParticles);
  auto item = Bench::Item(s);
  auto manipulators = std::make_shared<std::vector<ParticleManipulator>>();
  for (int k = 0; k < state.range(0); ++k) {
    ParticleManipulator m;
    m.kind = ManipulatorKind::Attraction;
    m.strength = 1;
    m.size = 2;
    m.transformSnapshot.hasTransform = true;
    m.transformSnapshot.position = {static_cast<float>(k % 4) - 1.5f, 1.0f + static_cast<float>(k / 4) * 0.5f,
                                    0};
    manipulators->push_back(m);
  }
  item->manipulators = manipulators;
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
