// Source targets and the preparation's source placement: Transform and point-cloud states.
#include <gtest/gtest.h>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// Builds a state of points at (k, 0, 0), so a target's x shows which point a particle took. Each
// point gets the normal (0, 0, 1), which the along-normal case relies on; zero points gives a
// state with empty lists.
std::shared_ptr<PointCloudSource> Line(int points) {
  auto state = std::make_shared<PointCloudSource>();
  for (int k = 0; k < points; ++k) {
    state->positions.push_back({static_cast<float>(k), 0, 0});
    state->normals.push_back({0, 0, 1});
  }
  return state;
}

TEST_F(ParticleFixture, TransformTargetsAreTheSourcePlusTheParticlesScatter) {
  ParticleEngineSystem& s = MakeSystem(3, 1.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.systemTransform->set_position({1, 2, 3});
  s.WaitIdle();
  // The scatter is written by hand, after WaitIdle so that no pass is using the arrays. Particle 1
  // then aims at (1, 2, 3) + (0, 1, 0) = (1, 3, 3), while particle 0 stays on the source.
  s.particleArrays.scatterPosition[1] = {0, 1, 0};
  world.StepFrames(2);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.targetPosition[0], Vector3(1, 2, 3));
  EXPECT_EQ(s.particleArrays.targetPosition[1], Vector3(1, 3, 3));
  // A layer offset in World mode spreads the particles along it, one layer each.
  s.layerOffset = {0, 0, 1};
  s.layerOffsetMode = LayerOffsetMode::World;
  world.Step();
  s.WaitIdle();
  // Particle 2 is on layer 2, so its z is 3 + 2 x 1 = 5.
  EXPECT_EQ(s.particleArrays.targetPosition[2], Vector3(1, 2, 5));
}

// With 10 points, particle i takes point i % 10 on layer i / 10: particle 13 takes point 3 on
// layer 1, and particle 24 takes point 4 on layer 2.
TEST_F(ParticleFixture, StateTargetsRepeatInLayers) {
  ParticleEngineSystem& s = MakeSystem(25, 1.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.sourceMode = ParticleSourceMode::State;
  ParticleEngineSystem::AddState(s, Line(10));
  s.layerOffset = {0, 1, 0};
  world.StepFrames(2);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.targetPosition[3], Vector3(3, 0, 0));
  EXPECT_EQ(s.particleArrays.targetPosition[13], Vector3(3, 1, 0));
  EXPECT_EQ(s.particleArrays.targetPosition[24], Vector3(4, 2, 0));
  // Along the normal (0, 0, 1) an offset (1, 1, 1) shifts each layer along z only.
  s.layerOffset = {1, 1, 1};
  s.layerOffsetMode = LayerOffsetMode::AlongNormal;
  world.Step();
  s.WaitIdle();
  // Layer 2 moves z by 2 x 1, and y falls back from 2 to 0 because the normal has no y part.
  EXPECT_EQ(s.particleArrays.targetPosition[24], Vector3(4, 0, 2));
}

// In local space a state placed by a child of the system sits at the system's origin, still
// scaled by its transform.
TEST_F(ParticleFixture, LocalStateUnderTheSystemKeepsOnlyItsScale) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.sourceMode = ParticleSourceMode::State;
  engine::GameObject& holder = world.Create("StateHolder", &s.gameObject());
  holder.transform().set_localPosition({5, 5, 5});
  holder.transform().set_localScale({2, 2, 2});
  auto state = Line(4);
  state->transform = &holder.transform();
  ParticleEngineSystem::AddState(s, state);
  world.StepFrames(2);
  s.WaitIdle();
  // Point 3 is scaled to 3 x 2 = 6. Had the holder's position been kept, the target would carry
  // its offset of 5 on each axis.
  EXPECT_EQ(s.particleArrays.targetPosition[3], Vector3(6, 0, 0));
}

TEST_F(ParticleFixture, StateModeWithoutPointsQueuesNoPass) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.sourceMode = ParticleSourceMode::State;
  world.StepFrames(2);  // no states
  ParticleEngineSystem::AddState(s, Line(0));
  world.StepFrames(2);  // a state without points
  s.WaitIdle();
  // Read once the system is idle, so an unchanged value two frames later means no pass has aged
  // the particle.
  const float life = s.particleArrays.life[0];
  world.StepFrames(2);
  EXPECT_EQ(s.particleArrays.life[0], life);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(ParticleFixture, AnActiveStateWithMorePointsGrowsThePool) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.sourceMode = ParticleSourceMode::State;
  ParticleEngineSystem::AddState(s, Line(4));
  ParticleEngineSystem::AddState(s, Line(9));
  world.Step();
  // The first step runs on the 4-point state, so this is a real switch: the next step must grow
  // the pool from 4 to 9 and record the new index.
  s.activeState = 1;
  world.Step();
  EXPECT_EQ(s.particleCount, 9);
  EXPECT_EQ(s.previousActiveState, 1);
}

TEST_F(ParticleFixture, RemovingAStateMovesTheActiveStateBack) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  auto a = Line(1), b = Line(2), c = Line(3);
  for (const auto& state : {a, b, c}) ParticleEngineSystem::AddState(s, state);
  s.activeState = 2;
  // Removing b shifts c from index 2 to 1; the active index must drop with it to keep pointing at
  // c.
  s.RemoveState(1);
  EXPECT_EQ(s.activeState, 1);
  ASSERT_EQ(s.states.size(), 2u);
  EXPECT_EQ(s.states[1], c);
  s.states.clear();
  // An empty list has no valid index, so even 0 throws.
  EXPECT_THROW(s.RemoveState(0), engine::IndexOutOfRangeError);
}

}  // namespace
}  // namespace effects
