// The per-frame update: count changes, change detection and the write-back.
#include <gtest/gtest.h>

#include <limits>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using testing::ParticleFixture;

TEST_F(ParticleFixture, CountChangeResizesThePoolOnceAndSkipsTheRestOfThatUpdate) {
  ParticleEngineSystem& s = MakeSystem(100, 1.0f);
  const int writes = s.particleSystem->setCount();
  s.particleCount = 50;
  world.Step();
  EXPECT_EQ(s.particles.size(), 50u);
  EXPECT_EQ(s.previousParticleCount, 50);
  EXPECT_EQ(s.particleSystem->setCount(), writes);  // no write-back in the resizing update
  s.WaitIdle();
#define EFFECTS_EXPECT_LENGTH(type, name) EXPECT_EQ(s.particleArrays.name.size(), 50u) << #name;
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_EXPECT_LENGTH)
#undef EFFECTS_EXPECT_LENGTH
  world.StepFrames(3);
  EXPECT_EQ(s.particles.size(), 50u);
  EXPECT_EQ(s.particleSystem->records().size(), 50u);
  // Growing again lengthens every array, the kept ones too.
  s.particleCount = 120;
  world.Step();
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.velocity.size(), 120u);
  EXPECT_EQ(s.particleArrays.scatterPosition.size(), 120u);
  world.StepFrames(3);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

// A pool far beyond any machine's memory is refused once, before anything is allocated, and the
// system goes on with the pool it had.
TEST_F(ParticleFixture, APoolTooLargeForMemoryIsRefusedOnceAndTheOldPoolKept) {
  ParticleEngineSystem& s = MakeSystem(100, 1.0f);
  s.particleCount = std::numeric_limits<int>::max();
  world.StepFrames(4);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "a pool of 2147483647 particles needs"), 1u);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "particle system '" + s.name() + "'"));
  EXPECT_EQ(s.particleCount, 100);
  EXPECT_EQ(s.particles.size(), 100u);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.life.size(), 100u);
  s.particleCount = 60;  // a pool that fits is still made
  world.Step();
  EXPECT_EQ(s.particles.size(), 60u);

  // Operations that size arrays by the count, called before any update, refuse it the same way.
  s.particleCount = std::numeric_limits<int>::max();
  ParticleEngineApi::SetLifetime(s, 2.0f);
  EXPECT_EQ(s.particleCount, 60);
  EXPECT_EQ(s.particleArrays.lifetimeOffset.size(), 60u);
  s.particleCount = std::numeric_limits<int>::max();
  ParticleEngineSystem::SetSizeRange(s, 0.5f, 1.0f);
  EXPECT_EQ(s.particleArrays.size.size(), 60u);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "a pool of 2147483647 particles needs"), 3u);
}

TEST_F(ParticleFixture, OnlyChangedRangesAreRedrawn) {
  ParticleEngineSystem& s = MakeSystem(20, 1.0f);
  const std::vector<float> sizes = s.particleArrays.size;
  world.Step();
  EXPECT_EQ(s.particleArrays.size, sizes);  // unchanged range: nothing re-drawn
  s.sizeMax = 3.0f;
  world.Step();
  EXPECT_NE(s.particleArrays.size, sizes);
  EXPECT_EQ(s.previousSizeMax, 3.0f);
  for (float v : s.particleArrays.size) {
    EXPECT_GE(v, 1.0f);
    EXPECT_LT(v, 3.0f);
  }
  const auto rotations = s.particleArrays.rotationSpeed;
  s.rotationSpeedMin = 10;
  s.rotationSpeedMax = 20;
  world.Step();
  EXPECT_NE(s.particleArrays.rotationSpeed, rotations);
  EXPECT_EQ(s.previousRotationSpeedMin, 10.0f);
}

TEST_F(ParticleFixture, LifetimeChangeReordersAndSkipsThePreparation) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.lifetimeOrdering = LifetimeOrdering::Linear;
  s.lifetime = 2.0f;
  const int writes = s.particleSystem->setCount();
  world.Step();
  EXPECT_EQ(s.previousLifetime, 2.0f);
  EXPECT_EQ(s.particleArrays.lifetimeOffset, (std::vector<float>{0, 0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(s.particleSystem->setCount(), writes);
  s.emissionFraction = 0.5f;
  world.Step();
  EXPECT_EQ(s.previousEmissionFraction, 0.5f);
  EXPECT_EQ(s.particleArrays.emission, (std::vector<std::uint8_t>{0, 0, 1, 1}));
}

TEST_F(ParticleFixture, WithCalculationOffTheSystemStillWritesBack) {
  ParticleEngineSystem& s = MakeSystem(5, 1.0f);
  manager->calculate = false;
  const int writes = s.particleSystem->setCount();
  world.StepFrames(3);
  EXPECT_TRUE(s.calculationPending);
  EXPECT_EQ(s.particleSystem->setCount(), writes + 3);
}

}  // namespace
}  // namespace effects
