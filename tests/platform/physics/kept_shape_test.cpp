// A collider keeps its world shape between uses; every change of a field it is made from, of its
// transform or of a parent's reaches it. Each change is applied to a scene whose shapes were read
// before and to a twin never read, and both must agree bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// The value as 32-bit words, for comparing bit by bit. Comparing floats would not do: a NaN
// differs from itself, which would fail the NaN radius case, and 0 equals -0, which would hide a
// difference. bit_cast demands equal sizes, so a type whose size is not a multiple of 4 does not
// compile.
template <class T>
std::array<std::uint32_t, sizeof(T) / 4> Bits(const T& value) {
  return std::bit_cast<std::array<std::uint32_t, sizeof(T) / 4>>(value);
}

// Pointers into one built set; the scene owns the objects, so a set is usable only while its scene
// lives.
struct Colliders {
  Transform* parent;
  BoxCollider* box;
  SphereCollider* sphere;
  CapsuleCollider* capsule;
  CharacterController* controller;

  // The order is fixed, so the same index names the matching collider in two sets.
  [[nodiscard]] std::vector<const Collider*> all() const { return {box, sphere, capsule, controller}; }
};

// Called twice on the same scene to make twins, so it must give the same result each time:
// anything random or counted in here would make them differ without any change being applied.
Colliders Build(PhysicsScene& scene) {
  Colliders c{};
  c.parent = &scene.world.Create("Parent").transform();
  c.parent->set_position({1, 2, 3});
  // Uneven on purpose of the comparison: each axis scales differently, so a shape that mixed up
  // axes or missed the parent's scale would show other bits.
  c.parent->set_localScale({1, 2, 0.5f});
  c.box = &scene.Box("Box", {0, 1, 0}, {1, 2, 3});
  c.box->transform().SetParent(c.parent);
  c.sphere = &scene.Sphere("Sphere", {4, 0, 0});
  c.sphere->transform().SetParent(c.parent, false);
  // Stays at the root, unlike the other three, which lets a later change move it under the parent.
  c.capsule = &scene.Capsule("Capsule", {0, 0, 4});
  c.controller = &scene.world.Create("Walker").AddComponent<CharacterController>();
  c.controller->transform().SetParent(c.parent);
  return c;
}

// Each entry pairs a label for the failure message with a change that is applied to both twins. A
// new field that shapes a collider needs an entry here, or a kept shape that ignores it goes
// unnoticed.
TEST(KeptShapes, FollowEveryFieldAndEveryMoveUpTheChain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<const char*, std::function<void(Colliders&)>>> changes = {
      {"box center",
       [](Colliders& c) {
         c.box->center = {0.5f, 0, 0};
       }},
      {"box size", [](Colliders& c) { c.box->size.z = 7; }},
      {"sphere center", [](Colliders& c) { c.sphere->center.y = -1; }},
      {"sphere radius", [](Colliders& c) { c.sphere->radius = 2; }},
      {"sphere radius NaN", [nan](Colliders& c) { c.sphere->radius = nan; }},
      {"capsule center",
       [](Colliders& c) {
         c.capsule->center = {0, 0, 1};
       }},
      {"capsule radius", [](Colliders& c) { c.capsule->radius = 0.25f; }},
      {"capsule height", [](Colliders& c) { c.capsule->height = 5; }},
      {"capsule direction", [](Colliders& c) { c.capsule->direction = 2; }},
      {"controller center",
       [](Colliders& c) {
         c.controller->center = {0, 1, 0};
       }},
      {"controller radius", [](Colliders& c) { c.controller->radius = 1; }},
      {"controller height", [](Colliders& c) { c.controller->height = 3; }},
      {"own position",
       [](Colliders& c) {
         c.capsule->transform().set_position({9, 9, 9});
       }},
      {"own rotation",
       [](Colliders& c) { c.box->transform().set_localRotation(Quaternion::Euler(0, 30, 0)); }},
      {"own scale",
       [](Colliders& c) {
         c.sphere->transform().set_localScale({3, 1, 1});
       }},
      {"parent position",
       [](Colliders& c) {
         c.parent->set_position({-5, 0, 0});
       }},
      {"parent rotation",
       [](Colliders& c) {
         c.parent->Rotate({0, 0, 45});
       }},
      {"parent scale",
       [](Colliders& c) {
         c.parent->set_localScale({4, 4, 4});
       }},
      {"moved under the parent", [](Colliders& c) { c.capsule->transform().SetParent(c.parent, false); }},
      {"moved to the root", [](Colliders& c) { c.sphere->transform().SetParent(nullptr, false); }},
      {"parent detaches", [](Colliders& c) { c.parent->DetachChildren(); }},
  };
  for (const auto& [what, change] : changes) {
    // A new scene for every entry, so that changes do not pile up and a failure points to one of
    // them.
    PhysicsScene scene;
    Colliders read = Build(scene);
    Colliders fresh = Build(scene);
    // Makes the shapes be kept before the change. Without this loop both sets would be computed
    // for the first time afterwards, and a stale shape could not show.
    for (const Collider* c : read.all()) (void)c->WorldShape();
    change(read);
    change(fresh);
    const std::vector<const Collider*> was = read.all(), now = fresh.all();
    for (std::size_t i = 0; i < was.size(); ++i) {
      EXPECT_EQ(Bits(was[i]->WorldShape()), Bits(now[i]->WorldShape())) << what << ": " << was[i]->name();
      // Bounds are compared as well, since they could be stale even where the shape is right.
      EXPECT_EQ(Bits(was[i]->bounds()), Bits(now[i]->bounds())) << what << ": " << was[i]->name();
    }
  }
}

// The version stands for one making of the shape: equal numbers mean that the kept one was used
// again. This guards the other side of the test above, which would also pass if shapes were made
// anew on every use.
TEST(KeptShapes, AreMadeAgainOnlyAfterAChange) {
  PhysicsScene scene;
  SphereCollider& sphere = scene.Sphere("Sphere", {1, 0, 0});
  const std::uint64_t first = sphere.Kept().version;
  EXPECT_EQ(sphere.Kept().version, first) << "nothing changed";
  const float radius = sphere.radius;
  // Assigning a field its own value leaves the same bits and must not count as a change, whereas
  // calling a setter of the transform does, as the last check shows.
  sphere.radius = radius;
  (void)sphere.transform().position();
  EXPECT_EQ(sphere.Kept().version, first) << "the same bits and reads only";
  sphere.transform().set_position({1, 0, 0});
  EXPECT_NE(sphere.Kept().version, first) << "a set, even to the same place, makes it again";
}

}  // namespace
}  // namespace engine::testing
