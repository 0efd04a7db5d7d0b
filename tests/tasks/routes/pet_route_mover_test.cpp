/*
 * Tests the route mover, which walks the dog along numbered waypoints, past ten hurdles, to a
 * finish or a result panel. Some tests let the world run the whole route; others set the current
 * waypoint, place the dog and call StepAlongRoute once, which returns the next index. For k from 0
 * to 9, waypoint 3k + 1 is the run-up, 3k + 2 the hurdle and 3k + 3 the way around it. The stored
 * command and the controller's static request flags together decide which way the dog goes, so a
 * test sets both before it steps.
 */
#include "tasks/routes/pet_route_mover.h"

#include <gtest/gtest.h>

#include <array>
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

// The waypoint list is zero-based while routes, names and indexes count from 1, so waypoint n is
// entry n - 1. Index 0 means that the walk has not begun.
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
    // The frame takes child 0, so the three indicators are children 1 to 3, the numbers the fade
    // test uses.
    Node("Frame", &indicators);
    for (int i = 1; i <= 3; ++i)
      Node("Indicator" + std::to_string(i), &indicators).AddComponent<engine::Image>();
    mover->commandIndicators = indicators;
    mover->resultPanel = BuildResultPanel("Summary");
    // The last waypoint is at z = 32 x 5 = 160, so the look target at 200 lies ahead of the dog
    // wherever it finishes.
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
  // The frame limit makes a dog that gets stuck fail the comparison below instead of hanging the
  // test.
  for (int frame = 0; frame < 20000; ++frame) {
    world.Step();
    // An index is noted when it differs from the last one, so many frames on the way to a waypoint
    // give one entry. Index 0 is left out because it covers the countdown.
    if (mover->waypointIndex != 0 && (visited.empty() || visited.back() != mover->waypointIndex))
      visited.push_back(mover->waypointIndex);
    if (c->taskDonePanel->activeSelf()) break;
  }
  // The path is 1, 3, 4, 6, 7 and so on up to 30, 31: hurdle waypoints 2, 5, 8 are never visited,
  // which is why the result count stays 0.
  std::vector<int> expected = {1};
  for (int k = 1; k <= 10; ++k) {
    expected.push_back(3 * k);
    expected.push_back(3 * k + 1);
  }
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(PetRouteMover::resultCount, 0);
  EXPECT_TRUE(c->taskDonePanel->activeSelf());
  EXPECT_EQ(AnimatorOf(*dog).currentStateName(), kDog + std::string(FinishStateSuffix));
  EXPECT_TRUE(ClampedSmoothFollow::viewC);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// The jump's command held all the way: the dog takes every hurdle, then the detour to 32, and the
// result tells the ten hurdles taken.
TEST_F(RouteMoverTest, WithTheCommandHeldTheDogTakesEveryHurdleAndTheResultCountsThem) {
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  MainGameController::uiRequestA = true;
  world.Step();  // Start hides the result
  std::vector<int> visited;
  for (int frame = 0; frame < 20000 && !ResultShown(); ++frame) {
    world.Step();
    if (mover->waypointIndex != 0 && (visited.empty() || visited.back() != mover->waypointIndex))
      visited.push_back(mover->waypointIndex);
  }
  // The path is 1, 2, 4, 5 and so on up to 28, 29. After the tenth hurdle at 29 the dog passes
  // over 30 and goes to 31, then 32.
  std::vector<int> expected;
  for (int k = 0; k < 10; ++k) {
    expected.push_back(3 * k + 1);
    expected.push_back(3 * k + 2);
  }
  expected.push_back(PetRouteMover::kRouteEnd);
  expected.push_back(PetRouteMover::kLastWaypoint);
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(PetRouteMover::resultCount, 10);
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 0)), "10" + std::string(ResultCountSuffix));
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 1)),
            std::string(ResultLinePrefix) + "10" + std::string(ResultLineSuffix));
}

