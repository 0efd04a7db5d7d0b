#include "platform/object/transform.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesComeFromTheParentChain) {
  HeadlessWorld world;
  Transform& parent = world.Create("Parent").transform();
  Transform& child = world.Create("Child", &parent.gameObject()).transform();
  parent.set_position({10, 0, 0});
  parent.set_rotation(Quaternion::Euler(0, 90, 0));
  parent.set_localScale({2, 2, 2});
  child.set_localPosition({0, 0, 1});

  ExpectNear(child.position(), {12, 0, 0});  // local forward is the parent's right, scaled by 2
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.set_position({10, 5, 0});
  ExpectNear(child.localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  HeadlessWorld world;
  Transform& a = world.Create("A").transform();
  Transform& b = world.Create("B").transform();
  Transform& item = world.Create("Item").transform();
  a.set_position({5, 0, 0});
  item.set_position({1, 1, 1});

  item.SetParent(&a);
  ExpectNear(item.position(), {1, 1, 1});
  ExpectNear(item.localPosition(), {-4, 1, 1});

  item.SetParent(&b, false);
  ExpectNear(item.localPosition(), {-4, 1, 1});
  EXPECT_EQ(a.childCount(), 0);
  EXPECT_EQ(&b.GetChild(0), &item);
  EXPECT_THROW(item.SetParent(&item), InvalidOperationError);
}

TEST(Transform, ChildrenKeepTheirOrderAndIndexesAreChecked) {
  HeadlessWorld world;
  GameObject& bar = world.Create("Bar");
  for (const char* n : {"Fill", "Icon", "Label"}) world.Create(n, &bar);
  Transform& t = bar.transform();
  EXPECT_EQ(t.GetChild(1).name(), "Icon");
  EXPECT_THROW((void)t.GetChild(3), IndexOutOfRangeError);
  EXPECT_THROW((void)t.GetChild(-1), IndexOutOfRangeError);

  t.GetChild(0).SetAsLastSibling();
  EXPECT_EQ(t.GetChild(2).name(), "Fill");
  EXPECT_EQ(t.GetChild(2).GetSiblingIndex(), 2);
  EXPECT_EQ(t.Find("Label").Get(), &t.GetChild(1));
  EXPECT_FALSE(t.Find("Nope"));
}

TEST(Transform, RotateAroundAndLookAt) {
  HeadlessWorld world;
  Transform& cam = world.Create("Cam").transform();
  cam.set_position({0, 0, -10});
  cam.RotateAround(Vector3::zero, Vector3::up, 90);
  ExpectNear(cam.position(), {-10, 0, 0});
  cam.LookAt(Vector3::zero);
  ExpectNear(cam.forward(), {1, 0, 0});
  Vector3 e = cam.eulerAngles();
  EXPECT_NEAR(e.y, 90, 1e-3f);
}

}  // namespace
}  // namespace engine
