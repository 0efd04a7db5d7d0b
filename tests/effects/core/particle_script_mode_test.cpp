// Script-mode bursts: particles fly from where they were emitted, die and park, one Death each;
// and emission through inboxes.
#include <gtest/gtest.h>

#include <map>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Color32;
using engine::Vector3;
using testing::ParticleFixture;

TEST_F(ParticleFixture, BurstParticlesFlyDieAndParkWithOneDeathEach) {
  ParticleEngineSystem& s = MakeSystem(8, 0.5f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  std::map<int, int> deaths;
  s.eventSink = [&](ParticleEngineSystem&, int index, ParticleEventCondition c) {
    if (c == ParticleEventCondition::Death) ++deaths[index];
  };
  s.EmitBurst(8, {255, 0, 0, 255}, {0, 1, 0}, {1, 0, 0}, {1, 0, 0});
  world.StepFrames(10);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_GT(s.particleArrays.position[i].x, 0.05f) << "particle " << i;
  world.StepFrames(60);  // well past their lifetime
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(s.particleArrays.position[i], ParticleEngineApi::parkingPosition) << "particle " << i;
    EXPECT_EQ(deaths[static_cast<int>(i)], 1) << "particle " << i;
  }
  // A new life gives a new Death.
  s.Emit({255, 255, 255, 255}, {}, {});
  world.StepFrames(60);
  EXPECT_EQ(deaths[0], 2);
}

// Birth events that emit into their own system move one hop per frame through the inbox instead
// of recursing.
TEST_F(ParticleFixture, SelfTargetingBirthEventsDoNotRecurse) {
  ParticleEngineSystem& s = MakeSystem(16, 10.0f);
  int births = 0;
  s.eventSink = [&](ParticleEngineSystem& system, int, ParticleEventCondition c) {
    if (c != ParticleEventCondition::Birth) return;
    ++births;
    system.PostEmission(system, {}, {}, {255, 255, 255, 255});
  };
  s.Emit({255, 255, 255, 255}, {}, {});
  EXPECT_EQ(births, 1);
  world.Step();
  EXPECT_EQ(births, 2);
  world.StepFrames(3);
  EXPECT_EQ(births, 5);
}

// Deaths of one system emit into another: the target receives one particle per death, in the
// sender's order.
TEST_F(ParticleFixture, DeathsEmitIntoAnotherSystemThroughItsInbox) {
  ParticleEngineSystem& source = MakeSystem(4, 0.25f);
  ParticleEngineSystem& target = MakeSystem(8, 10.0f);
  target.sourceMode = ParticleSourceMode::Script;
  source.eventSink = [&](ParticleEngineSystem& system, int index, ParticleEventCondition c) {
    if (c == ParticleEventCondition::Death)
      system.PostEmission(target, {static_cast<float>(index), 0, 0}, {}, {0, 0, 255, 255});
  };
  for (int k = 0; k < 4; ++k) source.Emit({255, 255, 255, 255}, {}, {});
  world.StepFrames(40);
  EXPECT_EQ(target.scriptEmitIndex, 4);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(target.particleArrays.scriptedColor[i], Color32(0, 0, 255, 255));
  EXPECT_EQ(target.particleArrays.targetPosition[3], Vector3(3, 0, 0));
}

}  // namespace
}  // namespace effects
