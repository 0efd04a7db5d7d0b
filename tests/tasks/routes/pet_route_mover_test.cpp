#include "tasks/routes/pet_route_mover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/ui/image.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using engine::Vector3;
using game::MainGameController;

// Waypoint n stands at z = 5n on a straight line; the dog starts at the origin facing +z.
constexpr float kSpacing = 5.0f;

class RouteMoverTest : public TaskRig {
 protected:
  RouteMoverTest() {
    BuildController();
    dog = &BuildDog();
    GameObject& route = Node("Route");
    mover = &route.AddComponent<PetRouteMover>();
    mover->waypoints = engine::Array<Ref<GameObject>>(PetRouteMover::kLastWaypoint);
    for (int n = 1; n <= PetRouteMover::kLastWaypoint; ++n) {
      GameObject& w = Node("W" + std::to_string(n), &route);
      w.transform().set_position({0, 0, kSpacing * static_cast<float>(n)});
      mover->waypoints[n - 1] = w;
    }
    mover->mainController = c->gameObject();
    GameObject& indicators = Node("Indicators", nullptr, false);
    Node("Frame", &indicators);
    for (int i = 1; i <= 3; ++i)
      Node("Indicator" + std::to_string(i), &indicators).AddComponent<engine::Image>();
    mover->commandIndicators = indicators;
    mover->resultPanel = BuildResultPanel("Summary");
    Node(std::string(FinishLookTargetName)).transform().set_position({0, 0, 200});
    PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  }

  Vector3 At(int n) const { return mover->waypoints[n - 1]->transform().position(); }
  // Places the dog `d` units before waypoint `n`, facing it.
  void PlaceBefore(int n, float d) const {
    dog->transform().set_position(At(n) - Vector3{0, 0, d});
    dog->transform().set_rotation(engine::Quaternion::identity);
  }
  bool ResultShown() const { return mover->resultPanel->activeSelf(); }

  GameObject* dog = nullptr;
  PetRouteMover* mover = nullptr;
};

