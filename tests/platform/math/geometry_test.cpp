/*
 * Pins the conventions of the 2D and 3D shapes at their edges, where they differ: a rect leaves
 * out its max edges, bounds include their surface, and a point on a plane is not on its positive
 * side. The ray tests check both the returned flag and the distance written to the output
 * argument, also on a miss.
 */
#include "platform/math/geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, ContainsIsHalfOpenOnBothAxes) {
  const Rect r(0, 0, 10, 20);
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true},        {{5, 10}, true},       {{9.999f, 19.999f}, true},  // min edges and interior
      {{10, 5}, false},      {{5, 20}, false},      {{10, 20}, false},          // max edges
      {{-0.001f, 5}, false}, {{5, -0.001f}, false}, {{0, 19.999f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
  EXPECT_FALSE(Rect(10, 0, -10, 20).Contains({5, 5}));  // a negative size holds nothing
  EXPECT_TRUE(r.Contains(Vector3(1, 1, -50)));          // z is ignored
}

TEST(RectTest, EdgesCentreAndEquality) {
  Rect r(1, 2, 10, 20);
  EXPECT_EQ(r.xMax(), 11.0f);
  EXPECT_EQ(r.yMax(), 22.0f);
  EXPECT_EQ(r.center(), Vector2(6, 12));
  // The right edge stays at 11, so the width shrinks to 11 - 5 = 6.
  r.set_xMin(5);  // keeps xMax
  EXPECT_EQ(r, Rect(5, 2, 6, 20));
  // Moves without resizing: x = 0 - 6 / 2 = -3 and y = 0 - 20 / 2 = -10.
  r.set_center({0, 0});
  EXPECT_EQ(r, Rect(-3, -10, 6, 20));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
  EXPECT_FALSE(Rect(0, 0, 1, 1) == Rect(0, 0, 1, 1.0000001f));  // exact, unlike vectors
  EXPECT_EQ(Rect(0, 0, 1, 2.5f).ToString(), "(x:0.00, y:0.00, width:1.00, height:2.50)");
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
  EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
  // Read as given, a negative size puts the max below the min and overlaps nothing. With true, the
  // rect is taken as 5 to 15 on both axes.
  EXPECT_FALSE(r.Overlaps(Rect(15, 15, -10, -10)));
  EXPECT_TRUE(r.Overlaps(Rect(15, 15, -10, -10), true));
}

TEST(BoundsTest, ContainsIncludesTheBoundary) {
  // The arguments are centre and full size, so this box runs from -1 to 1.
  const Bounds b(Vector3::zero, {2, 2, 2});
  struct Case {
    Vector3 point;
    bool inside;
  };
  const Case cases[] = {{{0, 0, 0}, true},  {{1, 1, 1}, true},        {{-1, -1, -1}, true},
                        {{1, 0, -1}, true}, {{1.0001f, 0, 0}, false}, {{0, 0, -1.0001f}, false}};
  for (const Case& c : cases) EXPECT_EQ(b.Contains(c.point), c.inside) << c.point;
}

TEST(BoundsTest, EncapsulateClosestPointAndCorners) {
  Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(4, -2, 1));
  EXPECT_EQ(b.min(), Vector3(0, -2, 0));
  EXPECT_EQ(b.max(), Vector3(4, 2, 2));
  EXPECT_EQ(b.ClosestPoint({10, 0, 1}), Vector3(4, 0, 1));
  EXPECT_EQ(b.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
  // The closest point is (4, 2, 1), so 3 * 3 + 4 * 4 = 25.
  EXPECT_FLOAT_EQ(b.SqrDistance({7, 6, 1}), 25.0f);
  b.Encapsulate(Bounds(Vector3(0, 0, 10), Vector3(1, 1, 1)));
  EXPECT_EQ(b.max().z, 10.5f);
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));  // touching at x = 4
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(6, 0, 0), Vector3(2, 2, 2))));
}