// At a run waypoint, once the route has started, the indicator of the hurdle's command fades to
// white and the other two to blue, alpha included, each over its own time, in game time.
TEST_F(RouteMoverTest, AtARunWaypointTheIndicatorsFadeTowardTheHurdlesCommand) {
  constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 0.0f};
  constexpr engine::Color kWhite{1, 1, 1, 1};
  constexpr engine::Color kBlue{0, 0, 1, 1};
  // Halfway to white is 0.75 in each colour with alpha 0.5; halfway to blue is 0.25, 0.25, 0.75
  // with alpha 0.5. The grey starts at alpha 0, so a fade that leaves alpha out is noticed.
  const auto halfway = [&](const engine::Color& to) { return engine::Color::Lerp(kGrey, to, 0.5f); };
  struct Row {
    int command;
    std::array<engine::Color, 3> after025;  // children 1, 2, 3 a quarter second on
  };
  // Command 1 belongs to child 2, command 2 to child 1 and command 3 to child 3. Child 2 is done
  // within the quarter second in every row. The outer two are done as well for command 1, but only
  // half done for commands 2 and 3, so those fades last about half a second.
  const Row rows[] = {
      {1, {kBlue, kWhite, kBlue}},
      {2, {halfway(kWhite), kBlue, halfway(kBlue)}},
      {3, {halfway(kBlue), kBlue, halfway(kWhite)}},
  };
  const auto indicator = [&](int child) -> engine::Image& {
    return *ChildOf(*mover->commandIndicators, child).GetComponent<engine::Image>();
  };
  mover->commandIndicators->SetActive(true);
  world.Step();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    // Every row starts from the same grey, or the colours left by the row before would shift the
    // halfway values.
    for (int child = 1; child <= 3; ++child) indicator(child).color = kGrey;
    PlayerPrefs::SetInt(game::TrainingModeKey, 1);
    PlayerPrefs::SetInt(CourseCommandKey, row.command);
    mover->waypointIndex = 4;
    PlaceBefore(4, 3.0f);
    mover->StepAlongRoute(4);
    PlayerPrefs::SetInt(game::TrainingModeKey, 0);  // no further steps restart the fades
    world.RunFor(0.25);
    for (int child = 1; child <= 3; ++child) {
      const engine::Color got = indicator(child).color;
      const engine::Color want = row.after025[static_cast<std::size_t>(child - 1)];
      // Green is not compared because it equals red in the grey, the white, the blue and every mix
      // of them.
      EXPECT_NEAR(got.r, want.r, 0.05f) << child;
      EXPECT_NEAR(got.b, want.b, 0.05f) << child;
      EXPECT_NEAR(got.a, want.a, 0.05f) << child;
    }
  }

  // Paused, the fades wait; before the route has started there is none.
  for (int child = 1; child <= 3; ++child) indicator(child).color = kGrey;
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  mover->StepAlongRoute(4);
  PlayerPrefs::SetInt(game::TrainingModeKey, 0);
  // Thirty frames pass at time scale 0. Child 2 is the one to watch since it fades fastest, and it
  // must still be grey yet still count as fading: the fade is held, not dropped.
  engine::Time::set_timeScale(0.0f);
  world.StepFrames(30);
  engine::Time::set_timeScale(1.0f);
  EXPECT_NEAR(indicator(2).color.b, kGrey.b, 1e-6f);
  EXPECT_TRUE(indicator(2).isCrossFading());
  // This lets the fades above run out, so that a fade seen after the next step could only have
  // been started by that step.
  world.RunFor(0.6);
  PlayerPrefs::SetInt(RouteStartedKey, 0);
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  mover->StepAlongRoute(4);
  for (int child = 1; child <= 3; ++child) EXPECT_FALSE(indicator(child).isCrossFading()) << child;
}

// Each one-shot change sets the dog's speed and state once per arming; the jump keeps the speed.
TEST_F(RouteMoverTest, EachAnimationChangeSetsItsSpeedOncePerArming) {
  struct Row {
    // A plain function: GCC's UBSan misreads calls through member-function pointers.
    void (*play)(PetRouteMover&);
    bool PetRouteMover::*armed;
    std::string_view suffix;
    float speed;  // the SpeedParam after the change
  };
  // None of the changes sets a speed of -1, so finding it afterwards proves that the speed was
  // left alone. The jump's row expects just that.
  constexpr float kBefore = -1.0f;
  const Row rows[] = {
      {[](PetRouteMover& m) { m.PlayWalk(); }, &PetRouteMover::walkArmed, game::MoveStateSuffix, 2.4f},
      {[](PetRouteMover& m) { m.PlayRun(); }, &PetRouteMover::runArmed, RunStateSuffix, 5.0f},
      {[](PetRouteMover& m) { m.PlayTrot(); }, &PetRouteMover::trotArmed, TrotStateSuffix, 3.4f},
      {[](PetRouteMover& m) { m.PlayJump(); }, &PetRouteMover::jumpArmed, JumpName, kBefore},
  };
  PlayerPrefs::SetInt(game::TrainingModeKey, 0);  // the mover's own steps stay out
  // No frame runs in this test, so the dog's transform and name are filled in by hand.
  mover->pet = dog->transform();
  mover->petName = kDog;
  engine::Animator& animator = AnimatorOf(*dog);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.suffix);
    animator.SetFloat(SpeedParam, kBefore);
    row.play(*mover);
    EXPECT_FLOAT_EQ(animator.GetFloat(SpeedParam), row.speed);
    EXPECT_EQ(animator.lastTransition().stateName, kDog + std::string(row.suffix));
    EXPECT_FALSE(mover->*row.armed);
    // Putting -1 back makes a second change visible; without it, a repeat that set the same speed
    // again would pass unnoticed.
    animator.SetFloat(SpeedParam, kBefore);
    row.play(*mover);
    EXPECT_FLOAT_EQ(animator.GetFloat(SpeedParam), kBefore) << "a disarmed change does nothing";
  }
}

