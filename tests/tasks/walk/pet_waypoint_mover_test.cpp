/*
 * Checks how a dog is moved along five waypoints in either direction, and when it stops and
 * stands. The direction and the current waypoint live in static WaypointState fields, so tests set
 * both before the walk. Some tests call StepAlongWalk directly and compare the index it returns;
 * the last lets the world run and reads the index back from WaypointState.
 */
#include "tasks/walk/pet_waypoint_mover.h"

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using engine::Vector3;
using game::WaypointState;

// Five waypoints 5 units apart along +z; the dog faces +z.
class WaypointWalkTest : public TaskRig {
 protected:
  WaypointWalkTest() {
    GameObject& route = Node("Walk");
    mover = &route.AddComponent<PetWaypointMover>();
    mover->waypoints = engine::Array<Ref<GameObject>>(5);
    // Waypoint numbers start at 1 but the array starts at 0: waypoint n is waypoints[n - 1] at z =
    // 5n, so P1 is at 5 and P5 at 25.
    for (int i = 0; i < 5; ++i) {
      GameObject& w = Node("P" + std::to_string(i + 1), &route);
      w.transform().set_position({0, 0, 5.0f * static_cast<float>(i + 1)});
      mover->waypoints[i] = w;
    }
    dog = &Node("WalkDog");
    auto& animator = dog->AddComponent<engine::Animator>();
    animator.AddParameter(std::string(WalkBlendParam), engine::AnimatorParameterType::Float);
    animator.AddParameter(std::string(PoseParam), engine::AnimatorParameterType::Int);
    mover->pet = *dog;
    world.Step();
  }
  void PlaceBefore(int n, float d) const {
    dog->transform().set_position(mover->waypoints[n - 1]->transform().position() - Vector3{0, 0, d});
  }
  float Blend() const { return AnimatorOf(*dog).GetFloat(WalkBlendParam); }
  int Pose() const { return AnimatorOf(*dog).GetInt(PoseParam); }

  PetWaypointMover* mover = nullptr;
  GameObject* dog = nullptr;
};

struct WalkRow {
  bool outbound;
  int index;
  int expected;
  bool stands;
};

class WalkTableTest : public WaypointWalkTest, public ::testing::WithParamInterface<WalkRow> {};

TEST_P(WalkTableTest, ReachingAWaypoint) {
  const WalkRow row = GetParam();
  WaypointState::followSecond = row.outbound;
  WaypointState::waypointIndex = row.index;
  PlaceBefore(row.index, 0.5f);
  EXPECT_EQ(mover->StepAlongWalk(row.index), row.expected);
  EXPECT_EQ(Pose(), row.stands ? PetWaypointMover::kStandingPose : 0);
}

// Outbound indices rise to 5 and inbound ones fall to 1. Reaching 4 outbound gives 5 without the
// standing pose; reaching the last waypoint itself keeps the index and sets that pose.
INSTANTIATE_TEST_SUITE_P(Rows, WalkTableTest,
                         ::testing::Values(WalkRow{true, 1, 2, false}, WalkRow{true, 4, 5, false},
                                           WalkRow{true, 5, 5, true}, WalkRow{false, 1, 1, true},
                                           WalkRow{false, 3, 2, false}));

TEST_F(WaypointWalkTest, FarFromTheWaypointTheDogWalksOnAndTheIndexStays) {
  WaypointState::followSecond = true;
  WaypointState::waypointIndex = 2;
  PlaceBefore(2, 2.0f);
  const Vector3 before = dog->transform().position();
  EXPECT_EQ(mover->StepAlongWalk(2), 2);
  EXPECT_EQ(Blend(), 3.0f);
  EXPECT_EQ(Pose(), 0);
  EXPECT_NEAR(Vector3::Distance(before, dog->transform().position()),
              mover->moveSpeed * engine::testing::kFrame, 1e-4f);
  // The current waypoint is still 2, so asking for 3 must not advance anything.
  EXPECT_EQ(mover->StepAlongWalk(3), 3) << "another index comes back unchanged";
}

TEST_F(WaypointWalkTest, ExactlyOneUnitOffTheWaypointCountsAsReached) {
  WaypointState::followSecond = true;
  WaypointState::waypointIndex = 2;
  PlaceBefore(2, 1.0f);
  EXPECT_EQ(mover->StepAlongWalk(2), 3) << "a dog left exactly 1 unit off would stand there for good";
}

TEST_F(WaypointWalkTest, AnOutboundWalkGoesOneToFiveAndStandsThere) {
  // The dog starts at z = 2 and counts as arrived at z = 24, so it must cover 22 units within 10
  // seconds, at least 2.2 units per second on average.
  PlaceBefore(1, 3.0f);
  WaypointState::followSecond = true;
  WaypointState::waypointIndex = 1;
  world.RunFor(10.0);
  EXPECT_EQ(WaypointState::waypointIndex, 5);
  EXPECT_EQ(Blend(), 0.0f);
  EXPECT_EQ(Pose(), PetWaypointMover::kStandingPose);
  // The dog goes to the end where the chosen direction begins: waypoint 1 while followSecond is
  // true, waypoint 5 once it is false.
  mover->PlaceAtRouteEnd();
  EXPECT_EQ(dog->transform().position(), mover->waypoints[0]->transform().position());
  WaypointState::followSecond = false;
  mover->PlaceAtRouteEnd();
  EXPECT_EQ(dog->transform().position(), mover->waypoints[4]->transform().position());
}

}  // namespace
}  // namespace tasks::testing