TEST_F(RouteMoverTest, WithoutCommandsTheDogGoesAroundEveryHurdleAndFinishesAt31) {
  std::vector<int> visited;
  for (int frame = 0; frame < 20000; ++frame) {
    world.Step();
    if (mover->waypointIndex != 0 && (visited.empty() || visited.back() != mover->waypointIndex))
      visited.push_back(mover->waypointIndex);
    if (c->taskDonePanel->activeSelf()) break;
  }
  std::vector<int> expected = {1};
  for (int k = 1; k <= 10; ++k) {
    expected.push_back(3 * k);
    expected.push_back(3 * k + 1);
  }
  EXPECT_EQ(visited, expected);
  EXPECT_TRUE(c->taskDonePanel->activeSelf());
  EXPECT_EQ(AnimatorOf(*dog).currentStateName(), kDog + std::string(FinishStateSuffix));
  EXPECT_TRUE(ClampedSmoothFollow::viewC);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

struct StepRow {
  int index;
  float d;
  int command;  // CourseCommandKey
  bool requestA, requestB, requestC;
  int expected;
};

class RouteStepTableTest : public RouteMoverTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(RouteStepTableTest, OneStepTowardTheWaypoint) {
  const StepRow row = GetParam();
  world.Step();  // a frame has passed: the step has a frame time
  PlayerPrefs::SetInt(CourseCommandKey, row.command);
  MainGameController::uiRequestA = row.requestA;
  MainGameController::uiRequestB = row.requestB;
  MainGameController::uiRequestC = row.requestC;
  mover->waypointIndex = row.index;
  PlaceBefore(row.index, row.d);
  EXPECT_EQ(mover->StepAlongRoute(row.index), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RouteStepTableTest,
                         ::testing::Values(StepRow{1, 0.5f, 0, false, false, false, 3},
                                           StepRow{3, 0.5f, 0, false, false, false, 4},
                                           StepRow{2, 0.5f, 0, false, false, false, 4},
                                           StepRow{4, 1.9f, 2, true, false, false, 5},
                                           StepRow{5, 0.5f, 0, false, false, false, 7},
                                           StepRow{4, 1.9f, 2, false, true, false, 4},
                                           StepRow{4, 2.5f, 2, true, false, false, 4},
                                           StepRow{31, 1.5f, 1, false, false, true, 32},
                                           StepRow{32, 1.5f, 1, false, false, true, 32},
                                           StepRow{31, 0.5f, 0, false, false, false, 31}));

TEST_F(RouteMoverTest, AnIndexOtherThanTheCurrentOneComesBackUnchanged) {
  mover->waypointIndex = 4;
  EXPECT_EQ(mover->StepAlongRoute(7), 7);
}

TEST_F(RouteMoverTest, WrongCommandGoesAroundTheHurdle) {
  world.Step();
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  MainGameController::uiRequestB = true;  // the trot flag, but the hurdle asks for the jump
  mover->waypointIndex = 4;
  PlaceBefore(4, 1.9f);
  EXPECT_EQ(mover->StepAlongRoute(4), 4);
  PlaceBefore(4, 0.5f);
  EXPECT_EQ(mover->StepAlongRoute(4), 6);
}

TEST_F(RouteMoverTest, TheJumpPlaysOnlyWithinFourUnitsOfTheHurdleWaypoint) {
  world.Step();
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  MainGameController::uiRequestA = true;
  mover->waypointIndex = 5;
  const std::string jump = kDog + std::string(JumpName);
  PlaceBefore(5, 4.5f);
  mover->StepAlongRoute(5);
  EXPECT_NE(AnimatorOf(*dog).currentStateName(), jump);
  PlaceBefore(5, 3.9f);
  mover->StepAlongRoute(5);
  EXPECT_EQ(AnimatorOf(*dog).currentStateName(), jump);
  EXPECT_FALSE(mover->jumpArmed);
}

TEST_F(RouteMoverTest, CountdownShowsTheSecondsThenGoThenHidesAndTheWalkStartsAt3Point5) {
  engine::Text& label = *c->taskTimerText;
  world.Step();  // Start
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_EQ(label.text, "4");
  world.RunUntil(1.6);
  EXPECT_EQ(label.text, "2");
  world.RunUntil(3.2);
  EXPECT_EQ(label.text, std::string(CountdownGoText));
  EXPECT_EQ(mover->waypointIndex, 0);
  world.RunUntil(3.55);
  EXPECT_FALSE(label.gameObject().activeSelf());
  EXPECT_EQ(mover->waypointIndex, 1);
  EXPECT_TRUE(mover->commandIndicators->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(RouteStartedKey), 1);
}

// 4.5 - 14 x 0.25 lands exactly on 1.0: the label still goes.
TEST_F(RouteMoverTest, ACountdownLandingExactlyOnOneHidesTheLabel) {
  for (int i = 0; i < 15; ++i) world.Step(0.25f);
  EXPECT_EQ(mover->countdown, 1.0f);
  EXPECT_FALSE(c->taskTimerText->gameObject().activeSelf());
}

TEST_F(RouteMoverTest, WithTrainingModeOffTheWalkFreezes) {
  world.RunUntil(4.0);
  const Vector3 at = dog->transform().position();
  PlayerPrefs::SetInt(game::TrainingModeKey, 0);
  world.StepFrames(30);
  EXPECT_EQ(dog->transform().position(), at);
}

// The route end schedules one result; after the close no stale result reopens the panel.
TEST_F(RouteMoverTest, TheRouteEndShowsOneResultAndTheCloseCancelsTheRest) {
  world.RunUntil(3.6);  // the walk has begun
  mover->waypointIndex = PetRouteMover::kRouteEnd;
  PlaceBefore(PetRouteMover::kRouteEnd, 0.5f);
  world.RunFor(1.0);
  EXPECT_FALSE(ResultShown());
  mover->CloseResult();
  EXPECT_EQ(mover->waypointIndex, 0);
  world.RunFor(3.0);
  EXPECT_FALSE(ResultShown());

  mover->waypointIndex = PetRouteMover::kRouteEnd;
  world.RunFor(2.1);
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 0)), "0" + std::string(ResultCountSuffix));
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 1)),
            std::string(ResultLinePrefix) + "0" + std::string(ResultLineSuffix));
  EXPECT_TRUE(AnimatorOf(*mover->resultPanel).GetBool(game::TaskBoolB));
  EXPECT_FALSE(mover->IsInvoking());
  mover->CloseResult();
  EXPECT_FALSE(ChildOf(*engine::GameObject::Find(game::MainControllerObjectName), 0).activeSelf());
  EXPECT_FALSE(mover->commandIndicators->activeSelf());
}

TEST_F(RouteMoverTest, SkipObstacleExitMovesOnFromTheFirstFiveHurdleWaypointsOnly) {
  const std::pair<int, int> rows[] = {{2, 4}, {5, 7}, {8, 10}, {11, 13}, {14, 16}, {17, 17}, {0, 0}};
  for (const auto& [from, to] : rows) {
    mover->waypointIndex = from;
    mover->SkipObstacleExit();
    EXPECT_EQ(mover->waypointIndex, to) << from;
  }
}

TEST_F(RouteMoverTest, DecreaseEnergyLowersTheBarByAQuarterWithinZeroAndSavesIt) {
  PlayerPrefs::SetInt(game::SelectedPetKey, 3);
  for (const auto& [before, after] : {std::pair{0.1f, 0.0f}, std::pair{0.6f, 0.35f}}) {
    c->energyFill->GetComponent<engine::Image>()->set_fillAmount(before);
    mover->DecreaseEnergy();
    EXPECT_FLOAT_EQ(Fill(), after);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::PetKey(game::EnergyKeyPrefix, 3)), after);
  }
}

}  // namespace
}  // namespace tasks::testing
