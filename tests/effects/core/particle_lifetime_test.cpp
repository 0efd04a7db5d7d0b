// Lifetime orderings and resets.
#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/scene/resources.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// Checks how each lifetime ordering spreads the particles' offsets over a lifetime, and what
// resets, emission switches and settings copies do to a system's state. SetLifetimeOrdering fills
// lifetimeOffset and resets the cycle; the distance orderings also read targetPosition, so they
// depend on the targets already being there. Tests that write the arrays by hand first call
// WaitIdle, so that no calculation pass is using them at the same time. Tests of start-up or of a
// count change step the world until the pool has been made again.
TEST_F(ParticleFixture, OrderingOffsets) {
  struct Row {
    LifetimeOrdering ordering;
    std::vector<float> offsets;  // 4 particles, lifetime 2
  };
  // Linear gives particle i the offset i * lifetime / count, here steps of 2 / 4 = 0.5, so the
  // largest offset stays below the lifetime. Reverse mirrors that, and a value outside the enum
  // falls back to zeros.
  const Row rows[] = {
      {LifetimeOrdering::Linear, {0, 0.5f, 1.0f, 1.5f}},
      {LifetimeOrdering::Reverse, {1.5f, 1.0f, 0.5f, 0}},
      {LifetimeOrdering::Burst, {0, 0, 0, 0}},
      {static_cast<LifetimeOrdering>(42), {0, 0, 0, 0}},
  };
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  for (const Row& row : rows) {
    // The same system serves all rows, so each ordering must also overwrite the offsets of the one
    // before.
    ParticleEngineSystem::SetLifetimeOrdering(s, row.ordering, 2.0f);
    EXPECT_EQ(s.particleArrays.lifetimeOffset, row.offsets) << static_cast<int>(row.ordering);
  }
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Random, 2.0f);
  // Random offsets have no fixed values, only a range that includes 0 and excludes the lifetime.
  for (float offset : s.particleArrays.lifetimeOffset) {
    EXPECT_GE(offset, 0.0f);
    EXPECT_LT(offset, 2.0f);
  }
}

TEST_F(ParticleFixture, ShuffledOrderingOfTwoAlwaysSwaps) {
  ParticleEngineSystem& s = MakeSystem(2, 2.0f);
  for (int run = 0; run < 20; ++run) {
    ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Shuffled, 2.0f);
    // The unshuffled offsets are 0 and 1. The shuffle moves every element, so with two particles
    // they can only swap, on each run.
    EXPECT_EQ(s.particleArrays.lifetimeOffset, (std::vector<float>{1.0f, 0}));
  }
}

TEST_F(ParticleFixture, DistanceOrderings) {
  ParticleEngineSystem& s = MakeSystem(10, 2.0f);
  s.WaitIdle();
  for (auto& t : s.particleArrays.targetPosition) t = {1, 1, 1};
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::NearestFirst, 2.0f);
  // The greatest distance is 0 here; the offsets must come out as 0 and not as the NaN of 0 / 0.
  EXPECT_EQ(s.particleArrays.lifetimeOffset, std::vector<float>(10, 0.0f));  // all targets coincide
  for (std::size_t i = 0; i < 10; ++i) s.particleArrays.targetPosition[i] = {static_cast<float>(i), 0, 0};
  s.orderingOrigin = 50;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::NearestFirst, 2.0f);
  // An origin past the last particle is clamped to it, and the clamped value is written back to
  // the system.
  EXPECT_EQ(s.orderingOrigin, 9);
  // Distances are measured from particle 9: its own is 0 and earns the full lifetime, while
  // particle 0, the farthest at 9, gets 0. Particle 6, at distance 3, would get 2 * (1 - 3/9),
  // about 1.33.
  EXPECT_EQ(s.particleArrays.lifetimeOffset[9], 2.0f);
  EXPECT_EQ(s.particleArrays.lifetimeOffset[0], 0.0f);
  // The reset parks every particle until its turn.
  EXPECT_EQ(s.particleArrays.position[3], ParticleEngineApi::parkingPosition);
}

