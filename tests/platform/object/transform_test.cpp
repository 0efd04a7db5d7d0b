/*
 * Checks how a transform derives world values from its local ones and its parents, and how it
 * keeps them up to date. The first tests compare placements with values worked out by hand,
 * covering reparenting, child order and rotation. The last two read world values first, so that
 * they are kept, then change something and require both the values and the placement stamp to
 * follow.
 */
#include "platform/object/transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

// Allows for rounding in rotations and scales; the tests of kept values further down compare
// exactly instead.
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

  // The world offset from the parent is (0, 5, 0). Undoing the turn about y leaves it as it is,
  // and undoing the scale of 2 gives a local y of 2.5.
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

  // Keeps the world position by default, so the local one becomes (1, 1, 1) - (5, 0, 0) = (-4, 1,
  // 1).
  item.SetParent(&a);
  ExpectNear(item.position(), {1, 1, 1});
  ExpectNear(item.localPosition(), {-4, 1, 1});

  // With false the local numbers are carried over unchanged and the world placement follows from
  // the new parent.
  item.SetParent(&b, false);
  ExpectNear(item.localPosition(), {-4, 1, 1});
  EXPECT_EQ(a.childCount(), 0);
  EXPECT_EQ(&b.GetChild(0), &item);
  // A transform cannot be its own parent, as a walk up the parents would then never end.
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

  // Moves Fill from the front to the back: Fill, Icon, Label becomes Icon, Label, Fill, so the
  // later indexes shift down by one.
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
  // A quarter turn about up carries the offset (0, 0, -10) to (-10, 0, 0).
  cam.RotateAround(Vector3::zero, Vector3::up, 90);
  ExpectNear(cam.position(), {-10, 0, 0});
  // From there the origin lies along +x, which is a yaw of 90 degrees.
  cam.LookAt(Vector3::zero);
  ExpectNear(cam.forward(), {1, 0, 0});
  Vector3 e = cam.eulerAngles();
  EXPECT_NEAR(e.y, 90, 1e-3f);
}

// World values read once are kept; every change to the transform or to any parent, through every
// setter, reaches them. Each case is applied to a chain whose values were read before the change
// and to a fresh chain never read, and both must agree exactly; the leaf's placement stamp moves
// on with each change and holds while values are only read.
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
  // Plain pointers into a world, which must outlive the chain. The other transform stands apart as
  // a second parent for the reparenting cases.
  struct Chain {
    Transform* root;
    Transform* middle;
    Transform* leaf;
    Transform* other;
  };
  // Sets the same local values on every call, so two chains built in one world differ only in what
  // is read from them.
  auto build = [](HeadlessWorld& world) {
    Chain c{};
    c.root = &world.Create("Root").transform();
    c.middle = &world.Create("Middle", &c.root->gameObject()).transform();
    c.leaf = &world.Create("Leaf", &c.middle->gameObject()).transform();
    c.other = &world.Create("Other").transform();
    c.root->set_localPosition({1, 2, 3});
    c.middle->set_localRotation(Quaternion::Euler(10, 20, 30));
    // An uneven scale together with a rotation makes the result depend on the order in which the
    // chain is combined.
    c.middle->set_localScale({2, 1, 0.5f});
    c.leaf->set_localPosition({0.5f, -1, 2});
    c.other->set_localPosition({-4, 0, 1});
    c.other->set_localScale({3, 3, 3});
    return c;
  };
  // Each change receives the chain as a parameter, so the same one can be applied to both the read
  // and the fresh chain.
  const std::vector<std::pair<const char*, std::function<void(Chain&)>>> changes = {
      {"root localPosition",
       [](Chain& c) {
         c.root->set_localPosition({5, 0, 0});
       }},
      {"root position",
       [](Chain& c) {
         c.root->set_position({0, 7, 0});
       }},
      {"root localRotation", [](Chain& c) { c.root->set_localRotation(Quaternion::Euler(0, 45, 0)); }},
      {"root rotation", [](Chain& c) { c.root->set_rotation(Quaternion::Euler(30, 0, 0)); }},
      {"root localEulerAngles",
       [](Chain& c) {
         c.root->set_localEulerAngles({0, 0, 60});
       }},
      {"root localScale",
       [](Chain& c) {
         c.root->set_localScale({1, 4, 1});
       }},
      {"middle Rotate self",
       [](Chain& c) {
         c.middle->Rotate({0, 30, 0});
       }},
      {"middle Rotate axis", [](Chain& c) { c.middle->Rotate(Vector3::right, 15, Space::Self); }},
      {"middle Translate",
       [](Chain& c) {
         c.middle->Translate({1, 1, 1});
       }},
      {"middle RotateAround", [](Chain& c) { c.middle->RotateAround(Vector3::zero, Vector3::up, 90); }},
      {"middle LookAt",
       [](Chain& c) {
         c.middle->LookAt({9, 9, 9});
       }},
      {"middle reparented", [](Chain& c) { c.middle->SetParent(c.other); }},
      {"middle reparented as is", [](Chain& c) { c.middle->SetParent(c.other, false); }},
      {"middle to the root", [](Chain& c) { c.middle->SetParent(nullptr); }},
      {"root detaches", [](Chain& c) { c.root->DetachChildren(); }},
      {"leaf localPosition",
       [](Chain& c) {
         c.leaf->set_localPosition({0, 0, 0});
       }},
  };
  for (const auto& [what, change] : changes) {
    // A new world for each case keeps one change from affecting the next.
    HeadlessWorld world;
    Chain read = build(world);
    Chain fresh = build(world);
    // Fills the kept values of all four, including the other transform, since the middle one may
    // be moved under it with values already kept.
    for (Transform* t : {read.root, read.middle, read.leaf, read.other}) {
      (void)t->position();
      (void)t->lossyScale();
      (void)t->worldToLocalMatrix();
    }
    // Taken after the reads and before the change. The second read next to it shows that asking
    // for the stamp does not move it.
    const std::uint64_t stamp = read.leaf->placementStamp();
    EXPECT_EQ(read.leaf->placementStamp(), stamp) << what;
    change(read);
    change(fresh);
    EXPECT_NE(read.leaf->placementStamp(), stamp) << what;
    // Exact equality is fair here: both chains go through the same arithmetic, so a difference
    // points to a kept value that missed the change.
    EXPECT_EQ(read.leaf->position(), fresh.leaf->position()) << what;
    EXPECT_EQ(read.leaf->rotation(), fresh.leaf->rotation()) << what;
    EXPECT_EQ(read.leaf->lossyScale(), fresh.leaf->lossyScale()) << what;
    EXPECT_EQ(read.leaf->worldToLocalMatrix(), fresh.leaf->worldToLocalMatrix()) << what;
    // The middle transform is compared as well, because it can be the one changed and not just a
    // link above the leaf.
    EXPECT_EQ(read.middle->localToWorldMatrix(), fresh.middle->localToWorldMatrix()) << what;
  }
}

