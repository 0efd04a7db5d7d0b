// Lifetime orderings and resets.
#include <gtest/gtest.h>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

TEST_F(ParticleFixture, OrderingOffsets) {
  struct Row {
    LifetimeOrdering ordering;
    std::vector<float> offsets;  // 4 particles, lifetime 2
  };
  const Row rows[] = {
      {LifetimeOrdering::Linear, {0, 0.5f, 1.0f, 1.5f}},
      {LifetimeOrdering::Reverse, {1.5f, 1.0f, 0.5f, 0}},
      {LifetimeOrdering::Burst, {0, 0, 0, 0}},
      {static_cast<LifetimeOrdering>(42), {0, 0, 0, 0}},
  };
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  for (const Row& row : rows) {
    ParticleEngineSystem::SetLifetimeOrdering(s, row.ordering, 2.0f);
    EXPECT_EQ(s.particleArrays.lifetimeOffset, row.offsets) << static_cast<int>(row.ordering);
  }
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Random, 2.0f);
  for (float offset : s.particleArrays.lifetimeOffset) {
    EXPECT_GE(offset, 0.0f);
    EXPECT_LT(offset, 2.0f);
  }
}

TEST_F(ParticleFixture, ShuffledOrderingOfTwoAlwaysSwaps) {
  ParticleEngineSystem& s = MakeSystem(2, 2.0f);
  for (int run = 0; run < 20; ++run) {
    ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Shuffled, 2.0f);
    EXPECT_EQ(s.particleArrays.lifetimeOffset, (std::vector<float>{1.0f, 0}));
  }
}

TEST_F(ParticleFixture, DistanceOrderings) {
  ParticleEngineSystem& s = MakeSystem(10, 2.0f);
  s.WaitIdle();
  for (auto& t : s.particleArrays.targetPosition) t = {1, 1, 1};
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::NearestFirst, 2.0f);
  EXPECT_EQ(s.particleArrays.lifetimeOffset, std::vector<float>(10, 0.0f));  // all targets coincide
  for (std::size_t i = 0; i < 10; ++i) s.particleArrays.targetPosition[i] = {static_cast<float>(i), 0, 0};
  s.orderingOrigin = 50;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::NearestFirst, 2.0f);
  EXPECT_EQ(s.orderingOrigin, 9);
  EXPECT_EQ(s.particleArrays.lifetimeOffset[9], 2.0f);
  EXPECT_EQ(s.particleArrays.lifetimeOffset[0], 0.0f);
  // The reset parks every particle until its turn.
  EXPECT_EQ(s.particleArrays.position[3], ParticleEngineApi::parkingPosition);
}

TEST_F(ParticleFixture, BurstResetExpiresEveryParticleNow) {
  ParticleEngineSystem& s = MakeSystem(5, 2.0f);
  s.lifetimeOrdering = LifetimeOrdering::Burst;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Burst, 2.0f);
  const float now = ParticleEngineApi::engineTime;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s.particleArrays.life[i], 2.0f);
    EXPECT_EQ(s.particleArrays.death[i], now);
  }
}

TEST_F(ParticleFixture, ScriptModeHasNoOffsetsAndNoActiveParticles) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  s.sourceMode = ParticleSourceMode::Script;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Linear, 2.0f);
  EXPECT_EQ(s.particleArrays.lifetimeOffset, std::vector<float>(4, 0.0f));
  EXPECT_EQ(s.particleArrays.emission, std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(s.particleArrays.rebirth, std::vector<std::uint8_t>(4, 0));
}

TEST_F(ParticleFixture, EmissionBackOnWithinALifetimeDelaysRebirths) {
  ParticleEngineSystem& s = MakeSystem(3, 1.0f);
  s.emitStopTime = ParticleEngineApi::engineTime - 0.4f;
  ParticleEngineSystem::SetEmitFlags(s, true, true);
  EXPECT_TRUE(s.emissionResumed);
  for (float delay : s.particleArrays.rebirthDelay) EXPECT_NEAR(delay, 0.4f, 1e-5f);
  world.Step();
  world.Step();  // the pass of the first update clears it
  s.WaitIdle();
  EXPECT_FALSE(s.emissionResumed);
}

TEST_F(ParticleFixture, CopiedSettingsShareCurvesButNotGradients) {
  ParticleEngineSystem& from = MakeSystem(2, 3.0f);
  ParticleEngineSystem& to = MakeSystem(2, 1.0f);
  from.gravity = {0, 2, 0};
  from.colorSource = ColorSource::LifetimeGradient;
  from.turbulenceStrength = 3;
  from.lifetimeColor->SetKeys({{engine::Color::red, 0}}, {{0.5f, 0}});
  from.CopySettingsTo(to);
  EXPECT_EQ(to.gravity, Vector3(0, 2, 0));
  EXPECT_EQ(to.colorSource, ColorSource::LifetimeGradient);
  EXPECT_EQ(to.turbulenceStrength, 10.0f);  // never copied
  EXPECT_NE(to.lifetimeColor, from.lifetimeColor);
  EXPECT_EQ(to.lifetimeColor->Evaluate(0.5f), from.lifetimeColor->Evaluate(0.5f));
  EXPECT_EQ(to.sizeOverLifetime, from.sizeOverLifetime);  // curves are shared
  // Without a lifetime gradient only the motion group is copied.
  from.lifetimeColor = nullptr;
  from.gravity = {0, 5, 0};
  from.colorSource = ColorSource::PerParticleGradient;
  from.CopySettingsTo(to);
  EXPECT_EQ(to.gravity, Vector3(0, 5, 0));
  EXPECT_EQ(to.colorSource, ColorSource::LifetimeGradient);
  EXPECT_TRUE(to.lifetimeColor);
}

}  // namespace
}  // namespace effects
