/*
 * Plays the tracking task and two followers by placing objects at chosen distances from waypoints
 * and stepping frames. The task counts down, enters stage 1 after four seconds, and then advances
 * while the mouse button is held and the tracked object comes near the current waypoint. Reaching
 * the last waypoint or straying ends the run and costs energy. Of the followers, one loops over
 * four waypoints and the other keeps its offset from a dog.
 */
#include "tasks/tracking/countdown_task.h"

#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using engine::Vector3;

// The tracking rig: a main camera looking down at a ground collider, four stage waypoints 10
// units apart, and the controller's tracking object.
class TrackingTest : public TaskRig {
 protected:
  TrackingTest() {
    BuildController();
    GameObject& camera = Node("Camera");
    camera.tag = std::string(engine::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.transform().set_position({0, 20, 0});
    // Forward serves as the up vector because the camera looks straight down, where the usual up
    // axis would be parallel to the view and leave the roll undefined.
    camera.transform().LookAt(Vector3{0, 0, 0}, Vector3::forward);
    Node("Ground").AddComponent<engine::BoxCollider>().size = {200, 0.1f, 200};
    PlayerPrefs::SetInt(game::TrackingModeKey, 1);
    PlayerPrefs::SetInt(game::SelectedPetKey, 2);
    engine::InputFeed::SetMousePosition({320, 240});
  }

  // Waypoints stand at x = 10, 20, 30 and 40. The counter gives each task object its own name,
  // while a second task's waypoints repeat the names and positions of the first.
  CountdownTask& BuildTask() {
    GameObject& object = Node("Tracking" + std::to_string(++tasks_));
    auto& task = object.AddComponent<CountdownTask>();
    task.mainController = c->gameObject();
    task.waypoints = engine::Array<Ref<GameObject>>(4);
    for (int i = 0; i < 4; ++i) {
      GameObject& w = Node("Stage" + std::to_string(i + 1));
      w.transform().set_position({10.0f * static_cast<float>(i + 1), 0, 0});
      task.waypoints[i] = w;
    }
    task.successObject = Node("Success", nullptr, false);
    task.stageObject = Node("Stage", nullptr, false);
    return task;
  }
  void PutTracked(const Vector3& at) const { c->trackingObject->transform().set_position(at); }
  void Hold(bool down) const { engine::InputFeed::SetMouseButton(0, down); }
  Vector3 Waypoint(const CountdownTask& task, int n) const {
    return task.waypoints[n - 1]->transform().position();
  }

  int tasks_ = 0;
};

TEST_F(TrackingTest, TheCountdownRunsToTwoAndStageOneBeginsFourSecondsAfterTheStart) {
  CountdownTask& task = BuildTask();
  world.Step();
  EXPECT_TRUE(c->taskTimerText->gameObject().activeSelf());
  EXPECT_EQ(c->taskTimerText->text, "3");
  // The label starts at 3 and is hidden by 2.1 seconds, with the stage still at 0.
  world.RunUntil(2.1);
  EXPECT_FALSE(c->taskTimerText->gameObject().activeSelf());
  EXPECT_EQ(task.stage, 0.0f);
  world.RunUntil(4.05);
  EXPECT_EQ(task.stage, 1.0f);
  EXPECT_TRUE(task.stageObject->activeSelf());
}

TEST_F(TrackingTest, WithoutPointingTheStagesNeverAdvanceAndTheClipPlays) {
  CountdownTask& task = BuildTask();
  world.RunUntil(4.1);
  // Right on the waypoint, so only the missing button press holds the stage at 1.
  PutTracked(Waypoint(task, 1));
  world.StepFrames(10);
  EXPECT_EQ(task.stage, 1.0f);
  EXPECT_TRUE(c->trackingObject->GetComponent<engine::Animation>()->IsPlaying(TrackAnimationName));
}

// A run reaches stage 4 and succeeds; a second one strays 13 units and fails.
TEST_F(TrackingTest, ARunSucceedsAtTheLastWaypointAndASecondFailsThirteenUnitsAway) {
  CountdownTask& first = BuildTask();
  world.RunUntil(4.1);
  Hold(true);
  for (int n = 1; n <= 3; ++n) {
    // The limit is strict: 1.0 stays and 0.9 advances. At 0.9 beside one waypoint the next is
    // about 10.04 units away, still short of the 13 that fails a run.
    PutTracked(Waypoint(first, n) + Vector3{0, 0, 1.0f});
    world.Step();
    EXPECT_EQ(first.stage, static_cast<float>(n)) << "exactly 1.0 away is not reached";
    PutTracked(Waypoint(first, n) + Vector3{0, 0, 0.9f});
    world.Step();
    EXPECT_EQ(first.stage, static_cast<float>(n + 1));
  }
  // The last waypoint has a wider reach: 1.6 is still outside, while 1.4 finishes the run and puts
  // the stage back to 0.
  PutTracked(Waypoint(first, 4) + Vector3{0, 0, 1.6f});
  world.Step();
  EXPECT_EQ(first.stage, 4.0f);
  PutTracked(Waypoint(first, 4) + Vector3{0, 0, 1.4f});
  world.Step();
  EXPECT_EQ(first.stage, 0.0f);
  EXPECT_TRUE(first.successObject->activeSelf());
  EXPECT_FALSE(first.stageObject->activeSelf());
  // Each ended run costs a quarter: the fill goes from 1.0 to 0.75 here and to 0.5 after the
  // failure.
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::PetKey(game::EnergyKeyPrefix, 2)), 0.75f);

  Hold(false);
  // Taken out of play so that only the second task reacts to the tracked object they share.
  first.gameObject().SetActive(false);
  CountdownTask& second = BuildTask();
  // A relative wait, since the world clock is already past 4.1 and the new countdown starts from
  // here.
  world.RunFor(4.1);
  ASSERT_EQ(second.stage, 1.0f);
  Hold(true);
  PutTracked(Waypoint(second, 1) + Vector3{0, 0, 15.5f});
  world.Step();
  EXPECT_EQ(second.stage, 1.0f) << "15.5 units is outside the failure band";
  PutTracked(Waypoint(second, 1) + Vector3{0, 0, 13.0f});
  world.Step();
  EXPECT_EQ(second.stage, CountdownTask::kFailedStage);
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::PetKey(game::EnergyKeyPrefix, 2)), 0.75f) << "not saved";
}

