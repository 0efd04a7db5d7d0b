// 2-D rays and 2-D rigidbodies.
#include "platform/physics/physics_2d.h"

#include <gtest/gtest.h>

#include "platform/physics/rigidbody_2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::kFixedStep;
using testing::PhysicsScene;

// The z of the position matters although the component is 2-D: it is the depth that raycasts
// filter by.
template <class T>
T& Add2D(PhysicsScene& scene, const std::string& name, const Vector3& position) {
  GameObject& o = scene.world.Create(name);
  o.transform().set_position(position);
  return o.AddComponent<T>();
}

// The far box is created first, so returning the first match instead of the nearest would fail.
// The circle is nearer than both but lies at depth 5, outside the range from -1 to 1.
TEST(Physics2DRaycast, HitsTheNearestColliderBetweenTheDepths) {
  PhysicsScene scene;
  Add2D<BoxCollider2D>(scene, "Far", {9, 0, 0});
  Add2D<BoxCollider2D>(scene, "Wall", {5.5f, 0, 0});  // face at x = 5
  Add2D<CircleCollider2D>(scene, "Deep", {3, 0, 5});  // outside the depth range
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100.0f, kDefaultRaycastLayers, -1.0f, 1.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_EQ(hit.point, Vector2(5, 0));
  EXPECT_EQ(hit.normal, Vector2(-1, 0));
  EXPECT_FLOAT_EQ(hit.distance, 5.0f);
  // The share of the maximum distance that was used: 5 / 100 = 0.05.
  EXPECT_FLOAT_EQ(hit.fraction, 0.05f);
  EXPECT_EQ(hit.transform()->gameObject().name, "Wall");

  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "Deep") << "no depth limits by default";
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 5.0f, kDefaultRaycastLayers, -1, 1))
      << "exactly at the distance";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.99f, kDefaultRaycastLayers, -1, 1));
  // The ray starts at the centre of Wall, which spans x = 5 to 6, so that box is skipped and the
  // next one is hit.
  EXPECT_EQ(Physics2D::Raycast({5.5f, 0}, {1, 0}).collider->name(), "Far") << "not the collider it starts in";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
}

// The impulse of 1 acts one unit to the right of the body, so it gives a speed of 1 upwards and a
// spin of 1 radian per second. Gravity at half scale then takes off 9.81 * 0.5 * 0.02 = 0.0981,
// leaving 0.9019.
TEST(Rigidbody2D, IntegratesGravityScaleAndForceAtPosition) {
  PhysicsScene scene;
  Rigidbody2D& body = Add2D<Rigidbody2D>(scene, "Body", {0, 0, 0});
  body.gravityScale = 0.5f;
  // Drag would slow the spin within the step and spoil the exact figure expected below.
  body.angularDrag = 0;
  body.AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
  scene.FixedSteps();
  EXPECT_FLOAT_EQ(body.velocity.y, 1.0f - 9.81f * 0.5f * kFixedStep);
  // The position advances by the velocity already updated in this step, 0.9019 * 0.02 = 0.018, not
  // by the one from before it.
  EXPECT_FLOAT_EQ(body.position().y, body.velocity.y * kFixedStep);
  EXPECT_NEAR(body.angularVelocity, 1.0f * Mathf::Rad2Deg, 1e-3f) << "counter-clockwise, degrees per second";
  EXPECT_NEAR(body.rotation(), Mathf::Rad2Deg * kFixedStep, 1e-3f);

  body.set_isKinematic(true);
  const Vector2 before = body.position();
  scene.FixedSteps(3);
  EXPECT_EQ(body.position(), before);
}

}  // namespace
}  // namespace engine