TEST(BoundsTest, IntersectRayReportsTheEntryDistance) {
  const Bounds b(Vector3::zero, {2, 2, 2});
  struct Case {
    Ray ray;
    bool hit;
    float distance;
  };
  // From inside, the entry face lies behind the origin, hence a hit at -1. The diagonal ray goes
  // from (-5, -5) to (-1, -1), which is 4 * sqrt(2) along a unit direction.
  const Case cases[] = {
      {Ray({-5, 0, 0}, {1, 0, 0}), true, 4},           {Ray({-5, 0, 0}, {-1, 0, 0}), false, 0},
      {Ray({-5, 3, 0}, {1, 0, 0}), false, 0},          {Ray({0, 0, 0}, {0, 1, 0}), true, -1},  // inside
      {Ray({-5, -5, 0}, {1, 1, 0}), true, 5.6568542f}, {Ray({-5, 1, 0}, {1, 0, 0}), true, 4},  // on a face
  };
  for (const Case& c : cases) {
    // No expected distance is 123, so a miss that left the argument unwritten would fail.
    float distance = 123;
    EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray;
    EXPECT_NEAR(distance, c.distance, 1e-5f) << c.ray;
  }
}

TEST(RayTest, DirectionIsUnitAndPointsAreAlongIt) {
  Ray ray({1, 2, 3}, {0, 0, 5});
  EXPECT_EQ(ray.direction(), Vector3::forward);
  // The direction was scaled to unit length, so 2 means two units: z = 3 + 2, not 3 + 2 * 5.
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 2, 5));
  ray.set_direction({3, 4, 0});
  EXPECT_EQ(ray.direction(), Vector3(0.6f, 0.8f, 0));
  EXPECT_EQ(Ray({0, 0, 0}, Vector3::zero).direction(), Vector3::zero);
}

TEST(PlaneTest, NormalIsUnitAndDistanceUsesIt) {
  Plane p;
  p.SetNormalAndPosition({0, 2, 0}, {0, 3, 0});
  EXPECT_EQ(p.normal, Vector3::up);
  EXPECT_EQ(p.distance, -3.0f);  // -Dot(unit normal, point): the plane really is y = 3
  EXPECT_EQ(p.GetDistanceToPoint({5, 3, -7}), 0.0f);
  // Point order sets the side: Cross(b - a, c - a) is (0, 1, 0) here, and swapping the last two
  // points would turn the normal down.
  const Plane fromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(fromPoints.normal, Vector3::up);
  EXPECT_EQ(Plane(Vector3::up, Vector3(0, 2, 0)).flipped().GetDistanceToPoint({0, 5, 0}), -3.0f);
}

TEST(PlaneTest, SideExactlyOnThePlaneIsNotPositive) {
  const Plane floor(Vector3::up, Vector3(0, 1, 0));
  EXPECT_FALSE(floor.GetSide({4, 1, -2}));
  EXPECT_TRUE(floor.GetSide({0, 1.001f, 0}));
  EXPECT_FALSE(floor.GetSide({0, 0.999f, 0}));
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -2.0f);
  EXPECT_EQ(floor.ClosestPointOnPlane({3, 7, 3}), Vector3(3, 1, 3));
  // The distances are -1 and 0. Zero counts as not positive, so both are on one side; the pair
  // below has -1 and 1.
  EXPECT_TRUE(floor.SameSide({0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(floor.SameSide({0, 0, 0}, {0, 2, 0}));
}

TEST(PlaneTest, RaycastReportsSignedEntryDistance) {
  const Plane floor(Vector3::up, Vector3::zero);
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  };
  // A hit needs a distance above zero, but the signed distance is written anyway, as in the row
  // with -5. The last ray drops 3 at 45 degrees: 3 * sqrt(2).
  const Case cases[] = {
      {Ray({0, 5, 0}, Vector3::down), true, 5},
      {Ray({0, -2, 0}, Vector3::up), true, 2},     // from behind, along the normal: back onto the plane
      {Ray({0, 5, 0}, Vector3::up), false, -5},    // pointing away
      {Ray({0, 5, 0}, Vector3::right), false, 0},  // parallel
      {Ray({0, 0, 0}, Vector3::up), false, 0},     // starts on the plane
      {Ray({0, 3, 0}, {1, -1, 0}), true, 4.2426405f},
  };
  for (const Case& c : cases) {
    float enter = 123;
    EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.ray;
    EXPECT_NEAR(enter, c.enter, 1e-5f) << c.ray;
  }
}

}  // namespace
}  // namespace engine
