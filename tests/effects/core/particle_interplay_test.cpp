// Manipulators, events and collisions together on worker threads: the records do not depend on
// the number of workers (this test runs under ThreadSanitizer in CI).
#include <gtest/gtest.h>

#include <atomic>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/physics/physics.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 1099511628211ULL;
  return h;
}

// Fountains bouncing on a floor, pulled by a local and a global manipulator, whose deaths and
// collisions emit sparks into a Script system; a hash of every record at the end.
std::uint64_t RunScene(int workers) {
  engine::WorkerPool::Configure(workers);
  ParticleEngineApi::ResetStatics();
  ParticleEngineApi::inlinePassParticles = 0;  // every pass on the workers, however small
  RegisterParticleResources();
  engine::ResetPhysicsForTests();
  engine::SystemRandom::ReseedDefaults(11);
  std::uint64_t h = 1469598103934665603ULL;
  {
    engine::testing::HeadlessWorld world;
    world.Create("ParticleManager").AddComponent<ParticleEngineApi>();
    engine::Transform& floor = world.Create("Floor").transform();
    engine::Transform& pull = world.Create("Pull").transform();
    pull.set_position({0, 3, 0});
    ParticleEngineSystem& sparks = ParticleEngineApi::CreateSystem();
    sparks.particleCount = 200;
    sparks.lifetime = 0.5f;
    sparks.sourceMode = ParticleSourceMode::Script;
    // Counts the sparks emitted (its index wraps over the pool, so it cannot tell).
    std::atomic<int> emitted{0};
    auto births = ParticleEngineApi::CreateEvent(sparks);
    births->condition = ParticleEventCondition::Birth;
    births->action = ParticleEventAction::CallHandlers;
    births->add_Handler([&emitted](const EventParticle&) { ++emitted; });
    std::vector<ParticleEngineSystem*> fountains;
    auto global = ParticleEngineApi::CreateManipulator(ManipulatorKind::Vortex, -1, pull, 3, 2);
    for (int k = 0; k < 3; ++k) {
      ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
      s.systemTransform->set_position({static_cast<float>(k), 0, 0});
      s.particleCount = 1500;
      s.lifetime = 1.5f;
      s.gravity = {0, 9.81f, 0};
      s.applyInitialVelocity = true;
      s.initialVelocityMin = {-1, 5, -1};
      s.initialVelocityMax = {1, 7, 1};
      s.collisionEnabled = true;
      s.bounceRandomMax = {0.2f, 0, 0.2f};
      ParticleEngineApi::AddCollisionPlane(s, floor);
      auto local = ParticleEngineApi::CreateManipulator(ManipulatorKind::SingleEffect, -1, pull, s, 2, 1);
      local->mainEffect.kind = ManipulatorEffectKind::Color;
      local->mainEffect.transition = EffectTransition::Lerp;
      local->mainEffect.color = engine::Color::red;
      for (ParticleEventCondition c : {ParticleEventCondition::Death, ParticleEventCondition::Collision}) {
        auto e = ParticleEngineApi::CreateEvent(s);
        e->condition = c;
        e->targetSystem = &sparks;
        e->positionSource = 1;
        e->velocitySource = 1;
        e->collisionThreshold = 1;
      }
      fountains.push_back(&s);
    }
    world.StepFrames(150);
    for (ParticleEngineSystem* s : fountains) {
      s->WaitIdle();
      const auto& records = s->particleSystem->records();
      h = HashBytes(h, records.data(), records.size() * sizeof(Particle));
    }
    sparks.WaitIdle();
    const auto& records = sparks.particleSystem->records();
    h = HashBytes(h, records.data(), records.size() * sizeof(Particle));
    EXPECT_GT(emitted.load(), 0);
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
  }
  engine::WorkerPool::Configure(0);
  return h;
}

TEST(ParticleInterplay, ManipulatorsEventsAndCollisionsGiveTheSameRecordsOnAnyNumberOfWorkers) {
  const std::uint64_t inline_ = RunScene(0);
  for (int workers : {1, 4}) EXPECT_EQ(RunScene(workers), inline_) << workers << " workers";
}

}  // namespace
}  // namespace effects
