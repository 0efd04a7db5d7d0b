// Rebuilding the shown pet: tagged parts destroyed at the end of the frame, the extra and the
// variant created at their prefabs' own pose, the count handed to the timed sequence.
#include "game/widgets/pet_variant_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/widgets/timed_sequence.h"
#include "game/widgets/variant_names.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefab;

// A part prefab: one tagged object at `position`.
Prefab Part(const std::string& name, engine::Vector3 position = {}) {
  // The lambda captures the name and position by copy because it runs later, at each
  // instantiation, when Part's own parameters are gone. The tag is set inside it, so every copy
  // can be found by Parts() and by the builder's next rebuild.
  return Prefab{name, [name, position]() -> GameObject& {
                  GameObject& part = GameObject::Create(name);
                  part.tag = std::string(VariantPartTag);
                  part.transform().set_position(position);
                  return part;
                }};
}

// Each set's size decides which indices are valid: category 0 accepts variants 0 and 1, categories
// 1 to 4 accept variant 0 alone. A new world is built for each test, so parts never leak from one
// to the next.
class PetVariantBuilderTest : public ::testing::Test {
 protected:
  PetVariantBuilderTest() {
    world.Build([&] {
      builder = &world.Create("Builder").AddComponent<PetVariantBuilder>();
      builder->prefabSet0 = {Part("Cat0"), Part("Cat1")};
      builder->prefabSet1 = {Part("Dog0", {1, 2, 3})};
      builder->prefabSet2 = {Part("Fox0")};
      builder->prefabSet3 = {Part("Owl0")};
      builder->prefabSet4 = {Part("Elk0")};
      // Extra 0 means no extra, so the prefab in that slot must never appear in Parts(); its name
      // makes a wrong build easy to spot.
      builder->extras = {Part("Unused"), Part("Hat"), Part("Scarf")};
      GameObject& shown = world.Create("Sequence");
      sequence = &shown.AddComponent<TimedSequence>();
      sequence->items = {world.Create("A", &shown), world.Create("B", &shown), world.Create("C", &shown)};
    });
    // Start runs in this step, so the tests begin with its choices already in place.
    world.Step();
  }

  // Names of the tagged parts in the scene, in creation order.
  [[nodiscard]] static std::vector<std::string> Parts() {
    std::vector<std::string> names;
    for (const auto& part : GameObject::FindGameObjectsWithTag(VariantPartTag)) names.push_back(part->name);
    return names;
  }

  engine::testing::HeadlessWorld world;
  PetVariantBuilder* builder = nullptr;
  TimedSequence* sequence = nullptr;
};

TEST_F(PetVariantBuilderTest, StartSetsTheChoicesAndBuildsNothing) {
  EXPECT_EQ(builder->category, 0);
  EXPECT_EQ(builder->variant, 0);
  EXPECT_EQ(builder->count, 3);
  EXPECT_EQ(builder->extra, 1);
  EXPECT_TRUE(Parts().empty());
}

// A rebuild creates the new parts at once but removes the old ones only when the frame ends, so
// old and new coexist until the next step.
TEST_F(PetVariantBuilderTest, ASetterReplacesTheOldPartsAtTheEndOfTheFrame) {
  builder->SetCategory(1);
  EXPECT_EQ(Parts(), (std::vector<std::string>{"Hat(Clone)", "Dog0(Clone)"}));
  EXPECT_EQ(GameObject::Find("Dog0(Clone)")->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(sequence->count, 3);

  const auto oldDog = GameObject::Find("Dog0(Clone)");
  builder->SetCategory(1);  // the same value rebuilds all the same
  // The search ran before the new pair was created, so it holds just the old Hat and Dog0; with
  // the new pair the scene has four parts.
  EXPECT_EQ(builder->taggedParts.Length(), 2);
  EXPECT_EQ(Parts().size(), 4u);  // the old ones go at the end of the frame
  world.Step();
  EXPECT_EQ(Parts(), (std::vector<std::string>{"Hat(Clone)", "Dog0(Clone)"}));
  EXPECT_FALSE(oldDog);

  // Each setter rebuilds, and the parts of the in-between rebuilds are destroyed in the same step.
  // The order matters: category 0 must be chosen before variant 1, as set 1 has one prefab and
  // would throw.
  builder->SetExtra(0);
  builder->SetCategory(0);
  builder->SetVariant(1);
  builder->SetCount(2);
  world.Step();
  EXPECT_EQ(Parts(), std::vector<std::string>{"Cat1(Clone)"});
  EXPECT_EQ(sequence->count, 2);
}

TEST_F(PetVariantBuilderTest, ACategoryOutsideTheSetsBuildsOnlyTheExtra) {
  // The sets cover categories 0 to 4, so 5 is the first value above them and -1 the first below.
  for (int category : {5, -1}) {
    SCOPED_TRACE(category);
    builder->SetCategory(2);
    world.Step();
    // The value 9 is a marker the builder never hands over here; if it survives a rebuild, that
    // rebuild did not touch the sequence.
    sequence->count = 9;
    builder->SetCount(1);  // rebuilds category 2, count 1
    builder->SetExtra(2);
    world.Step();
    sequence->count = 9;
    builder->SetCategory(category);
    world.Step();
    EXPECT_EQ(Parts(), std::vector<std::string>{"Scarf(Clone)"});
    EXPECT_EQ(sequence->count, 9);
    builder->SetExtra(1);
  }
}

TEST_F(PetVariantBuilderTest, AnIndexOutsideItsArrayEndsTheRebuildAfterTheDestroy) {
  builder->SetCategory(0);
  world.Step();
  // Set 0 has two prefabs, so index 2 throws. By then the old parts are marked for destruction and
  // the extra is created, which is why a Hat is left alone.
  EXPECT_THROW(builder->SetVariant(2), engine::IndexOutOfRangeError);
  world.Step();
  EXPECT_EQ(Parts(), std::vector<std::string>{"Hat(Clone)"});

  // The extra is looked up before the variant, so index 3 in an array of three throws before
  // anything new is created and the scene ends up empty.
  EXPECT_THROW(builder->SetExtra(3), engine::IndexOutOfRangeError);
  world.Step();
  EXPECT_TRUE(Parts().empty());
}

TEST_F(PetVariantBuilderTest, WithoutASequenceTheRebuildFailsAfterBuildingTheParts) {
  engine::Object::Destroy(&sequence->gameObject());
  world.Step();
  // The count is handed over last: the missing sequence throws only after both parts exist.
  EXPECT_THROW(builder->SetCategory(3), engine::MissingReferenceError);
  EXPECT_EQ(Parts(), (std::vector<std::string>{"Hat(Clone)", "Owl0(Clone)"}));
}

TEST_F(PetVariantBuilderTest, UserInterfaceHandlersByName) {
  // The handler is found by its name as a string, so renaming the method would break this call
  // without a compile error. It runs at once, with no step needed before the parts are read.
  builder->gameObject().SendMessage("SetCategory", 4);
  EXPECT_EQ(Parts(), (std::vector<std::string>{"Hat(Clone)", "Elk0(Clone)"}));
}

}  // namespace
}  // namespace game
