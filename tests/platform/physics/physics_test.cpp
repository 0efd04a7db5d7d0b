// Scene queries: rays, line casts, sphere casts and overlaps.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// Each shape's near surface is at x = 5 on the ray from the origin along +x.
const std::function<Collider&(PhysicsScene&)> kShapesAtFive[] = {
    [](PhysicsScene& s) -> Collider& {
      // A box made without a size is a unit cube, so its near face is at 5.5 - 0.5 = 5.
      return s.Box("Box", {5.5f, 0, 0});
    },
    [](PhysicsScene& s) -> Collider& {
      return s.Sphere("Sphere", {6, 0, 0}, 1.0f);
    },
    [](PhysicsScene& s) -> Collider& {
      return s.Capsule("Capsule", {5.5f, 0, 0});
    },
};

TEST(PhysicsRaycast, DistanceLimitsAreExact) {
  struct Case {
    float maxDistance;
    bool hits;
  };
  // The limit is inclusive and has no tolerance: 5 itself hits, and nextafter gives the largest
  // float below 5, which must miss.
  const Case cases[] = {{5.001f, true}, {5.0f, true}, {std::nextafter(5.0f, 0.0f), false}, {4.0f, false}};
  for (const auto& make : kShapesAtFive) {
    for (const Case& c : cases) {
      PhysicsScene scene;
      Collider& target = make(scene);
      RaycastHit hit;
      const bool hits = Physics::Raycast(Vector3::zero, Vector3::right, hit, c.maxDistance);
      ASSERT_EQ(hits, c.hits) << target.name() << " max " << c.maxDistance;
      if (!hits) continue;
      EXPECT_FLOAT_EQ(hit.distance, 5.0f) << target.name();
      EXPECT_EQ(hit.point, Vector3(5, 0, 0)) << target.name();
      EXPECT_EQ(hit.normal, Vector3::left) << target.name();
      EXPECT_EQ(hit.collider, Ref<Collider>(target));
      EXPECT_EQ(hit.transform(), Ref<Transform>(target.transform()));
    }
  }
}

TEST(PhysicsRaycast, ReportsTheNearestAndRaycastAllSortsNearestFirst) {
  PhysicsScene scene;
  // Neither the order of creation nor its reverse is nearest first, so a result left in either
  // order fails the checks below.
  scene.Box("Far", {8, 0, 0});  // enabled first
  scene.Sphere("Near", {3, 0, 0});
  scene.Capsule("Middle", {5, 0, 0});
  RaycastHit hit;
  // The direction has length 2, yet the distance is in world units: the sphere's near side is at 3
  // - 0.5 = 2.5, not 1.25 lengths of the direction.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {2, 0, 0}), hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);

  const Array<RaycastHit> all = Physics::RaycastAll(Vector3::zero, Vector3::right);
  ASSERT_EQ(all.Length(), 3);
  EXPECT_EQ(all[0].collider->name(), "Near");
  EXPECT_EQ(all[1].collider->name(), "Middle");
  EXPECT_EQ(all[2].collider->name(), "Far");
  // The surfaces are met at 2.5, 4.5 and 7.5, so a limit of 5 drops Far alone.
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::right, 5.0f).Length(), 2);
}

TEST(PhysicsRaycast, NeverReportsTheColliderItStartsIn) {
  for (const auto& make : kShapesAtFive) {
    PhysicsScene scene;
    Collider& inside = make(scene);
    // The shape is moved after it is made and no physics step runs before the cast, so the query
    // has to use the current position.
    inside.transform().set_position(Vector3::zero);
    scene.Box("Ahead", {10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit)) << inside.name();
    EXPECT_EQ(hit.collider->name(), "Ahead") << inside.name();
    // A single hit, on Ahead, shows that leaving through the far side of the starting shape is not
    // reported either.
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::right).Length(), 1) << inside.name();
    EXPECT_FALSE(inside.Raycast(Ray(Vector3::zero, Vector3::right), hit, 100.0f)) << inside.name();
  }
}

TEST(PhysicsRaycast, LayerMasksFilterAndTheDefaultSkipsIgnoreRaycast) {
  struct Case {
    int layer;
    int mask;
    bool hits;
  };
  // Bit n of the mask admits layer n: for layer 8, 1 << 8 admits it alone, ~(1 << 8) admits all
  // the others and 0 admits nothing. The ignored layer is missing from the default mask, but
  // kAllLayers still reaches it.
  const Case cases[] = {
      {0, kDefaultRaycastLayers, true},
      {kIgnoreRaycastLayer, kDefaultRaycastLayers, false},
      {kIgnoreRaycastLayer, kAllLayers, true},
      {8, ~(1 << 8), false},
      {8, 1 << 8, true},
      {8, 0, false},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    scene.Box("Target", {5, 0, 0}).gameObject().layer = c.layer;
    EXPECT_EQ(Physics::Raycast(Vector3::zero, Vector3::right, 100.0f, c.mask), c.hits)
        << "layer " << c.layer << " mask " << c.mask;
  }
}

