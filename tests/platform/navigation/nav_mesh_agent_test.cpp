// The navigation agent, frame by frame: straight ways, ways round obstacles, and agents whose
// object a body moves.
#include "platform/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/navigation/navigation_service.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() { InstallNavigation(world.engine()); }
  ~NavMeshAgentTest() override {
    ResetNavigationForTests();
    ResetPhysicsForTests();
  }

  NavMeshAgent& MakeAgent(const Vector3& at) {
    GameObject& o = world.Create("Dog");
    o.transform().set_position(at);
    return o.AddComponent<NavMeshAgent>();
  }
  BoxCollider& Box(const Vector3& center, const Vector3& size) {
    GameObject& o = world.Create("Box");
    o.transform().set_position(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  testing::HeadlessWorld world;
};

TEST_F(NavMeshAgentTest, StartsIdleWithTheEnginesDefaults) {
  NavMeshAgent& agent = MakeAgent(Vector3(1, 0, 2));
  EXPECT_FLOAT_EQ(agent.speed, 3.5f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_EQ(agent.destination(), Vector3(1, 0, 2));
  EXPECT_EQ(agent.nextPosition(), Vector3(1, 0, 2));
  world.StepFrames(5);
  EXPECT_EQ(agent.transform().position(), Vector3(1, 0, 2));
  EXPECT_EQ(agent.velocity(), Vector3::zero);
}

// For each stopping distance: the remaining distance falls every frame at the agent's speed,
// the agent never passes its destination, and it stops once within the stopping distance.
TEST_F(NavMeshAgentTest, ReachesTheDestinationAndStopsWithinTheStoppingDistance) {
  for (float stopping : {0.0f, 1.0f, 2.5f}) {
    SCOPED_TRACE(::testing::Message() << "stopping distance " << stopping);
    NavMeshAgent& agent = MakeAgent(Vector3::zero);
    agent.stoppingDistance = stopping;
    const Vector3 goal(6, 0, 8);  // 10 units away
    EXPECT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 10.0f);
    EXPECT_EQ(agent.desiredVelocity(), Vector3(0.6f, 0, 0.8f) * 3.5f);

    float last = agent.remainingDistance();
    int frames = 0;
    while (agent.remainingDistance() > stopping && frames < 1000) {
      world.Step(0.1f);
      ++frames;
      const float now = agent.remainingDistance();
      EXPECT_LT(now, last);
      EXPECT_GE(Vector3::Dot(goal - agent.transform().position(), goal), 0.0f) << "never past the goal";
      EXPECT_NEAR(last - now, std::min(0.35f, last), 1e-4f) << "3.5 units/s for 0.1 s, or what is left";
      last = now;
    }
    EXPECT_LE(agent.remainingDistance(), stopping);
    EXPECT_GT(agent.remainingDistance(), stopping - 0.35f - 1e-4f) << "stops as soon as it is inside";
    EXPECT_EQ(agent.transform().position(), agent.nextPosition());
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), last) << "stays put once arrived";
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    EXPECT_EQ(agent.desiredVelocity(), Vector3::zero);
    EXPECT_TRUE(agent.hasPath());
    if (stopping == 0.0f) {
      EXPECT_EQ(agent.transform().position(), goal) << "lands exactly on the goal";
    }
    Object::DestroyImmediate(agent.gameObject());
  }
}

TEST_F(NavMeshAgentTest, VelocityIsTheLastStepsMotion) {
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.SetDestination(Vector3(0, 0, 100));
  world.Step(0.5f);
  EXPECT_EQ(agent.velocity(), Vector3(0, 0, 3.5f));
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 1.75f));
  EXPECT_EQ(agent.transform().forward(), Vector3::forward);
  Time::set_timeScale(0);
  world.Step(0.5f);
  EXPECT_EQ(agent.velocity(), Vector3::zero) << "paused: no step";
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 1.75f));
}

TEST_F(NavMeshAgentTest, StoppedResetAndDisabledAgentsStandStill) {
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.SetDestination(Vector3(10, 0, 0));
  agent.isStopped = true;
  world.StepFrames(3);
  EXPECT_EQ(agent.transform().position(), Vector3::zero);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero);
  EXPECT_TRUE(agent.hasPath()) << "stopping keeps the path";
  agent.isStopped = false;
  agent.set_enabled(false);
  world.StepFrames(3);
  EXPECT_EQ(agent.transform().position(), Vector3::zero);
  agent.set_enabled(true);
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3(3.5f, 0, 0));
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3(3.5f, 0, 0));
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.updatePosition = false;
  agent.updateRotation = false;
  agent.transform().set_eulerAngles(Vector3(0, 45, 0));
  agent.SetDestination(Vector3(0, 0, 10));
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3::zero);
  EXPECT_EQ(agent.nextPosition(), Vector3(0, 0, 3.5f));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 6.5f);
  EXPECT_NEAR(agent.transform().eulerAngles().y, 45.0f, 1e-3f) << "the object is not turned";
}