// A system built as a scene builds one, from the prefab with its pool still to be made, starts
// with either distance ordering in either mode: its first start-up runs before the pool's arrays
// exist, the second (after the pool is made) orders by the targets its burst pass placed, here
// particle i at (i, 0, 0).
TEST_F(ParticleFixture, DistanceOrderingsStartAFreshSystem) {
  constexpr int kCount = 8;
  constexpr float kLifetime = 2.0f;
  for (const ParticleSourceMode mode : {ParticleSourceMode::State, ParticleSourceMode::Transform}) {
    for (const LifetimeOrdering ordering :
         {LifetimeOrdering::NearestFirst, LifetimeOrdering::FarthestFirst}) {
      SCOPED_TRACE(::testing::Message()
                   << "mode " << static_cast<int>(mode) << ", ordering " << static_cast<int>(ordering));
      ParticleEngineSystem* s = nullptr;
      // The settings are made inside the build callback so that they are in place before the
      // system starts up.
      world.Build([&] {
        engine::GameObject& go = engine::Resources::Load(SystemPrefabName).build();
        s = go.GetComponent<ParticleEngineSystem>().Get();
        s->particleCount = kCount;
        s->lifetime = kLifetime;
        s->lifetimeOrdering = ordering;
        s->sourceMode = mode;
        s->sourceTransform = &go.transform();
        if (mode == ParticleSourceMode::State) {
          // State mode takes its targets from a source, so a line of points puts target i at (i,
          // 0, 0).
          auto line = std::make_shared<PointCloudSource>();
          for (int i = 0; i < kCount; ++i) line->positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
          s->states.push_back(line);
        } else {
          // Transform mode has a single source point; an offset of one unit per particle along the
          // world's x axis spreads the targets into the same line.
          s->layerOffset = {1, 0, 0};
          s->layerOffsetMode = LayerOffsetMode::World;
        }
      });
      // Waits for the end of the whole start-up, including the pool being made, but for 20 frames
      // at most, so a system that never gets ready fails the checks below instead of hanging the
      // test.
      for (int frame = 0; frame < 20 && (s->isBooting || !s->isReady || s->previousParticleCount != kCount);
           ++frame)
        world.Step();
      s->WaitIdle();
      EXPECT_TRUE(s->isReady);
      EXPECT_FALSE(s->isBooting);
      EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
      ASSERT_EQ(s->particleArrays.lifetimeOffset.size(), static_cast<std::size_t>(kCount));
      for (int i = 0; i < kCount; ++i) {
        // The distance from particle 0 divided by the greatest one, 7. Particle 2 has the share
        // 2/7, so nearest first gives it about 1.43 and farthest first about 0.57.
        const float share = static_cast<float>(i) / (kCount - 1);
        const float expected =
            ordering == LifetimeOrdering::NearestFirst ? kLifetime * (1 - share) : kLifetime * share;
        EXPECT_NEAR(s->particleArrays.lifetimeOffset[static_cast<std::size_t>(i)], expected, 1e-5f) << i;
      }
    }
  }
}