// The training's end hides the route and the next training shows it again: the route starts over.
TEST_F(RouteMoverTest, ARouteShownAgainStartsOverFromItsCountdown) {
  // The walk begins at 3.5 seconds, so the route is under way before the dog is put near its end.
  world.RunUntil(3.6);
  mover->waypointIndex = PetRouteMover::kRouteEnd;
  PlaceBefore(PetRouteMover::kRouteEnd, 0.5f);
  world.Step();
  // A result must be pending and a one-shot flag spent at this point, or the checks after the
  // route is shown again would pass without any reset.
  ASSERT_TRUE(mover->IsInvoking());
  ASSERT_FALSE(mover->runArmed && mover->walkArmed);
  MainGameController::interstitialDone = true;
  mover->gameObject().SetActive(false);
  world.Step();
  mover->gameObject().SetActive(true);
  // No frame has run since the route was shown, so the reset happens in the activation itself and
  // the countdown is still a full 4.5.
  EXPECT_EQ(mover->waypointIndex, 0);
  EXPECT_EQ(mover->countdown, 4.5f);
  EXPECT_FALSE(mover->IsInvoking());
  EXPECT_TRUE(mover->walkArmed && mover->runArmed && mover->jumpArmed && mover->trotArmed);
  EXPECT_FALSE(mover->commandIndicators->activeSelf());
  EXPECT_FALSE(MainGameController::interstitialDone);
  EXPECT_TRUE(c->taskTimerText->gameObject().activeSelf());
  EXPECT_EQ(c->taskTimerText->text, "");
  world.RunFor(3.55);
  EXPECT_EQ(mover->waypointIndex, 1);
  EXPECT_FALSE(ResultShown());
}

// One step's input and outcome: the waypoint being walked to, the dog's distance before it, the
// command and request flags in force, and the index the step must return.
struct StepRow {
  int index;
  float d;
  int command;  // CourseCommandKey
  bool requestA, requestB, requestC;
  int expected;
};

// Joins the route fixture with the table, so each row gets a fresh world, dog and route.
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

// With no matching request, reaching a waypoint leads 1 to 3, 2 and 3 to 4, and 5 to 7. With
// command 2 and request A, waypoint 4 turns to hurdle 5 from 1.9 units away but not yet from 2.5.
// Request B does not fit command 2, so 4 stays. At 31, command 1 with request C gives the detour
// to 32, while without a command 31 stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, RouteStepTableTest,
    ::testing::Values(
        StepRow{1, 0.5f, 0, false, false, false, 3}, StepRow{3, 0.5f, 0, false, false, false, 4},
        StepRow{2, 0.5f, 0, false, false, false, 4}, StepRow{4, 1.9f, 2, true, false, false, 5},
        StepRow{5, 0.5f, 0, false, false, false, 7}, StepRow{4, 1.9f, 2, false, true, false, 4},
        StepRow{4, 2.5f, 2, true, false, false, 4}, StepRow{31, 1.5f, 1, false, false, true, 32},
        StepRow{32, 1.5f, 1, false, false, true, 32}, StepRow{31, 0.5f, 0, false, false, false, 31},
        // Exactly 1 unit off counts as reached: the dog, which
        // moves only while farther, would stand there for good.
        StepRow{1, 1.0f, 0, false, false, false, 3}, StepRow{3, 1.0f, 0, false, false, false, 4},
        StepRow{5, 1.0f, 2, true, false, false, 7}));