TEST_F(NavMeshAgentTest, AnObjectMovedByOthersIsFollowedAndWarpDropsThePath) {
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.SetDestination(Vector3(0, 0, 10));
  agent.transform().set_position(Vector3(0, 0, 8));  // moved by its character, say
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 10)) << "from where the object is";
  agent.Move(Vector3(1, 0, 0));
  EXPECT_EQ(agent.transform().position(), Vector3(1, 0, 10));
  EXPECT_TRUE(agent.Warp(Vector3(5, 0, 5)));
  EXPECT_EQ(agent.transform().position(), Vector3(5, 0, 5));
  EXPECT_FALSE(agent.hasPath());
}

// A wall across the way: the path goes round its nearer end, at the agent's radius from it; the
// agent walks it without entering the wall, and arrives. The ground, a low kerb and a beam
// overhead are no obstacles.
TEST_F(NavMeshAgentTest, ThePathGoesRoundStaticObstaclesOnTheGround) {
  Box({0, -0.5f, 0}, {50, 1, 50});       // ground, top at the agent's feet
  Box({0, 0.15f, 2}, {10, 0.3f, 0.5f});  // a kerb to step over
  Box({0, 2.5f, 8}, {10, 0.5f, 1});      // a beam to walk under
  Box({1, 1, 5}, {4, 2, 1});             // the wall: x -1 .. 3, z 4.5 .. 5.5
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.SetDestination(Vector3(0, 0, 10));
  ASSERT_EQ(agent.corners().size(), 3u);
  const float side = -1.0f - agent.radius - 0.05f;
  EXPECT_NEAR(agent.corners()[0].x, side, 1e-4f);
  EXPECT_NEAR(agent.corners()[0].z, 4.5f - agent.radius - 0.05f, 1e-4f);
  EXPECT_NEAR(agent.corners()[1].x, side, 1e-4f);
  EXPECT_NEAR(agent.corners()[1].z, 5.5f + agent.radius + 0.05f, 1e-4f);
  EXPECT_EQ(agent.corners()[2], Vector3(0, 0, 10));
  EXPECT_GT(agent.remainingDistance(), 10.5f) << "along the path, longer than the straight line";
  EXPECT_EQ(agent.steeringTarget(), agent.corners()[0]);
  EXPECT_NEAR(agent.desiredVelocity().magnitude(), 3.5f, 1e-4f);

  for (int frame = 0; frame < 100; ++frame) {
    world.Step(0.05f);
    const Vector3 at = agent.transform().position();
    EXPECT_FALSE(at.x > -1.5f && at.x < 3.5f && at.z > 4.0f && at.z < 6.0f) << "in the wall at " << at;
  }
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 10));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, AGoalInsideAnObstacleIsApproachedAsNearAsItCanBe) {
  Box({0, 1, 5}, {4, 2, 2});  // x -2 .. 2, z 4 .. 6: its near side is the nearest
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  agent.SetDestination(Vector3(0, 0, 5));
  world.StepFrames(60, 0.1f);
  EXPECT_NEAR(agent.transform().position().z, 4.0f - agent.radius - 0.05f, 1e-4f);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
}

// An object with a non-kinematic body is its body's to move: the agent steers (desiredVelocity)
// and keeps to where the body has taken the object, making its path again from there.
TEST_F(NavMeshAgentTest, AnObjectABodyMovesIsLeftToTheBody) {
  NavMeshAgent& agent = MakeAgent(Vector3::zero);
  auto& body = agent.gameObject().AddComponent<Rigidbody>();
  body.useGravity = false;
  agent.SetDestination(Vector3(0, 0, 10));
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3::zero) << "the agent does not move it";
  EXPECT_EQ(agent.desiredVelocity(), Vector3(0, 0, 3.5f));
  agent.transform().set_position(Vector3(0, 0, 4));  // the body went there
  world.Step(1.0f);
  EXPECT_EQ(agent.nextPosition(), Vector3(0, 0, 4));
  EXPECT_EQ(agent.velocity(), Vector3(0, 0, 4));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 6.0f);
  body.isKinematic = true;  // now nothing moves it but the agent
  world.Step(1.0f);
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 7.5f));
}

}  // namespace
}  // namespace engine
