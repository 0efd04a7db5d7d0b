// A pass's steady sweep shared in blocks among the workers: a large fountain beside a small one
// with death events (uneven systems, fewer than the workers) shows bit-identical records and
// arrays on any number of workers (this test runs under ThreadSanitizer in CI).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "platform/math/random.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "tests/effects/core/record_hash.h"

namespace effects {
namespace {

using testing::Hash;

ParticleEngineSystem& Fountain(int count, float x) {
  ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
  s.systemTransform->set_position({x, 0, 0});
  s.particleCount = count;
  s.lifetime = 0.8f;
  s.gravity = {0, 9.81f, 0};
  s.applyInitialVelocity = true;
  s.initialVelocityMin = {-1, 6, -1};
  s.initialVelocityMax = {1, 8, 1};
  s.lifetimeColor->SetKeys({{engine::Color::white, 0}, {engine::Color::white, 1}}, {{1, 0}, {0, 1}});
  return s;
}

// The records every frame shows and the arrays at the end, hashed.
std::uint64_t RunFountains(int workers) {
  engine::WorkerPool::Configure(workers);
  ParticleEngineApi::ResetStatics();
  RegisterParticleResources();
  engine::SystemRandom::ReseedDefaults(7);
  Hash hash;
  {
    engine::testing::HeadlessWorld world;
    world.Create("ParticleManager").AddComponent<ParticleEngineApi>();
    ParticleEngineSystem& large = Fountain(24'000, 0);
    ParticleEngineSystem& small = Fountain(3'000, 5);
    int deaths = 0;  // counted by the small system's pass alone
    small.eventSink = [&deaths](ParticleEngineSystem&, int, ParticleEventCondition c) {
      if (c == ParticleEventCondition::Death) ++deaths;
    };
    for (int frame = 0; frame < 90; ++frame) {
      world.Step();
      hash.Add(large.particleSystem->records());
      hash.Add(small.particleSystem->records());
    }
    for (ParticleEngineSystem* s : {&large, &small}) {
      s->WaitIdle();
      hash.Add(s->particleArrays.position);
      hash.Add(s->particleArrays.velocity);
      hash.Add(s->particleArrays.life);
    }
    hash.Add(std::vector<int>{deaths});
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, "")) << workers << " workers";
  }
  engine::WorkerPool::Configure(0);
  return hash.value;
}

TEST(ParticleSharedSweep, AFewUnevenSystemsGiveTheSameParticlesOnAnyNumberOfWorkers) {
  const std::uint64_t inline_ = RunFountains(0);
  for (int workers : {1, 3, 8}) EXPECT_EQ(RunFountains(workers), inline_) << workers << " workers";
}

}  // namespace
}  // namespace effects