TEST_F(RouteMoverTest, AnIndexOtherThanTheCurrentOneComesBackUnchanged) {
  mover->waypointIndex = 4;
  EXPECT_EQ(mover->StepAlongRoute(7), 7);
}

TEST_F(RouteMoverTest, WrongCommandGoesAroundTheHurdle) {
  world.Step();
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  MainGameController::uiRequestB = true;  // the trot flag, but the hurdle asks for the jump
  mover->waypointIndex = 4;
  // From 1.9 units a fitting request would already give 5. The wrong one changes nothing until the
  // dog reaches waypoint 4, and then the way around, 6, is taken.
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
  // The command, flag and waypoint are the same in both steps, so the distance alone decides: 4.5
  // units is too far and 3.9 is near enough.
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
  // About 2.9 seconds are left and the label shows 2, so the fraction is cut. At 3.2 seconds 1.3
  // is left: the go text is up but the index is still 0, so the dog waits until the label goes.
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
  // Quarters are exact in binary, so the countdown can be compared without a tolerance. It stands
  // at 1.0 after fifteen steps, so a test for less than 1 would leave the label up here.
  for (int i = 0; i < 15; ++i) world.Step(0.25f);
  EXPECT_EQ(mover->countdown, 1.0f);
  EXPECT_FALSE(c->taskTimerText->gameObject().activeSelf());
}

TEST_F(RouteMoverTest, WithTrainingModeOffTheWalkFreezes) {
  // At 4.0 seconds the walk has been going for half a second, so a dog that stays put is held by
  // the switch and not by the countdown.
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
  // One second is shorter than the result's delay, so the close comes while the result is still
  // pending. The three seconds after it are longer than that delay and would bring up a result
  // that had not been cancelled.
  world.RunFor(1.0);
  EXPECT_FALSE(ResultShown());
  mover->CloseResult();
  EXPECT_EQ(mover->waypointIndex, 0);
  world.RunFor(3.0);
  EXPECT_FALSE(ResultShown());

  // Setting the end again after the close must schedule a new result, so the close may cancel what
  // is pending but not block later ones. It appears within 2.1 seconds.
  mover->waypointIndex = PetRouteMover::kRouteEnd;
  world.RunFor(2.1);
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 0)), "0" + std::string(ResultCountSuffix));
  EXPECT_EQ(TextOf(ChildOf(*mover->resultPanel, 1)),
            std::string(ResultLinePrefix) + "0" + std::string(ResultLineSuffix));
  EXPECT_TRUE(AnimatorOf(*mover->resultPanel).GetBool(game::TaskBoolB));
  // Nothing may be left pending, although the dog was at the route end for many frames before the
  // panel opened.
  EXPECT_FALSE(mover->IsInvoking());
  mover->CloseResult();
  EXPECT_FALSE(ChildOf(*engine::GameObject::Find(game::MainControllerObjectName), 0).activeSelf());
  EXPECT_FALSE(mover->commandIndicators->activeSelf());
}

TEST_F(RouteMoverTest, SkipObstacleExitMovesOnFromTheFirstFiveHurdleWaypointsOnly) {
  // Hurdle waypoints 2, 5, 8, 11 and 14 move on by two, to the next run-up. Waypoint 17 is a
  // hurdle as well but stays, as does 0 before the walk.
  const std::pair<int, int> rows[] = {{2, 4}, {5, 7}, {8, 10}, {11, 13}, {14, 16}, {17, 17}, {0, 0}};
  for (const auto& [from, to] : rows) {
    mover->waypointIndex = from;
    mover->SkipObstacleExit();
    EXPECT_EQ(mover->waypointIndex, to) << from;
  }
}

TEST_F(RouteMoverTest, DecreaseEnergyLowersTheBarByAQuarterWithinZeroAndSavesIt) {
  // The saved key carries the slot number, so the slot is chosen before the energy drops.
  PlayerPrefs::SetInt(game::SelectedPetKey, 3);
  // From 0.1 the quarter would give -0.15 and is held at 0; from 0.6 it gives 0.35. The stored
  // value must match the bar in both cases.
  for (const auto& [before, after] : {std::pair{0.1f, 0.0f}, std::pair{0.6f, 0.35f}}) {
    c->energyFill->GetComponent<engine::Image>()->set_fillAmount(before);
    mover->DecreaseEnergy();
    EXPECT_FLOAT_EQ(Fill(), after);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::PetKey(game::EnergyKeyPrefix, 3)), after);
  }
}

}  // namespace
}  // namespace tasks::testing
