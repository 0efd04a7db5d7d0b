// A system that pauses its calculation while no camera sees it.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using testing::ParticleFixture;

TEST_F(ParticleFixture, InvisibleSystemCalculatesOneMoreSecondThenWaitsToBeSeen) {
  engine::GameObject& eye = world.Create("Main Camera");
  eye.transform().set_position({0, 0, -10});
  eye.AddComponent<engine::Camera>();
  ParticleEngineSystem& s = MakeSystem(20, 100.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.pauseCalculationWhenInvisible = true;
  s.lifetimeOrdering = LifetimeOrdering::Burst;
  s.lifetime = 50.0f;  // every particle born at once, in view
  world.StepFrames(10);
  ASSERT_TRUE(s.systemRenderer->isVisible());
  eye.transform().set_eulerAngles({0, 180, 0});  // the camera looks away
  world.StepFrames(30);
  EXPECT_TRUE(s.calculate);  // still within the second of grace
  world.StepFrames(40);
  EXPECT_FALSE(s.calculate);
  eye.transform().set_eulerAngles({0, 0, 0});
  world.StepFrames(5);
  EXPECT_TRUE(s.calculate);
}

}  // namespace
}  // namespace effects
