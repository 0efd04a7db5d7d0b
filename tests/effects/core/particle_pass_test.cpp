// The calculation pass on hand-made work items: fade, birth capture, motion, lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

class ParticlePassTest : public ParticleFixture {
 protected:
  // A system of `count` alive particles at the origin, with zero velocity and no birth draws.
  ParticleEngineSystem& Still(int count) {
    ParticleEngineSystem& s = MakeSystem(count, 2.0f);
    s.WaitIdle();
    auto& a = s.particleArrays;
    for (std::size_t i = 0; i < a.life.size(); ++i) {
      a.rebirth[i] = a.emission[i] = 1;
      a.life[i] = 0.5f;
      a.birth[i] = 0;
      a.death[i] = 2;
      a.velocity[i] = a.position[i] = a.targetPosition[i] = a.previousPosition[i] = Vector3::zero;
      a.targetVelocity[i] = Vector3::zero;
    }
    s.inheritSourceVelocity = false;
    return s;
  }
};

TEST_F(ParticlePassTest, HiddenParticlesFadeOutAndTheOthersIn) {
  ParticleEngineSystem& s = Still(5);
  s.hiddenCount = 3;
  RunPass(PassItem(s, 0.1f, 0.5f));
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s.particleArrays.hidden[i], i < 3 ? 1 : 0) << i;
    EXPECT_EQ(s.particles[i].startSize, i < 3 ? 0.0f : s.particleArrays.appliedSize[i]) << i;
    EXPECT_EQ(s.particleArrays.fade[i], i < 3 ? 0.0f : 1.0f) << i;
  }
  s.fadeTime = 0.4f;  // with a fade time the fade moves by step / fadeTime per pass
  s.hiddenCount = 0;
  RunPass(PassItem(s, 0.1f, 0.6f));
  EXPECT_NEAR(s.particleArrays.fade[0], 0.25f, 1e-6f);
  EXPECT_EQ(s.particleArrays.fade[4], 1.0f);
}

// One fixture, one row per motion rule: velocity 0 at the start, step 0.1.
TEST_F(ParticlePassTest, MotionRules) {
  struct Row {
    const char* rule;
    std::function<void(ParticleEngineSystem&)> set;
    Vector3 velocity;
    Vector3 moved;
  };
  const Row rows[] = {
      {"gravity",
       [](ParticleEngineSystem& s) {
         s.gravity = {0, 9.81f, 0};
       },
       {0, -0.981f, 0},
       {0, -0.0981f, 0}},
      {"speed limit",
       [](ParticleEngineSystem& s) {
         s.gravity = {0, -6, 0};
         s.maxVelocity = 0.5f;
       },
       {0, 0.5f, 0},
       {0, 0.05f, 0}},
      {"damping",
       [](ParticleEngineSystem& s) {
         s.gravity = {0, -10, 0};
         s.damping = 0.5f;
       },
       {0, 0.95f, 0},
       {0, 0.095f, 0}},
      {"axis lock",
       [](ParticleEngineSystem& s) {
         s.gravity = {-1, -1, 0};
         s.velocityAxisLock.y = true;
       },
       {0.1f, 0, 0},
       {0.01f, 0, 0}},
      {"no velocity", [](ParticleEngineSystem&) {}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    ParticleEngineSystem& s = Still(1);
    row.set(s);
    RunPass(PassItem(s, 0.1f, 0.5f));
    EXPECT_LT(Vector3::Distance(s.particleArrays.velocity[0], row.velocity), 1e-5f);
    EXPECT_LT(Vector3::Distance(s.particleArrays.position[0], row.moved), 1e-5f);
    ParticleEngineApi::DestroySystem(s);
  }
}

TEST_F(ParticlePassTest, InactiveParticlesParkAndNewbornsTakeTheirTarget) {
  ParticleEngineSystem& s = Still(2);
  s.systemTransform->set_position({0, 3, 0});
  auto& a = s.particleArrays;
  a.rebirth[0] = 0;
  a.life[1] = 0;
  CalculationWorkItem item = PassItem(s, 0.1f, 0.5f);
  item.sourcePosition = {0, 3, 0};
  RunPass(item);
  EXPECT_EQ(a.position[0], ParticleEngineApi::parkingPosition);
  EXPECT_EQ(s.particles[0].position, ParticleEngineApi::parkingPosition);
  EXPECT_EQ(a.targetPosition[1], Vector3(0, 3, 0));
  EXPECT_EQ(a.position[1], Vector3(0, 3, 0));
  EXPECT_EQ(a.birthColor[1], a.currentColor[1]);
}

// A moved particle's step start is its previous position before the pass, and its previous
// position is where it moved to; the two arrays keep their lengths, one longer than the other or not.
TEST_F(ParticlePassTest, MovedParticlesStartTheirStepWhereTheyWereAndArraysKeepTheirLengths) {
  for (const bool longerStepStarts : {false, true}) {
    SCOPED_TRACE(longerStepStarts);
    ParticleEngineSystem& s = Still(8);
    auto& a = s.particleArrays;
    for (std::size_t i = 0; i < 8; ++i) {
      a.velocity[i] = Vector3(0, 1, 0);
      a.previousPosition[i] = Vector3(static_cast<float>(i), 0, 0);
      a.stepStartPosition[i] = Vector3(0, static_cast<float>(i), 0);
    }
    const std::size_t stepStarts = a.stepStartPosition.size() + (longerStepStarts ? 1 : 0);
    const std::size_t previous = a.previousPosition.size();
    a.stepStartPosition.resize(stepStarts, Vector3(1, 2, 3));
    RunPass(PassItem(s, 0.1f, 0.5f));
    EXPECT_EQ(a.stepStartPosition.size(), stepStarts);
    EXPECT_EQ(a.previousPosition.size(), previous);
    EXPECT_EQ(a.stepStartPosition.back(), longerStepStarts ? Vector3(1, 2, 3) : Vector3(7, 0, 0));
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(a.stepStartPosition[i], Vector3(static_cast<float>(i), 0, 0)) << i;
      EXPECT_EQ(a.previousPosition[i], a.position[i]) << i;
      EXPECT_NE(a.position[i], Vector3::zero) << i;
    }
  }
}

