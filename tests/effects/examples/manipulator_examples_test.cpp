// The manipulator contents logger and the strength ramp.
#include "effects/examples/manipulator_examples.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

// Drives two scripts, one that logs the particles inside a manipulator and one that blends a
// manipulator's strength while the mouse button is held. Manipulators are created before the
// scripts, so that the scripts find one in their first frame. World steps run the scripts, except
// where the logger's Update is called directly on particle records written by hand.
class ParticleManipulatorExamplesTest : public testing::ParticleFixture {};

TEST_F(ParticleManipulatorExamplesTest, TheLoggerWrapsItsIndexAndLogsEveryContainedParticle) {
  ParticleEngineSystem& s = MakeSystem(3, 5.0f);
  engine::Transform& at = world.Create("Manipulators").transform();
  std::vector<std::shared_ptr<ParticleManipulator>> local;
  for (int i = 0; i < 3; ++i)
    local.push_back(ParticleEngineApi::CreateManipulator(ManipulatorKind::Attraction, -1, at, s, 1.0f, 1.0f));
  ManipulatorContentsLogger* logger = nullptr;
  world.Build([&] {
    logger = &world.Create("Logger").AddComponent<ManipulatorContentsLogger>();
    logger->system = s;
    logger->useLocalManipulator = true;
    logger->manipulatorIndex = 5;
  });
  world.Step();
  // The system must be idle before the test changes the manipulator and replaces the particles.
  s.WaitIdle();
  ASSERT_EQ(logger->manipulator, local[2]) << "index 5 of 3";

  local[2]->size = 2.0f;
  local[2]->transformSnapshot.position = Vector3::zero;
  std::vector<engine::ParticleSystem::Particle> records(3);
  // With size 2 around the origin, particle 0 lies exactly on the edge and counts as inside,
  // particle 1 is just beyond it, and particle 2 is inside at distance 1.
  records[0].position = {2.0f, 0, 0};
  records[1].position = {2.01f, 0, 0};
  records[2].position = {0, -1.0f, 0};
  s.particleSystem->SetParticles(records);
  // Cleared so that messages from the first step are not counted: two contained particles times
  // two updates make the 4 expected below.
  world.log().Clear();
  logger->Update();
  logger->Update();
  EXPECT_EQ(world.log().Count(engine::LogLevel::Info), 4u) << "every frame again";
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Particle 0 is inside the manipulator"));
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "Particle 1 is inside"));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Particle 2 is inside the manipulator"));
}

TEST_F(ParticleManipulatorExamplesTest, WithoutAManipulatorEveryFrameFails) {
  ParticleEngineSystem& s = MakeSystem(3, 5.0f);
  world.Build([&] {
    auto& logger = world.Create("Logger").AddComponent<ManipulatorContentsLogger>();
    logger.system = s;  // no global manipulator either
    s.gameObject().AddComponent<ManipulatorStrengthRamp>();
  });
  world.StepFrames(2);
  // Two scripts times two frames: each reports its missing manipulator again in the next frame.
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 4u);
}

TEST_F(ParticleManipulatorExamplesTest, TheRampBlendsTheStrengthWhileTheButtonIsHeld) {
  ParticleEngineSystem& s = MakeSystem(3, 5.0f);
  // The strength starts at 0, so the first held frame shows the blend alone.
  auto m =
      ParticleEngineApi::CreateManipulator(ManipulatorKind::Attraction, -1, s.transform(), s, 1.0f, 0.0f);
  world.Build([&] { s.gameObject().AddComponent<ManipulatorStrengthRamp>(); });
  engine::InputFeed::SetMouseButton(0, true);
  world.Step(1.0f / 60.0f);
  EXPECT_NEAR(m->strength, 0.1f, 1e-6f) << "3 x (2 / 60) after one held frame";
  world.Step(1.0f / 60.0f);
  // Each held frame covers 2 / 60 of what is left to 3, so the second adds 2.9 / 30 and gives
  // about 0.1967, not 0.2.
  EXPECT_NEAR(m->strength, 0.1f + 2.9f / 30.0f, 1e-6f);
  const float held = m->strength;
  engine::InputFeed::SetMouseButton(0, false);
  world.Step(1.0f / 60.0f);
  // One released frame takes off a thirtieth of the current strength, from about 0.1967 to 0.1901.
  EXPECT_NEAR(m->strength, held * (1.0f - 1.0f / 30.0f), 1e-6f) << "back toward 0 at the same rate";
}

}  // namespace
}  // namespace effects
