// Emission into the fixed pool and the birth values.
#include <gtest/gtest.h>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Color32;
using engine::Vector3;
using testing::ParticleFixture;

// Drives emission into a fixed-size particle pool and checks which slot gets written, what the
// slot then holds and how many random draws a birth takes. Emit, EmitParticle and EmitBurst share
// scriptEmitIndex as their write position, so the order of calls inside a test decides the slots
// it expects. The tests call the system directly and then read its particleArrays, where one index
// stands for the same particle in every array.
const Color32 kWhite{255, 255, 255, 255};

TEST_F(ParticleFixture, EmissionWritesThePoolInCyclicOrder) {
  ParticleEngineSystem& s = MakeSystem(3, 1.0f);
  std::vector<int> written;
  for (int k = 0; k < 4; ++k) written.push_back(s.Emit(kWhite, {0, 0, 0}, {0, 0, 0}));
  // Four emissions into three slots: the fourth overwrites slot 0 and leaves the next write at 1.
  EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(s.scriptEmitIndex, 1);
  EXPECT_EQ(s.sourceMode, ParticleSourceMode::Script);
  s.scriptEmitIndex = -4;  // a negative index wraps like any other
  // The C++ remainder of -4 by 3 is -1, so the expected 2 needs the wrap to add the pool size: -1
  // + 3 = 2.
  EXPECT_EQ(s.EmitParticle(kWhite, {}, {}), 2);
}

TEST_F(ParticleFixture, BurstWrapsAroundThePool) {
  ParticleEngineSystem& s = MakeSystem(3, 1.0f);
  s.EmitBurst(5, kWhite, {1, 2, 3}, {0, 1, 0}, {0, 1, 0});
  EXPECT_EQ(s.scriptEmitIndex, 2);  // 0, 1, 2, 0, 1 were written
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.particleArrays.targetPosition[i], Vector3(1, 2, 3));
    EXPECT_EQ(s.particleArrays.velocity[i], Vector3(0, 1, 0));  // exactly the burst velocity
  }
  s.skipVelocityEffects = true;
  // The burst above left the index at 2, so this single particle replaces slot 2, whose velocity
  // was (0, 1, 0).
  s.EmitBurst(1, kWhite, {}, {0, 1, 0}, {0, 1, 0});
  EXPECT_EQ(s.particleArrays.velocity[2], Vector3::zero);
}

TEST_F(ParticleFixture, EmittedColourIsKeptAsBytesAndAsFloats) {
  ParticleEngineSystem& s = MakeSystem(2, 1.0f);
  const int i = s.Emit({128, 64, 0, 255}, {}, {});
  EXPECT_EQ(s.particleArrays.scriptedColor[static_cast<std::size_t>(i)], Color32(128, 64, 0, 255));
  // 128 / 255 is about 0.502 and 64 / 255 about 0.251; converting back to bytes below must lose
  // nothing.
  EXPECT_NEAR(s.scriptEmitColor.r, 0.502f, 1e-3f);
  EXPECT_NEAR(s.scriptEmitColor.g, 0.251f, 1e-3f);
  EXPECT_EQ(s.scriptEmitColor.b, 0.0f);
  EXPECT_EQ(s.scriptEmitColor.a, 1.0f);
  EXPECT_EQ(engine::Color32(s.scriptEmitColor), Color32(128, 64, 0, 255));
}

TEST_F(ParticleFixture, PerParticleGradientsAreDealtInTurn) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.colorSource = ColorSource::PerParticleGradient;
  s.lifetimeColors.resize(3);
  std::vector<int> ids;
  for (int k = 0; k < 4; ++k)
    ids.push_back(s.particleArrays.lifetimeColorId[static_cast<std::size_t>(s.Emit(kWhite, {}, {}))]);
  // The first emission gets gradient 1, not 0, and the ids wrap after the third gradient.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(ParticleFixture, EmptyPoolRefusesEmissionWithAWarning) {
  ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
  world.Step();
  // The result is -1 instead of a slot, so callers must check it before using it as an index.
  EXPECT_EQ(ParticleEngineApi::Emit(s), -1);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "empty particle pool"));
}

TEST_F(ParticleFixture, MarkAndSwitchOffLeaveTheParticleFlags) {
  ParticleEngineSystem& s = MakeSystem(3, 2.0f);
  s.MarkParticle(1);
  EXPECT_EQ(s.particleArrays.life[1], 2.0f);
  EXPECT_EQ(s.particleArrays.marked[1], 1);
  // A copy, not a reference, so the later comparison sees the flags as they were before SetEmit.
  const auto rebirth = s.particleArrays.rebirth;
  ParticleEngineSystem::SetEmit(s, false);
  EXPECT_EQ(s.emitStopTime, ParticleEngineApi::engineTime.load());
  EXPECT_EQ(s.particleArrays.rebirth, rebirth);
  EXPECT_THROW(s.MarkParticle(3), engine::IndexOutOfRangeError);
}

// The birth's draws come in a fixed order from the generator: with every switch on, one birth
// takes 1 + 3 + 3 + 1 + 3 draws.
TEST_F(ParticleFixture, BirthDrawsInAFixedOrder) {
  ParticleEngineSystem& s = MakeSystem(2, 1.0f);
  s.sourceMode = ParticleSourceMode::Transform;
  s.applyInitialVelocity = s.applyInitialLocalVelocity = s.applySourceScatter = true;
  s.randomizeScatterOnBirth = true;
  // With a range of 0 to 1 the drawn value is the raw draw itself, so the checks can compare it
  // with NextDouble directly.
  s.sizeMin = 0;
  s.sizeMax = 1;
  s.initialRotationMin = 0;
  s.initialRotationMax = 1;
  s.initialVelocityMax = s.initialLocalVelocityMax = s.sourceScatterMax = {1, 1, 1};
  s.particleArrays.emission[0] = 1;
  engine::SystemRandom generator(11);
  // Same seed as the generator the birth uses: replaying its draws by hand shows which value went
  // where.
  engine::SystemRandom expected(11);
  const BirthContext context{0, ParticleEngineApi::parkingPosition, nullptr};
  ParticleEngineSystem::InitializeParticle(s, s, context, false, 0, generator);
  const auto& a = s.particleArrays;
  EXPECT_EQ(a.size[0], static_cast<float>(expected.NextDouble()));
  const float vx = static_cast<float>(expected.NextDouble());
  (void)expected.NextDouble();
  (void)expected.NextDouble();
  EXPECT_EQ(a.initialVelocity[0].x, vx);
  // The three draws of the initial local velocity are skipped to reach the rotation.
  for (int k = 0; k < 3; ++k) (void)expected.NextDouble();
  EXPECT_EQ(a.initialRotation[0], static_cast<float>(expected.NextDouble()));
  EXPECT_EQ(a.scatterPosition[0].x, static_cast<float>(expected.NextDouble()));
  (void)expected.NextDouble();
  (void)expected.NextDouble();
  EXPECT_EQ(generator.NextDouble(), expected.NextDouble());  // nothing more was drawn
}

}  // namespace
}  // namespace effects
