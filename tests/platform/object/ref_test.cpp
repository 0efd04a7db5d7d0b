/*
 * Checks that a Ref tracks the life of its object: it yields the object while that exists and
 * counts as none afterwards. Destroy takes effect when the world steps, DestroyImmediate at once.
 * The tests also cover reused slots, growth of the table behind the refs, and conversion between
 * base and derived types.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/object/object.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

TEST(Ref, NoneAndDestroyedCompareEqualAndThrowOnUse) {
  HeadlessWorld world;
  Ref<GameObject> never;
  EXPECT_FALSE(never);
  EXPECT_TRUE(never == nullptr);
  // Use through an empty ref throws instead of dereferencing null, and so does use after
  // destruction below; Get returns null in that case.
  EXPECT_THROW(never->SetActive(false), MissingReferenceError);

  Ref<GameObject> pet(world.Create("Pet"));
  Ref<GameObject> same(pet);
  ASSERT_TRUE(pet);
  EXPECT_TRUE(pet == same);
  EXPECT_FALSE(pet == never);

  Object::Destroy(pet);
  EXPECT_TRUE(pet) << "destroy waits for the end of the frame";
  world.Step();
  EXPECT_FALSE(pet);
  EXPECT_TRUE(pet == never) << "a destroyed object counts as none";
  EXPECT_THROW((void)pet->name, MissingReferenceError);
  EXPECT_EQ(pet.Get(), nullptr);
}

TEST(Ref, SlotReuseNeverRevivesAnOldRef) {
  HeadlessWorld world;
  Ref<GameObject> first(world.Create("A"));
  Object::DestroyImmediate(first);
  world.Step();  // frees the memory and the slot
  // Created after the slot was freed, so it may take the same one; the old ref must still not see
  // the new object.
  Ref<GameObject> second(world.Create("B"));
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_FALSE(first == second);
}

TEST(Ref, RefsFollowTheTableWhenItGrows) {
  HeadlessWorld world;
  GameObject& first = world.Create("First");
  const Ref<GameObject> ref(first);
  std::vector<Ref<GameObject>> more;
  for (int i = 0; i < 5000; ++i) more.emplace_back(world.Create("More"));  // the table moves
  // The object keeps its address while the table moves, so plain references to it stay valid too.
  EXPECT_EQ(ref.Get(), &first);
  EXPECT_EQ(more.back()->name, "More");
  Object::DestroyImmediate(ref);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(more.front());
}

TEST(Ref, ConvertsToBaseAndCastsBack) {
  HeadlessWorld world;
  GameObject& o = world.Create("Pet");
  Ref<Component> asComponent(o.transform());
  Ref<Transform> back = asComponent.As<Transform>();
  EXPECT_EQ(back.Get(), &o.transform());
  // A failed cast gives an empty ref and does not throw.
  EXPECT_FALSE(asComponent.As<Script>());
  Ref<Object> asObject = back;
  EXPECT_TRUE(asObject == back);
}

}  // namespace
}  // namespace engine
