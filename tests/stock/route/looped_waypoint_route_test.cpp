// The route's tables and position queries on a square of four waypoints 10 apart.
#include "stock/route/looped_waypoint_route.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gizmos.h"
#include "tests/stock/route/route_fixture.h"

namespace stock {
namespace {

using engine::Vector3;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual << " vs " << expected;
}

class RouteTest : public ::testing::Test {
 protected:
  LoopedWaypointRoute& Square(bool smooth) {
    LoopedWaypointRoute* route = nullptr;
    world.Build([&] { route = &testing::MakeSquareRoute(world, smooth); });
    return *route;
  }
  engine::testing::HeadlessWorld world;
};

TEST_F(RouteTest, TablesHoldEveryWaypointAndCloseTheLoop) {
  LoopedWaypointRoute& route = Square(false);
  EXPECT_EQ(route.numPoints, 4);
  ASSERT_EQ(route.distances.Length(), 5);
  const float expected[5] = {0, 10, 20, 30, 40};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(route.distances[k], expected[k]) << k;
  ExpectNear(route.points[4], route.points[0]);
  EXPECT_FLOAT_EQ(route.Length(), 0.0f) << "the length is taken at the first query";
  (void)route.PositionAt(1.0f);
  EXPECT_FLOAT_EQ(route.Length(), 40.0f);
}

TEST_F(RouteTest, PositionsWrapIntoOneLoopOnBothKindsOfRoute) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "straight");
    LoopedWaypointRoute& route = Square(smooth);
    ExpectNear(route.PositionAt(45), route.PositionAt(5));
    ExpectNear(route.PositionAt(-5), route.PositionAt(35));
    ExpectNear(route.PositionAt(0), Vector3(0, 0, 0));  // t is 1 on the segment ending at waypoint 0
    for (int k = 0; k < 4; ++k) ExpectNear(route.PositionAt(10.0f * static_cast<float>(k)), route.points[k]);
  }
}

TEST_F(RouteTest, StraightSegmentsAreLinesAndSmoothOnesBendThroughTheWaypoints) {
  LoopedWaypointRoute& straight = Square(false);
  ExpectNear(straight.PositionAt(15), Vector3(10, 0, 5));
  LoopedWaypointRoute& smooth = Square(true);
  ExpectNear(smooth.PositionAt(15), Vector3(11.25f, 0, 5));  // bulges out of the square
  EXPECT_EQ(smooth.segmentIndices[0], 0);
  EXPECT_EQ(smooth.segmentIndices[1], 1);
  EXPECT_EQ(smooth.segmentIndices[2], 2);
  EXPECT_EQ(smooth.segmentIndices[3], 3);
  EXPECT_FLOAT_EQ(smooth.segmentFraction, 0.5f);

  const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(4, 2, 1), p3(5, 0, 3);
  ExpectNear(LoopedWaypointRoute::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
  ExpectNear(LoopedWaypointRoute::CatmullRom(p0, p1, p2, p3, 1.0f), p2);
}

TEST_F(RouteTest, SamplesPointAlongTheRoute) {
  LoopedWaypointRoute& route = Square(false);
  const struct {
    float distance;
    Vector3 position;
    Vector3 direction;
  } rows[] = {{5, {5, 0, 0}, {1, 0, 0}},
              {12, {10, 0, 2}, {0, 0, 1}},
              {25, {5, 0, 10}, {-1, 0, 0}},
              {39.95f, {0, 0, 0.05f}, {0.7071f, 0, -0.7071f}}};  // across waypoint 0: toward 0.1 further
  for (const auto& row : rows) {
    SCOPED_TRACE(row.distance);
    const RoutePoint p = route.SampleRoute(row.distance);
    ExpectNear(p.position, row.position);
    ExpectNear(p.direction, row.direction);
  }
}

TEST_F(RouteTest, ARouteWithFewerThanTwoWaypointsFailsItsQueries) {
  LoopedWaypointRoute* route = nullptr;
  world.Build([&] {
    route = &world.Create("Short").AddComponent<LoopedWaypointRoute>();
    route->waypointList.items =
        engine::Array<engine::Ref<engine::Transform>>{world.Create("Only").transform()};
  });
  EXPECT_EQ(route->numPoints, 1);
  EXPECT_EQ(route->distances.Length(), 0);
  EXPECT_THROW((void)route->PositionAt(3), engine::MissingReferenceError);

  // A measured route prepared again with its list emptied has fewer than two waypoints too: its
  // old tables answer no query (rather than dividing by its count of none).
  LoopedWaypointRoute& square = Square(true);
  square.waypointList.items = engine::Array<engine::Ref<engine::Transform>>();
  square.Prepare();
  EXPECT_EQ(square.numPoints, 0);
  EXPECT_THROW((void)square.SampleRoute(3), engine::MissingReferenceError);
}

// The editor drawing measures the waypoints where they are now: straight, one line per side in
// half-transparent yellow; smooth and selected, editorVisualisationSubsteps pieces in yellow from
// waypoint 0 round to it again, through every waypoint.
TEST_F(RouteTest, TheGizmoDrawsTheLoopWhereTheWaypointsAreNow) {
  LoopedWaypointRoute& straight = Square(false);
  straight.Waypoints()[2]->set_position(Vector3(10, 0, 20));  // moved after the route measured itself
  engine::Gizmos::Clear();
  straight.OnDrawGizmos();
  const auto& lines = engine::Gizmos::recorded();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].center, Vector3(10, 0, 0));
  EXPECT_EQ(lines[1].end, Vector3(10, 0, 20));
  EXPECT_EQ(lines[3].end, Vector3(0, 0, 0)) << "closed";
  EXPECT_EQ(lines[0].color, engine::Color(1, 1, 0, 0.5f));
  EXPECT_FLOAT_EQ(straight.Length(), 10 + 20 + std::sqrt(200.0f) + 10);

  LoopedWaypointRoute& smooth = Square(true);
  smooth.editorVisualisationSubsteps = 8;  // 8 pieces of 5: a waypoint at every second end
  engine::Gizmos::Clear();
  smooth.OnDrawGizmosSelected();
  ASSERT_EQ(engine::Gizmos::recorded().size(), 8u);
  EXPECT_EQ(engine::Gizmos::recorded()[0].color, engine::Color::yellow);
  ExpectNear(engine::Gizmos::recorded()[0].center, Vector3(0, 0, 0));
  ExpectNear(engine::Gizmos::recorded()[1].end, Vector3(10, 0, 0));
  ExpectNear(engine::Gizmos::recorded()[7].end, Vector3(0, 0, 0));
  engine::Gizmos::Clear();
}

}  // namespace
}  // namespace stock
