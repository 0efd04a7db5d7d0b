// The game scene's legacy-animated dog: still until the animation task switches it on, then off to
// the selected area's waypoint, playing its walk.
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "tasks/presentation/legacy_animation_driver.h"
#include "tasks/presentation/presentation_names.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace scenes {
namespace {

using LegacyDogTest = game::testing::TaskSceneTest;

TEST_F(LegacyDogTest, WalksTowardTheSelectedAreaOnlyDuringTheAnimationTask) {
  Load();
  engine::GameObject& dog = Named("LegacyDog");
  const tasks::LegacyAnimationDriver& driver = *dog.GetComponent<tasks::LegacyAnimationDriver>();
  ASSERT_EQ(driver.waypoints.Count(), 17);
  const engine::Vector3 start = dog.transform().position();
  RunFor(1.0);
  EXPECT_EQ(dog.transform().position(), start);

  engine::PlayerPrefs::SetInt(game::AnimationDriverKey, 1);
  const engine::Vector3 target = driver.waypoints[Key(game::SelectedPetKey)]->transform().position();
  const float before = (target - start).magnitude();
  RunFor(1.0);
  EXPECT_LT((target - dog.transform().position()).magnitude(), before);
  EXPECT_TRUE(dog.GetComponent<engine::Animation>()->IsPlaying(tasks::DriverClipA));
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace scenes