TEST_F(ParticlePassTest, RemainingLifetimeNeverDropsBelowATenth) {
  ParticleEngineSystem& s = Still(1);
  RunPass(PassItem(s, 0.1f, 1.95f));
  EXPECT_NEAR(s.particleArrays.life[0], 1.95f, 1e-5f);
  EXPECT_EQ(s.particles[0].remainingLifetime, 0.1f);
}

TEST_F(ParticlePassTest, WithoutLoopTheFirstExpiryEndsEmissionAndNothingIsReborn) {
  ParticleEngineSystem& s = Still(3);
  s.loop = false;
  s.emitStartTime = 0;
  auto& a = s.particleArrays;
  for (std::size_t i = 0; i < 3; ++i) a.life[i] = 2.0f;  // all expired
  RunPass(PassItem(s, 0.1f, 2.5f));
  EXPECT_TRUE(s.emissionFinished);
  EXPECT_FALSE(s.IsEmitting());
  EXPECT_EQ(s.firstFinishedIndex, 0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a.position[i], ParticleEngineApi::parkingPosition) << i;
}

TEST_F(ParticlePassTest, SystemWithoutLifetimeGetsNoNaN) {
  ParticleEngineSystem& s = Still(2);
  s.lifetime = 0;
  RunPass(PassItem(s, 0.1f, 0.5f));
  for (const Particle& p : s.particles) {
    EXPECT_FALSE(std::isnan(p.remainingLifetime));
    EXPECT_FALSE(std::isnan(p.startSize));
  }
}

// A pass that fails is logged on the main thread, leaves the system idle, and the system carries
// on at its next update once the cause is gone.
TEST_F(ParticleFixture, FailedPassIsLoggedAndTheSystemCarriesOn) {
  ParticleEngineSystem& s = MakeSystem(10, 1.0f);
  const auto curve = s.sizeOverLifetime;
  s.sizeOverLifetime = nullptr;  // the pass needs it
  world.StepFrames(2);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "size curve"));
  EXPECT_TRUE(s.calculationIdle);
  s.sizeOverLifetime = curve;
  world.Step();  // the last failure's line is logged at the start of this frame
  world.log().Clear();
  const float life = s.particleArrays.life[0];
  world.StepFrames(3);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
  EXPECT_NE(s.particleArrays.life[0], life);
}

}  // namespace
}  // namespace effects
