// End-to-end runs of whole systems through the manager's frame loop.
#include <gtest/gtest.h>

#include <atomic>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// A Transform-mode fountain: particles are born at the source, fly up and fall, and every one is
// reborn on schedule, every lifetime, for 300 frames.
TEST_F(ParticleFixture, FountainParticlesAreBornAtTheSourceAndRebornOnSchedule) {
  ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
  s.systemTransform->set_position({2, 0, 0});
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.particleCount = 50;
  s.lifetime = 2.0f;
  s.lifetimeOrdering = LifetimeOrdering::Linear;
  s.gravity = {0, 9.81f, 0};
  s.applyInitialVelocity = true;
  s.initialVelocityMin = {-1, 6, -1};
  s.initialVelocityMax = {1, 8, 1};
  s.inheritSourceVelocity = false;
  std::vector<float> lastBirth(50, -1.0f);
  int rebirths = 0;
  for (int frame = 0; frame < 300; ++frame) {
    world.Step();
    const auto& a = s.particleArrays;
    if (frame < 10) continue;  // the start-up resets the cycle during its first frames
    for (std::size_t i = 0; i < 50; ++i) {
      if (a.life[i] != 0) continue;  // just born in the last pass
      EXPECT_LT(Vector3::Distance(a.position[i], {2, 0, 0}), 1e-4f) << "particle " << i;
      if (lastBirth[i] >= 0 && a.birth[i] != lastBirth[i]) {
        EXPECT_NEAR(a.birth[i] - lastBirth[i], 2.0f, 1e-3f) << "particle " << i;
        ++rebirths;
      }
      lastBirth[i] = a.birth[i];
    }
  }
  EXPECT_GT(rebirths, 50);  // every particle was reborn at least once in 5 s
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
  // The engine shows what the last pass left: alive particles near the fountain, under the apex.
  const auto& shown = s.particleSystem->records();
  ASSERT_EQ(shown.size(), 50u);
  for (const Particle& p : shown) EXPECT_LT(p.position.y, 3.5f);
}

// Without loop the cycle runs once: nothing is reborn and the object switches itself off.
TEST_F(ParticleFixture, OneShotSystemFinishesAndDeactivates) {
  ParticleEngineSystem& s = MakeSystem(20, 0.5f);
  s.loop = false;
  s.deactivateWhenFinished = true;
  ParticleEngineSystem::SetEmit(s, true);  // starts the one cycle now
  world.StepFrames(10);
  EXPECT_TRUE(s.IsEmitting());
  world.StepFrames(120);
  EXPECT_FALSE(s.IsEmitting());
  EXPECT_FALSE(s.gameObject().activeSelf());
  for (const auto& p : s.particleArrays.position) EXPECT_EQ(p, ParticleEngineApi::parkingPosition);
}

}  // namespace
}  // namespace effects
