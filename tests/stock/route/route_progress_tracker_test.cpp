// The tracker on a square route, frame by frame: the target ahead, the progress it measures, and
// the point-to-point walk with its wrap to the first waypoint.
#include "stock/route/route_progress_tracker.h"

#include <gtest/gtest.h>

#include "platform/render/gizmos.h"
#include "tests/stock/route/route_fixture.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Vector3;

// Places an object on or near a square route, steps the world and checks the target and progress
// that the tracker derives from the object's position. Track builds the object and route together
// in the fixture's world; tests that run several cases from a fresh start build a local world for
// each. Speed and progress carry over from one step to the next, so the order of moves and steps
// within a test matters. The remaining tests cover routes that cannot be followed and the gizmo
// drawing.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual << " vs " << expected;
}

class TrackerTest : public ::testing::Test {
 protected:
  // The tracked object is made before the route, so its Start would run before a route that
  // measured itself at Start.
  RouteProgressTracker& Track(ProgressStyle style, const Vector3& at, const Vector3& origin = Vector3::zero) {
    RouteProgressTracker* tracker = nullptr;
    world.Build([&] {
      GameObject& car = world.Create("Car");
      car.transform().set_position(at);
      tracker = &car.AddComponent<RouteProgressTracker>();
      tracker->progressStyle = style;
      // Kept in the fixture as well, so that a test can query the same route the tracker follows;
      // it is null until Track runs.
      route = &testing::MakeSquareRoute(world, false, origin);
      tracker->route = route;
    });
    return *tracker;
  }
  engine::testing::HeadlessWorld world;
  LoopedWaypointRoute* route = nullptr;
};

TEST_F(TrackerTest, AStillObjectFarFromTheOriginKeepsItsTargetFiveAhead) {
  // Far from zero on purpose: a tracker that took its last position as zero would see a jump of
  // over 1000 units in the first frame and report a huge speed.
  const Vector3 origin(1000, 0, 1000);
  RouteProgressTracker& tracker = Track(ProgressStyle::SmoothAlongRoute, origin, origin);
  world.Step();
  ASSERT_TRUE(tracker.target);
  EXPECT_EQ(tracker.target->name(), "Car" + std::string(TrackerTargetNameSuffix));
  EXPECT_FALSE(tracker.target->parent()) << "the made target stands on its own";
  EXPECT_FLOAT_EQ(tracker.speed, 0.0f) << "the first frame measures from where the object stands";
  // At speed 0 only the fixed offset of 5 is left, which puts the target halfway along the first
  // side.
  ExpectNear(tracker.target->position(), origin + Vector3(5, 0, 0));
  // The sample at 10 lies on waypoint 1 itself, and its direction points to a spot slightly
  // further on, so it already faces +z.
  ExpectNear(tracker.target->forward(),
             Vector3(0, 0, 1));  // turned along the route 10 ahead: past the corner
  world.StepFrames(30);
  // An object standing exactly at the progress point does not move the progress on, however many
  // frames pass.
  EXPECT_FLOAT_EQ(tracker.progressDistance, 0.0f);
  ExpectNear(tracker.target->position(), origin + Vector3(5, 0, 0));
}

TEST_F(TrackerTest, SpeedDecaysOnceTheObjectStops) {
  RouteProgressTracker& tracker = Track(ProgressStyle::SmoothAlongRoute, Vector3::zero);
  world.Step();
  // Thirty moves of 0.1 make 3 units, so the object stays well inside the first side, which is 10
  // long.
  for (int i = 0; i < 30; ++i) {  // 6 units a second along +x
    tracker.transform().Translate(Vector3(0.1f, 0, 0), engine::Space::World);
    world.Step();
  }
  const float moving = tracker.speed;
  EXPECT_GT(moving, 1.0f);
  world.StepFrames(60);
  // The speed falls off gradually after the stop, so the check asks for less than half of it after
  // 60 still frames and not for zero.
  EXPECT_LT(tracker.speed, moving * 0.5f);
  EXPECT_GT(tracker.progressDistance, 1.0f);
  // The target leads the progress point by the fixed offset plus a share of the current speed. The
  // difference in x measures that lead only while both points are on the first side, where the
  // route runs along +x.
  const float ahead = tracker.lookAheadForTargetOffset + tracker.lookAheadForTargetFactor * tracker.speed;
  EXPECT_NEAR(tracker.target->position().x - route->PositionAt(tracker.progressDistance).x, ahead, 0.05f);
}

TEST_F(TrackerTest, AnObjectPastTheProgressPointMovesTheProgressOn) {
  // The object stands 2 past the progress point. In one step the smooth style moves the progress
  // by half of that, 1, and the point-to-point style by the full 2.
  const struct {
    ProgressStyle style;
    float expected;
  } rows[] = {{ProgressStyle::SmoothAlongRoute, 1.0f}, {ProgressStyle::PointToPoint, 2.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.style));
    // A new world for each style, so that neither starts from the other's progress.
    engine::testing::HeadlessWorld local;
    RouteProgressTracker* tracker = nullptr;
    local.Build([&] {
      GameObject& car = local.Create("Car");
      car.transform().set_position(Vector3(2, 0, 0));  // 2 past waypoint 0, along the route
      tracker = &car.AddComponent<RouteProgressTracker>();
      tracker->progressStyle = row.style;
      tracker->route = &testing::MakeSquareRoute(local, false);
    });
    local.Step();
    EXPECT_FLOAT_EQ(tracker->progressDistance, row.expected);
  }
}