// A placement stamp moves on, where the change is made, with every change that alters a world value
// read since it last moved: also for a change to the transform itself when no world value was
// read (nothing was computed to mark then), and for a child read only through its parent, as
// position() reads it. The count over all transforms moves on with each of them; reads move
// nothing.
TEST(Transform, PlacementStampsMoveOnEveryChangeWhateverWasRead) {
  HeadlessWorld world;
  Transform& parent = world.Create("Parent").transform();
  Transform& child = world.Create("Child", &parent.gameObject()).transform();
  struct Step {
    const char* what;
    std::function<void()> read;
    std::function<void()> change;
  };
  // The steps run in order on one parent and child, so each starts from where the last left off.
  // The sixth takes the child out to the root, which is why the seventh can put it back.
  const std::vector<Step> steps = {
      {"stamp only, own change", [] {},
       [&] {
         child.set_localPosition({0, 1, 0});
       }},
      {"stamp only, again", [] {},
       [&] {
         // Only the stamp was read since the previous change, so the second change must move it
         // again without any world value having been computed.
         child.set_localPosition({0, 2, 0});
       }},
      {"position, parent change", [&] { (void)child.position(); },
       [&] {
         parent.set_position({1, 0, 0});
       }},
      {"position, own change", [&] { (void)child.position(); },
       [&] {
         child.set_localPosition({0, 3, 0});
       }},
      {"world matrix, parent change", [&] { (void)child.localToWorldMatrix(); },
       [&] { parent.set_localRotation(Quaternion::Euler(0, 90, 0)); }},
      {"world matrix, to the root", [&] { (void)child.localToWorldMatrix(); },
       [&] { child.SetParent(nullptr); }},
      {"stamp only, back under the parent", [] {}, [&] { child.SetParent(&parent, false); }},
  };
  for (const Step& step : steps) {
    step.read();
    const std::uint64_t stamp = child.placementStamp();
    // Repeats the read once the stamp is taken, so that a read which moved it would show in the
    // next check.
    step.read();
    EXPECT_EQ(child.placementStamp(), stamp) << step.what << ": reads move nothing";
    step.change();
    EXPECT_NE(child.placementStamp(), stamp) << step.what;
  }
}

}  // namespace
}  // namespace engine
