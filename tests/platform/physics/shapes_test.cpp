// The overlap geometry under triggers, contacts and the character controller.
#include "platform/physics/shapes.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::detail {
namespace {

// The box takes half extents here, so its faces are at +-0.5. It is the second shape in the table
// below.
const Shape kUnitBox = Shape::Box(Vector3::zero, Quaternion::identity, {0.5f, 0.5f, 0.5f});

TEST(Penetrate, GivesTheShortestWayOutOfTheSecondShape) {
  struct Case {
    const char* name;
    Shape a;
    std::optional<float> depth;  // none: apart
    Vector3 normal;
  };
  // The normal is the way to move the first shape out, and the depth is how far. For the sphere
  // with its centre inside, the nearest face is 0.1 away and the radius adds 0.25, giving 0.35.
  // For the sphere off an edge, the centre is (0.3, 0.4) from the edge, a length equal to the
  // radius, so the depth is 0.
  const Case cases[] = {
      {"boxes beyond the margin",
       Shape::Box({1.6f, 0, 0}, Quaternion::identity, {0.5f, 0.5f, 0.5f}),
       std::nullopt,
       {}},
      {"boxes within the margin", Shape::Box({1.1f, 0, 0}, Quaternion::identity, {0.5f, 0.5f, 0.5f}), -0.1f,
       Vector3::right},
      {"boxes touching", Shape::Box({0, 1, 0}, Quaternion::identity, {0.5f, 0.5f, 0.5f}), 0.0f, Vector3::up},
      {"boxes overlapping", Shape::Box({0.8f, 0, 0}, Quaternion::identity, {0.5f, 0.5f, 0.5f}), 0.2f,
       Vector3::right},
      {"turned box", Shape::Box({0, 0, -1.1f}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}),
       0.5f + 0.70710678f - 1.1f, Vector3::back},
      {"sphere on top", Shape::Sphere({0.2f, 0.9f, 0}, 0.5f), 0.1f, Vector3::up},
      {"sphere off an edge", Shape::Sphere({0.8f, 0.9f, 0}, 0.5f), 0.0f, Vector3(0.6f, 0.8f, 0)},
      {"sphere centre inside", Shape::Sphere({0, 0, 0.4f}, 0.25f), 0.35f, Vector3::forward},
      {"capsule through the box", Shape::Capsule({0.3f, -2, 0}, {0.3f, 2, 0}, 0.1f), 0.3f, Vector3::right},
      {"capsule end below", Shape::Capsule({0, -1.4f, 0}, {0, -3, 0}, 0.5f), -0.4f, Vector3::down},
  };
  for (const Case& c : cases) {
    const auto p = Penetrate(c.a, kUnitBox, 0.5f);  // a gap up to 0.5 reads as negative depth
    ASSERT_EQ(p.has_value(), c.depth.has_value()) << c.name;
    if (!p) continue;
    EXPECT_NEAR(p->depth, *c.depth, 1e-4f) << c.name;
    EXPECT_EQ(p->normal, c.normal) << c.name;
  }
  // The gap is 1.2 - 0.5 - 0.5 = 0.2, which the margin of 0.5 above would have accepted; without
  // that argument it counts as apart.
  EXPECT_FALSE(Penetrate(Shape::Sphere({0, 1.2f, 0}, 0.5f), kUnitBox)) << "a gap beyond the margin";
}

TEST(Penetrate, RoundShapesSeparateAlongTheirClosestPoints) {
  const Shape upright = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
  const Shape crossing = Shape::Capsule({-1, 0.5f, 0.8f}, {1, 0.5f, 0.8f}, 0.5f);
  // The axes come closest at (0, 0.5, 0) and (0, 0.5, 0.8), so the depth is 0.5 + 0.5 - 0.8 = 0.2.
  const auto p = Penetrate(crossing, upright);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->depth, 0.2f, 1e-5f);
  EXPECT_EQ(p->normal, Vector3::forward);
  EXPECT_EQ(p->point, Vector3(0, 0.5f, 0.5f)) << "on the second shape's surface";

  // With the box first, the normal turns round to push the box down, away from the sphere, and the
  // point lies on the sphere at 0.9 - 0.5 = 0.4.
  const auto flipped = Penetrate(kUnitBox, Shape::Sphere({0, 0.9f, 0}, 0.5f));
  ASSERT_TRUE(flipped);
  EXPECT_EQ(flipped->normal, Vector3::down);
  EXPECT_EQ(flipped->point, Vector3(0, 0.4f, 0)) << "the sphere's lowest point";
}

TEST(CastRay, EntersCapsulesThroughSidesAndCaps) {
  const Shape capsule = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
  struct Case {
    Vector3 origin, direction;
    float distance;
    Vector3 normal;
  };
  // The rays meet the side, the top cap and the bottom cap off its axis. In the last, 0.3 from the
  // axis, the cap's surface is sqrt(0.5^2 - 0.3^2) = 0.4 below its centre at y = -1.
  const Case cases[] = {
      {{-5, 0.3f, 0}, Vector3::right, 4.5f, Vector3::left},
      {{0, 5, 0}, Vector3::down, 3.5f, Vector3::up},
      {{0.3f, -5, 0}, Vector3::up, 5 - 1 - 0.4f, Vector3(0.6f, -0.8f, 0)},
  };
  for (const Case& c : cases) {
    float distance = 0;
    Vector3 normal;
    ASSERT_TRUE(CastRay(capsule, c.origin, c.direction, 0.0f, distance, normal)) << c.origin;
    EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin;
    EXPECT_EQ(normal, c.normal) << c.origin;
  }
  float distance = 0;
  Vector3 normal;
  EXPECT_FALSE(CastRay(capsule, {-5, 0, 0.6f}, Vector3::right, 0.0f, distance, normal)) << "passes beside";
  EXPECT_FALSE(CastRay(capsule, {-5, 0, 0}, Vector3::left, 0.0f, distance, normal)) << "points away";
  // The ray would leave through the top cap at y = 1.5, but only entering a shape counts as a hit.
  EXPECT_FALSE(CastRay(capsule, {0, 0.9f, 0}, Vector3::up, 0.0f, distance, normal)) << "starts inside";
}

}  // namespace
}  // namespace engine::detail