TEST_F(TrackingTest, TheFollowerVanishesAtTheFourthWaypointAndReturnsAtTheFirstOneSecondLater) {
  GameObject& object = Node("Follower");
  object.AddComponent<engine::MeshRenderer>();
  auto& follower = object.AddComponent<WaypointFollower>();
  follower.waypoints = engine::Array<Ref<GameObject>>(4);
  for (int i = 0; i < 4; ++i) {
    GameObject& w = Node("Loop" + std::to_string(i + 1));
    w.transform().set_position({0, 0, 3.0f * static_cast<float>(i + 1)});
    follower.waypoints[i] = w;
  }
  follower.Begin();
  // Within 1 unit of waypoints 1 to 3 at once: all three pass in one frame.
  object.transform().set_position({0, 0, 3.5f});
  // With the follower at z = 3.5, waypoints 1 to 3 now lie 0.5, 0.1 and 0.2 away and the fourth
  // stays at 12, so the stage runs from 1 to 4 and stops there.
  follower.waypoints[1]->transform().set_position({0, 0, 3.6f});
  follower.waypoints[2]->transform().set_position({0, 0, 3.7f});
  world.Step();
  EXPECT_EQ(follower.stage, 4.0f);
  // Half a unit from waypoint 4 at z = 12, which ends the lap: the follower jumps to waypoint 1
  // and hides.
  object.transform().set_position({0, 0, 11.5f});
  world.Step();
  EXPECT_EQ(follower.stage, 1.0f);
  EXPECT_FALSE(object.GetComponent<engine::Renderer>()->enabled());
  EXPECT_EQ(object.transform().position(), follower.waypoints[0]->transform().position());
  world.RunFor(0.9);
  EXPECT_FALSE(object.GetComponent<engine::Renderer>()->enabled());
  world.RunFor(0.2);
  EXPECT_TRUE(object.GetComponent<engine::Renderer>()->enabled());
}

TEST_F(TrackingTest, TheFollowerWalksOnFromExactlyTheReachDistance) {
  GameObject& object = Node("Follower");
  object.AddComponent<engine::MeshRenderer>();
  auto& follower = object.AddComponent<WaypointFollower>();
  follower.waypoints = engine::Array<Ref<GameObject>>(4);
  for (int i = 0; i < 4; ++i) {
    follower.waypoints[i] = Node("Loop" + std::to_string(i + 1));
    follower.waypoints[i]->transform().set_position({0, 0, 10.0f * static_cast<float>(i + 1)});
  }
  follower.Begin();
  object.transform().set_position({0, 0, 9.0f});  // exactly 1 unit before waypoint 1, facing it
  world.Step();
  // Reaching needs less than 1 unit, so at exactly 1 the follower must still move, or the stage
  // could never advance.
  EXPECT_GT(object.transform().position().z, 9.0f) << "it stood still at the reach distance";
  world.Step();
  EXPECT_EQ(follower.stage, 2.0f);
}

TEST_F(TrackingTest, TheChildFollowerKeepsItsFirstOffsetFromTheDog) {
  GameObject& dog = BuildDog({1, 0, 1});
  GameObject& object = Node("Companion");
  object.transform().set_position({3, 0, 0});
  object.AddComponent<ChildFollower>();
  // The first frame fixes the offset, (3, 0, 0) - (1, 0, 1) = (2, 0, -1), so the dog may move only
  // after it.
  world.Step();
  dog.transform().set_position({10, 0, 5});
  // The follower needs time to catch up, so many frames pass before the offset is compared.
  world.StepFrames(200);
  const Vector3 offset = object.transform().position() - dog.transform().position();
  EXPECT_NEAR(offset.x, 2.0f, 1e-3f);
  EXPECT_NEAR(offset.z, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace tasks::testing
