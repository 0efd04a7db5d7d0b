// Dragging bodies with the mouse: what a click picks, the anchor that follows the pointer, and
// the body's drag while it is held.
#include "stock/utilities/rigidbody_dragger.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_service.h"
#include "platform/testing/headless_world.h"
#include "stock/utilities/utility_names.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;

// Plays a user with a mouse: a world point is turned into a screen position, the button is fed in
// and one frame is stepped for the dragger to react. Results are read from the spring joint on the
// anchor and from the drag values of the body. A press has to be followed by a release, because
// the button state stays in the feed between frames.
class DraggerTest : public ::testing::Test {
 protected:
  DraggerTest() {
    engine::ResetRenderForTests();
    GameObject& eye = world.Create("Eye");
    eye.tag = std::string(engine::kMainCameraTag);
    eye.transform().set_position(Vector3(0, 0, -10));
    camera = &eye.AddComponent<engine::Camera>();
    world.Create("Dragger").AddComponent<RigidbodyDragger>();
  }
  ~DraggerTest() override { engine::ResetRenderForTests(); }

  // Makes a unit cube that floats in place, so its front face lies 0.5 nearer to the eye than its
  // centre. The two drag values differ from each other and from the held values, which shows a
  // swapped or forgotten restore.
  Rigidbody& Body(std::string name, const Vector3& at, bool kinematic = false, int layer = 0) {
    GameObject& o = world.Create(std::move(name));
    o.layer = layer;
    o.transform().set_position(at);
    o.AddComponent<engine::BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.isKinematic = kinematic;
    body.drag = 0.5f;
    body.angularDrag = 0.25f;
    return body;
  }
  [[nodiscard]] Vector2 ScreenOf(const Vector3& point) const {
    const Vector3 s = camera->WorldToScreenPoint(point);
    return {s.x, s.y};
  }
  // Leaves the button down, so the body stays held until Release is called.
  void Click(const Vector3& at) {
    InputFeed::SetMousePosition(ScreenOf(at));
    InputFeed::SetMouseButton(0, true);
    world.Step();
  }
  void Release() {
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }
  // Counts spring joints by the name of their object, so a second anchor would be noticed.
  [[nodiscard]] static std::size_t Anchors() {
    std::size_t n = 0;
    for (const auto& joint : engine::Object::FindObjectsOfType<engine::SpringJoint>())
      if (joint->gameObject().name == DraggerObjectName) ++n;
    return n;
  }

  engine::testing::HeadlessWorld world;
  engine::Camera* camera = nullptr;
};

TEST_F(DraggerTest, AHeldBodyHangsOnTheSpringAndGetsItsDragBackOnRelease) {
  Rigidbody& box = Body("Box", Vector3(0, 0, 0));
  Click(Vector3(0, 0, 0));
  ASSERT_EQ(Anchors(), 1u);
  auto joint = engine::Object::FindObjectOfType<engine::SpringJoint>();
  // Addresses are compared, so it must be this very body and not one with equal values.
  EXPECT_EQ(joint->connectedBody().Get(), &box);
  EXPECT_FLOAT_EQ(joint->spring, 50.0f);
  EXPECT_FLOAT_EQ(joint->damper, 5.0f);
  EXPECT_FLOAT_EQ(joint->maxDistance, 0.2f);
  EXPECT_TRUE(joint->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FLOAT_EQ(box.drag, 10.0f);
  EXPECT_FLOAT_EQ(box.angularDrag, 5.0f);

  // Held: the anchor follows the pointer at the distance of the first hit (9.5 from the eye).
  InputFeed::SetMousePosition(ScreenOf(Vector3(2, 1, 0)));
  world.Step();
  world.Step();
  // Rays start on the near plane, 0.3 in front of the eye: the box's face was 9.2 along.
  const Vector3 anchor = joint->transform().position();
  const Vector3 expected = camera->ScreenPointToRay(engine::Input::mousePosition()).GetPoint(9.2f);
  EXPECT_NEAR((anchor - expected).magnitude(), 0.0f, 1e-3f) << anchor;
  // Guards against an anchor that never moved: the point expected above has x of about 1.86, while
  // the first hit was at x = 0.
  EXPECT_GT(anchor.x, 1.5f);

  Release();
  EXPECT_FLOAT_EQ(box.drag, 0.5f);
  EXPECT_FLOAT_EQ(box.angularDrag, 0.25f);
  // The joint outlives the release and only loses its body, so the same reference can be checked
  // again on the next click.
  EXPECT_FALSE(joint->connectedBody());

  // The anchor is made once and used again.
  Rigidbody& other = Body("Other", Vector3(3, 0, 0));
  Click(Vector3(3, 0, 0));
  EXPECT_EQ(Anchors(), 1u);
  EXPECT_EQ(joint->connectedBody().Get(), &other);
  Release();
}

TEST_F(DraggerTest, ClicksOnNothingOnStaticOrKinematicBodiesOrIgnoredLayersDoNothing) {
  Body("Kinematic", Vector3(-3, 0, 0), true);
  Body("Hidden", Vector3(3, 0, 0), false, engine::kIgnoreRaycastLayer);
  world.Create("Wall").AddComponent<engine::BoxCollider>().transform().set_position(Vector3(0, 3, 0));
  // In order, the points meet the kinematic body, the body on the ignored layer, the wall without
  // a rigidbody, and empty space.
  for (const Vector3& at : {Vector3(-3, 0, 0), Vector3(3, 0, 0), Vector3(0, 3, 0), Vector3(0, -4, 0)}) {
    SCOPED_TRACE(at);
    Click(at);
    Release();
    // The anchor stays in the world once a drag has begun, so a count of zero after the release
    // still proves that none did.
    EXPECT_EQ(Anchors(), 0u);
  }
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(DraggerTest, ABodyGoneWhileHeldIsLetGoWithoutRestoring) {
  Rigidbody& box = Body("Box", Vector3(0, 0, 0));
  Click(Vector3(0, 0, 0));
  // The body goes while the button is still down. The release then finds nothing to give the drag
  // values back to and must not log an error, while the anchor survives for later drags.
  engine::Object::Destroy(box.gameObject());
  world.Step();
  Release();
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(Anchors(), 1u);
}

}  // namespace
}  // namespace stock