// Decision: plain rays hit triggers (the engine's default query setting); Ignore sees past them.
TEST(PhysicsRaycast, HitsTriggersUnlessToldOtherwise) {
  struct Case {
    bool hitTriggers;  // Physics::queriesHitTriggers
    QueryTriggerInteraction query;
    const char* expected;
  };
  // UseGlobal follows the flag, while Ignore and Collide override it: with the flag off, Collide
  // still stops at the trigger.
  const Case cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, "Trigger"},
      {true, QueryTriggerInteraction::Ignore, "Wall"},
      {true, QueryTriggerInteraction::Collide, "Trigger"},
      {false, QueryTriggerInteraction::UseGlobal, "Wall"},
      {false, QueryTriggerInteraction::Collide, "Trigger"},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    scene.Box("Trigger", {3, 0, 0}, Vector3::one, true);
    scene.Box("Wall", {6, 0, 0});
    // The flag belongs to Physics and not to the scene, so each case sets it before casting.
    Physics::queriesHitTriggers = c.hitTriggers;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit, 100.0f, kDefaultRaycastLayers, c.query));
    EXPECT_EQ(hit.collider->name(), c.expected) << c.hitTriggers << " " << static_cast<int>(c.query);
  }
}

TEST(PhysicsRaycast, SkipsDisabledCollidersAndInactiveObjectsAndZeroDirections) {
  PhysicsScene scene;
  BoxCollider& disabled = scene.Box("Disabled", {3, 0, 0});
  // Disabled, Hidden and Wall have their near faces at 2.5, 3.5 and 5.5, so finding Wall means
  // both others were passed over.
  disabled.set_enabled(false);
  scene.Box("Hidden", {4, 0, 0}).gameObject().SetActive(false);
  scene.Box("Wall", {6, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  // A zero direction points nowhere and a negative limit leaves no length to search; both must
  // come back as plain misses.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::right, hit, -1.0f));
  disabled.set_enabled(true);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Disabled");
}

TEST(PhysicsLinecast, StopsAtTheEndAndReportsTheHitDistance) {
  PhysicsScene scene;
  scene.Box("Wall", {0, 0, 3}, {4, 4, 1});  // faces at z = 2.5 and 3.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  // The end point belongs to the line: ending on the face at 2.5 hits, ending 0.1 short misses,
  // and a line without length hits nothing.
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 2.5f}));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2.4f}));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST(PhysicsSphereCast, IgnoresTriggersWhenAskedAndSweepsRoundEdges) {
  PhysicsScene scene;
  scene.Box("Trigger", {-3, 0, 0}, Vector3::one, true);
  scene.Box("Crate", {0, 0, 0});             // faces at +-0.5
  scene.Capsule("Self", {-10, 0, 0}, 0.5f);  // the caster's own body, which it starts inside
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({-10, 0, 0}, 0.5f, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Trigger");
  // The distance is the travel of the sphere's centre: it touches the trigger's face at -3.5 when
  // the centre is at -4, which is 6 from -10.
  EXPECT_FLOAT_EQ(hit.distance, 6.0f);

  ASSERT_TRUE(Physics::SphereCast({-10, 0, 0}, 0.5f, Vector3::right, hit, 100.0f, kAllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Crate");
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  EXPECT_EQ(hit.point, Vector3(-0.5f, 0, 0));
  EXPECT_EQ(hit.normal, Vector3::left);
  EXPECT_FALSE(Physics::SphereCast({-10, 0, 0}, 0.5f, Vector3::right, hit, 8.99f, kAllLayers,
                                   QueryTriggerInteraction::Ignore));

  // Passing 0.3 above the crate's top edge, the sphere meets the edge 0.4 before the face.
  ASSERT_TRUE(Physics::SphereCast({-10, 0.8f, 0}, 0.5f, Vector3::right, hit, 100.0f, kAllLayers,
                                  QueryTriggerInteraction::Ignore));
  // The edge lies 0.3 below the centre's path, so contact comes sqrt(0.5^2 - 0.3^2) = 0.4 before
  // it, with the centre at x = -0.9. The normal runs from the edge to the centre: (-0.4, 0.3) /
  // 0.5 = (-0.8, 0.6).
  EXPECT_NEAR(hit.distance, 9.1f, 1e-4f);
  EXPECT_EQ(hit.point, Vector3(-0.5f, 0.5f, 0));
  EXPECT_EQ(hit.normal, Vector3(-0.8f, 0.6f, 0));
  // At 1.01 the centre passes 0.51 above the edge, just more than the radius, so the sphere clears
  // the crate.
  EXPECT_FALSE(Physics::SphereCast({-10, 1.01f, 0}, 0.5f, Vector3::right, hit, 100.0f, kAllLayers,
                                   QueryTriggerInteraction::Ignore));
}

// A walker standing against a crate casts down past its face: touching at the start is inside.
TEST(PhysicsSphereCast, ASphereStartingAgainstAFaceDoesNotReportIt) {
  PhysicsScene scene;
  scene.Box("Crate", {0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast({-1.0f, 0, 0}, 0.5f, Vector3::down, hit, 2.0f));
  // Even a cast straight into the touching face reports nothing, so a miss here does not mean that
  // the way ahead is free.
  EXPECT_FALSE(Physics::SphereCast({-1.0f, 0, 0}, 0.5f, Vector3::right, hit, 2.0f));
  scene.Sphere("Ball", {0, 3, 0});
  EXPECT_FALSE(Physics::SphereCast({0, 2.0f, 0}, 0.5f, Vector3::up, hit, 2.0f));
  ASSERT_TRUE(Physics::Raycast({0, 2.5f, 0}, Vector3::up, hit, 2.0f)) << "a ray on the surface still enters";
  EXPECT_EQ(hit.collider->name(), "Ball");
}

TEST(PhysicsOverlap, FindsCollidersTouchingTheSphere) {
  PhysicsScene scene;
  scene.Box("Crate", {0, 0, 0});
  scene.Sphere("Ball", {3, 0, 0});
  scene.Box("Trigger", {0, 1, 0}, Vector3::one, true);
  // The crate's top is 0.9 below the centre, within the radius of 1, and the centre itself is
  // inside Trigger. Crate is still expected first, so the results are not sorted by distance.
  const Array<Ref<Collider>> near = Physics::OverlapSphere({0, 1.4f, 0}, 1.0f);
  ASSERT_EQ(near.Length(), 2);
  EXPECT_EQ(near[0]->name(), "Crate");
  EXPECT_EQ(near[1]->name(), "Trigger");
  EXPECT_EQ(Physics::OverlapSphere({0, 1.4f, 0}, 1.0f, kAllLayers, QueryTriggerInteraction::Ignore).Length(),
            1);
  // The sphere's top is at -1.5 + 1 = -0.5, exactly the crate's bottom face; 0.1 lower it no
  // longer reaches.
  EXPECT_TRUE(Physics::CheckSphere({0, -1.5f, 0}, 1.0f)) << "touching counts";
  EXPECT_FALSE(Physics::CheckSphere({0, -1.6f, 0}, 1.0f));
  EXPECT_TRUE(Physics::CheckSphere({4.4f, 0, 0}, 1.0f));
}

TEST(PhysicsColliders, FollowTheTransformsPositionRotationAndScale) {
  PhysicsScene scene;
  BoxCollider& box = scene.Box("Box", {1, 2, 3}, {1, 2, 3});
  box.transform().set_localScale({2, 1, 1});
  box.transform().set_rotation(Quaternion::Euler(0, 90, 0));
  const Bounds b = box.bounds();
  EXPECT_EQ(b.center, Vector3(1, 2, 3));
  // The scale applies before the turn: (1, 2, 3) becomes (2, 2, 3), and the quarter turn about y
  // then swaps x and z.
  EXPECT_EQ(b.size(), Vector3(3, 2, 2));
  EXPECT_EQ(box.ClosestPoint({10, 2, 3}), Vector3(2.5f, 2, 3));
  EXPECT_EQ(box.ClosestPoint({1.2f, 2, 3}), Vector3(1.2f, 2, 3)) << "a point inside is its own closest point";

  SphereCollider& sphere = scene.Sphere("Sphere", {0, 10, 0}, 0.5f);
  sphere.transform().set_localScale({1, 3, 2});
  EXPECT_EQ(sphere.bounds().size(), Vector3(3, 3, 3)) << "the largest scale component";

  CapsuleCollider& capsule = scene.Capsule("Capsule", {0, 20, 0}, 0.5f, 2.0f);
  // Direction 0 lays the capsule along x, which decides the scale component that stretches its
  // height.
  capsule.direction = 0;
  capsule.transform().set_localScale({2, 1, 1});
  EXPECT_EQ(capsule.bounds().size(), Vector3(4, 1, 1)) << "height along x scaled by 2, radius by the others";
}

}  // namespace
}  // namespace engine