TEST_F(TrackerTest, PointToPointTargetsStepThroughTheWaypointsAndWrap) {
  // About 28 units from waypoint 0, well outside the reach of 4, so the first step leaves the
  // target there.
  RouteProgressTracker& tracker = Track(ProgressStyle::PointToPoint, Vector3(-20, 0, -20));
  world.Step();
  EXPECT_EQ(tracker.progressNum, 0);
  ExpectNear(tracker.target->position(), Vector3(0, 0, 0));
  // The rows are one continuous walk: each starts from the progressNum the row before it left, so
  // they cannot be reordered. For example, (10, 0, 3.5) is 3.5 from waypoint 1, the current
  // target, and moves it on to waypoint 2 within the same step.
  const struct {
    Vector3 at;
    int progressNum;
    Vector3 target;
  } rows[] = {
      {{-3, 0, 0}, 1, {10, 0, 0}},  // within 4 of waypoint 0
      {{5, 0, 0}, 1, {10, 0, 0}},   // 5 away: stays
      {{10, 0, 3.5f}, 2, {10, 0, 10}}, {{9, 0, 9}, 3, {0, 0, 10}},
      {{1, 0, 11}, 0, {0, 0, 0}},  // after the last waypoint, the first
      {{0, 0, 1}, 1, {10, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.at);
    tracker.transform().set_position(row.at);
    world.Step();
    EXPECT_EQ(tracker.progressNum, row.progressNum);
    ExpectNear(tracker.target->position(), row.target);
    // The target takes the waypoint's rotation too, which the fixture sets to 90 degrees times the
    // index.
    ExpectNear(tracker.target->eulerAngles(), Vector3(0, 90.0f * static_cast<float>(row.progressNum), 0));
  }
  // The walk ended at waypoint 1. Reset puts both the index and the target back without needing a
  // step.
  tracker.Reset();
  EXPECT_EQ(tracker.progressNum, 0);
  ExpectNear(tracker.target->position(), Vector3(0, 0, 0));
}

TEST_F(TrackerTest, ATrackerWithoutARouteFailsItsUpdate) {
  world.Build([&] { world.Create("Lost").AddComponent<RouteProgressTracker>(); });
  // The failed update does not throw out of Step; it ends up as an error in the world's log.
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
}

// A route of no waypoint or one: each update fails with the route's error, and the world goes on.
TEST_F(TrackerTest, ARouteOfFewerThanTwoWaypointsFailsEachUpdateInEitherStyle) {
  for (const ProgressStyle style : {ProgressStyle::SmoothAlongRoute, ProgressStyle::PointToPoint}) {
    for (const int count : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "style " << static_cast<int>(style) << ", waypoints " << count);
      // Each combination gets its own world, so its error count starts at zero.
      engine::testing::HeadlessWorld local;
      local.Build([&] {
        GameObject& root = local.Create("Short route");
        // Sized to count and then filled, so a count of 0 gives an empty list and 1 a list with a
        // single valid waypoint.
        engine::Array<engine::Ref<engine::Transform>> items(count);
        for (int i = 0; i < count; ++i) items[i] = local.Create("Waypoint", &root).transform();
        auto& shortRoute = root.AddComponent<LoopedWaypointRoute>();
        shortRoute.waypointList.items = items;
        auto& tracker = local.Create("Car").AddComponent<RouteProgressTracker>();
        tracker.progressStyle = style;
        tracker.route = &shortRoute;
      });
      local.StepFrames(3);
      // Three frames must give exactly three errors: the update is tried again in every frame and
      // fails once in each.
      EXPECT_EQ(local.log().Count(engine::LogLevel::Error, "has no tables: it needs two waypoints"), 3u);
    }
  }
}

TEST_F(TrackerTest, TheGizmoShowsTheTargetAndTheProgressPoint) {
  RouteProgressTracker& tracker = Track(ProgressStyle::PointToPoint, Vector3(2, 0, 0));
  // The object is 2 from waypoint 0, within reach, so this step moves the target on to waypoint 1
  // and the green line has some length.
  world.Step(0.1f);
  // The recorded shapes are static and shared between tests, so they are cleared before drawing
  // and again at the end.
  engine::Gizmos::Clear();
  tracker.OnDrawGizmos();
  const auto& drawn = engine::Gizmos::recorded();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, engine::GizmoShape::Kind::Line);
  EXPECT_EQ(drawn[0].color, engine::Color::green);
  EXPECT_EQ(drawn[0].center, Vector3(2, 0, 0));
  EXPECT_EQ(drawn[0].end, tracker.target->position());
  EXPECT_EQ(drawn[1].kind, engine::GizmoShape::Kind::WireSphere);
  EXPECT_EQ(drawn[1].center, tracker.progressPoint.position);
  EXPECT_FLOAT_EQ(drawn[1].radius, 1.0f);
  EXPECT_EQ(drawn[2].color, engine::Color::yellow);
  // The yellow line starts at an unchecked point; only its direction and length of 1 are compared,
  // with the target's forward vector.
  ExpectNear(drawn[2].end - drawn[2].center, tracker.target->forward());
  engine::Gizmos::Clear();
}

}  // namespace
}  // namespace stock
