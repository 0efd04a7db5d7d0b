// The training course in the real game scene: the player picks the dog's area, starts the
// training and keeps pressing the command buttons; the dog takes every hurdle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/kits/kit_log.h"
#include "tasks/routes/pet_route_mover.h"
#include "tests/game/controller/task_scene_fixture.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using game::testing::TaskSceneTest;

int KitCalls(std::string_view prefix) {
  const auto calls = engine::KitLog::Calls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& call) { return call.starts_with(prefix); }));
}

class CourseSceneTest : public TaskSceneTest {
 protected:
  void SetUp() override { ResetTaskStatics(); }
  void TearDown() override { ResetTaskStatics(); }

  GameObject& CourseResult() const {
    return c->gameUi->transform()
        .Find(std::string(game::TrainingExtraObjectName) + "/" + std::string(game::RouteResultObjectName))
        ->gameObject();
  }

  // Runs the course, pressing every command button twice a second while they are up, until the
  // course result shows (or `seconds` pass).
  void RunCourse(double seconds) {
    const double end = static_cast<double>(engine::Time::time()) + seconds;
    GameObject& result = CourseResult();
    while (static_cast<double>(engine::Time::time()) < end &&
           !(PetRouteMoverAlt::routeDone && result.activeSelf())) {
      if (engine::GameObject::Find("CommandButtons"))
        for (std::string_view button : {"JumpCommand", "WalkCommand", "TrotCommand"}) Click(button);
      RunFor(0.5);
    }
  }
};

TEST_F(CourseSceneTest, WithTheCommandsGivenTheDogTakesEveryHurdleAndTheCourseEndsWithOneAdvertisement) {
  LoadAndFocus();
  ASSERT_TRUE(Click(game::TrainingModeKey));
  RunFor(1.8);
  ASSERT_EQ(Key(game::TrainingModeKey), 1);
  const int shows = KitCalls("Interstitial.Show");
  const int requests = KitCalls("Interstitial.Load");
  RunCourse(200.0);

  EXPECT_EQ(PetRouteMoverAlt::stepCount, TrainingCourseTrigger::kCourseSteps);
  EXPECT_TRUE(PetRouteMoverAlt::routeDone);
  EXPECT_EQ(KitCalls("Interstitial.Show"), shows + 1);
  EXPECT_EQ(KitCalls("Interstitial.Load"), requests + 1);
  const GameObject& result = CourseResult();
  EXPECT_EQ(ChildOf(result, 0).GetComponent<engine::Text>()->text, "10" + std::string(ResultCountSuffix));
  EXPECT_TRUE(ClampedSmoothFollow::viewC);
  // The follow camera settles on the route end's viewpoint.
  RunFor(1.0);
  const auto& follow = *c->trainingCamera->gameObject().GetComponent<ClampedSmoothFollow>();
  const engine::Transform& viewpoint =
      follow.anchorRig->transform().GetChild(0).GetChild(ClampedSmoothFollow::kViewpointChildC);
  EXPECT_LT(engine::Vector3::Distance(c->trainingCamera->transform().position(), viewpoint.position()),
            0.01f);

  // The route mover reaches its end waypoint too; then the player ends the task and is paid.
  RunFor(5.0);
  EXPECT_EQ(engine::GameObject::Find(game::MainControllerObjectName) ? 1 : 0, 1);
  const float training = PetValue(game::TrainingKeyPrefix);
  ASSERT_TRUE(Click("EndTaskButton"));
  RunFor(2.0);
  EXPECT_FLOAT_EQ(PetValue(game::TrainingKeyPrefix), training + 0.25f);
  EXPECT_FLOAT_EQ(PetValue(game::EnergyKeyPrefix), 0.75f);
  EXPECT_EQ(Key(game::TrainingModeKey), 0);
  EXPECT_EQ(Key(game::FreePlayModeKey), 1);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The course senses the dog from the walk's start, so a course run without a command still ends
// at the finish line with its result.
TEST_F(CourseSceneTest, WithoutCommandsTheDogGoesAroundAndTheCourseEndsIncomplete) {
  LoadAndFocus();
  ASSERT_TRUE(Click(game::TrainingModeKey));
  RunFor(200.0);
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 0);
  EXPECT_FALSE(PetRouteMoverAlt::routeDone);
  const GameObject& result = CourseResult();
  EXPECT_TRUE(result.activeSelf());
  EXPECT_EQ(ChildOf(result, 0).GetComponent<engine::Text>()->text, CourseFailedText);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tasks::testing