// A script that changes the count and sets the lifetime before the next update rebuilds the
// arrays: the ordering measures the targets there are and gives the particles still without one
// the offset 0; the update then makes the pool and starts it again.
TEST_F(ParticleFixture, DistanceOrderingRightAfterACountChangeMeasuresTheTargetsThereAre) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  s.lifetimeOrdering = LifetimeOrdering::NearestFirst;
  s.WaitIdle();
  for (std::size_t i = 0; i < 4; ++i) s.particleArrays.targetPosition[i] = {static_cast<float>(i), 0, 0};
  // From here until the next update the system asks for ten particles but has only four targets.
  s.particleCount = 10;
  EXPECT_NO_THROW(ParticleEngineApi::SetLifetime(s, 3.0f));
  // The four targets lie at distances 0 to 3 from particle 0, so with lifetime 3 the offsets are 3
  // * (1 - i/3); the six particles without a target get 0.
  const std::vector<float> expected = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(s.particleArrays.lifetimeOffset.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(s.particleArrays.lifetimeOffset[i], expected[i], 1e-5f) << i;
  // Index 7 is within the new count but beyond the four targets, so clamping to the count alone
  // would not be enough.
  s.orderingOrigin = 7;  // an origin without a target: every offset 0
  EXPECT_NO_THROW(ParticleEngineApi::SetLifetime(s, 3.0f));
  EXPECT_EQ(s.particleArrays.lifetimeOffset, std::vector<float>(10, 0.0f));
  for (int frame = 0; frame < 20 && (s.isBooting || s.previousParticleCount != 10); ++frame) world.Step();
  s.WaitIdle();
  EXPECT_FALSE(s.isBooting);
  // The restarted system has a target for each of the ten particles, no longer just the first
  // four.
  EXPECT_EQ(s.particleArrays.targetPosition.size(), 10u);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ParticleFixture, BurstResetExpiresEveryParticleNow) {
  ParticleEngineSystem& s = MakeSystem(5, 2.0f);
  s.lifetimeOrdering = LifetimeOrdering::Burst;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Burst, 2.0f);
  // No frame runs between the reset and the checks, so the clock stands still and the death times
  // can be compared exactly.
  const float now = ParticleEngineApi::engineTime;
  for (std::size_t i = 0; i < 5; ++i) {
    // A life equal to the lifetime marks the particle as expired, so the whole pool is due
    // together.
    EXPECT_EQ(s.particleArrays.life[i], 2.0f);
    EXPECT_EQ(s.particleArrays.death[i], now);
  }
}

TEST_F(ParticleFixture, ScriptModeHasNoOffsetsAndNoActiveParticles) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  s.sourceMode = ParticleSourceMode::Script;
  ParticleEngineSystem::SetLifetimeOrdering(s, LifetimeOrdering::Linear, 2.0f);
  // Linear would give 0, 0.5, 1 and 1.5 here; Script mode overrides it, because its particles
  // start when they are emitted and not on a schedule.
  EXPECT_EQ(s.particleArrays.lifetimeOffset, std::vector<float>(4, 0.0f));
  EXPECT_EQ(s.particleArrays.emission, std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(s.particleArrays.rebirth, std::vector<std::uint8_t>(4, 0));
}

TEST_F(ParticleFixture, EmissionBackOnWithinALifetimeDelaysRebirths) {
  ParticleEngineSystem& s = MakeSystem(3, 1.0f);
  // Pretends that emission stopped 0.4 s ago, which is within the lifetime of 1 s, so the rebirths
  // are put off by exactly that gap.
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
  // The gradient is a separate object with the same keys, so later changes to one system's colours
  // leave the other's alone.
  EXPECT_NE(to.lifetimeColor, from.lifetimeColor);
  EXPECT_EQ(to.lifetimeColor->Evaluate(0.5f), from.lifetimeColor->Evaluate(0.5f));
  // Both systems hold the same curve object, so editing it through one changes the sizes of both.
  EXPECT_EQ(to.sizeOverLifetime, from.sizeOverLifetime);  // curves are shared
  // Without a lifetime gradient only the motion group is copied.
  from.lifetimeColor = nullptr;
  from.gravity = {0, 5, 0};
  from.colorSource = ColorSource::PerParticleGradient;
  from.CopySettingsTo(to);
  EXPECT_EQ(to.gravity, Vector3(0, 5, 0));
  // The target keeps the colour source and the gradient from the first copy; the missing gradient
  // in the source system does not clear them.
  EXPECT_EQ(to.colorSource, ColorSource::LifetimeGradient);
  EXPECT_TRUE(to.lifetimeColor);
}

}  // namespace
}  // namespace effects
