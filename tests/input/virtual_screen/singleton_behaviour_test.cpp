/*
 * Exercises the lookup behind SingletonBehaviour's Instance(): the stored instance comes first,
 * then one found in the scene, and only then a new one on its own game object, which gets the
 * creation hook. The stored reference is static for each singleton type, so it survives a test's
 * world and has to be cleared by hand. The small components below make the hook, a failing
 * constructor and the moment of Awake visible to the tests.
 */
#include "input/virtual_screen/singleton_behaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "input/virtual_screen/gui_scaler.h"
#include "platform/testing/headless_world.h"

namespace input {
namespace {

// The count tells the two paths apart: 1 after creation on demand, 0 for an instance that was
// added to the scene and merely found.
class Counted : public SingletonBehaviour<Counted> {
 public:
  ENGINE_COMPONENT(Counted)
  int created = 0;

 protected:
  void OnInstanceCreated() override { ++created; }
};

// Its constructor throws while `failing` is set, as a component that cannot be made would.
class Fragile : public SingletonBehaviour<Fragile> {
 public:
  ENGINE_COMPONENT(Fragile)
  static inline bool failing = false;
  Fragile() {
    if (failing) throw std::runtime_error("cannot be made");
  }
};

class Woken : public engine::Script {
 public:
  ENGINE_COMPONENT(Woken)
  void Awake() override { awoken = true; }
  bool awoken = false;
};

class SingletonBehaviourTest : public ::testing::Test {
 protected:
  SingletonBehaviourTest() { Counted::set_instance(nullptr); }
  ~SingletonBehaviourTest() override { Counted::set_instance(nullptr); }
  engine::testing::HeadlessWorld world;
};

TEST_F(SingletonBehaviourTest, CreatedOnDemandOnceWithItsHook) {
  Counted& made = Counted::Instance();
  EXPECT_EQ(made.gameObject().name, std::string(SingletonObjectNamePrefix) + "Counted");
  EXPECT_EQ(made.created, 1);
  EXPECT_EQ(&Counted::Instance(), &made);
  EXPECT_EQ(made.created, 1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Counted>().size(), 1u);
}

TEST_F(SingletonBehaviourTest, FirstToAwakeWinsAndSecondIsLeftAlone) {
  Counted& first = world.Create("First").AddComponent<Counted>();
  Counted& second = world.Create("Second").AddComponent<Counted>();
  EXPECT_EQ(Counted::instance().Get(), &first);
  EXPECT_EQ(&Counted::Instance(), &first);
  EXPECT_EQ(first.created, 0);  // found, not created: no hook
  world.Step();
  EXPECT_TRUE(engine::Ref<Counted>(&second));  // not destroyed
}

TEST_F(SingletonBehaviourTest, FindsOneInTheSceneWhenNoneIsStored) {
  Counted& existing = world.Create("Existing").AddComponent<Counted>();
  // Awake has already stored this component; clearing the reference forces the scene search.
  Counted::set_instance(nullptr);
  EXPECT_EQ(&Counted::Instance(), &existing);
  EXPECT_EQ(existing.created, 0);
}

TEST_F(SingletonBehaviourTest, ADestroyedInstanceIsReplaced) {
  Counted& first = Counted::Instance();
  const int firstId = first.GetInstanceID();
  engine::Object::Destroy(engine::Ref<engine::Object>(&first.gameObject()));
  // The destruction has to be carried out by a step before the stored reference tests as empty.
  world.Step();
  EXPECT_FALSE(Counted::instance());
  Counted& next = Counted::Instance();
  // Compares ids, not addresses, since a new object may reuse the freed memory.
  EXPECT_NE(next.GetInstanceID(), firstId);
  EXPECT_EQ(next.created, 1);
}

TEST_F(SingletonBehaviourTest, AThrowWhileCreatingTheInstanceLeavesNoBuildOpen) {
  Fragile::failing = true;
  EXPECT_THROW((void)Fragile::Instance(), std::runtime_error);
  Fragile::failing = false;
  Woken& later = world.Create("Later").AddComponent<Woken>();
  EXPECT_TRUE(later.awoken);  // woken at once: no build is left waiting for its end
  Fragile& made = Fragile::Instance();
  EXPECT_EQ(Fragile::instance().Get(), &made);
  // The fixture clears only Counted, so this type's reference must be dropped here.
  Fragile::set_instance(nullptr);
}

TEST_F(SingletonBehaviourTest, GuiScalerMadeOnDemandHasTheDefaults) {
  // GuiScaler is also outside the fixture's cleanup, hence a reset at both ends of the test.
  ResetGuiScalerForTests();
  GuiScaler::ComputeRatiosStatic();
  GuiScaler& scaler = GuiScaler::Instance();
  EXPECT_EQ(scaler.gameObject().name, std::string(SingletonObjectNamePrefix) + "GuiScaler");
  EXPECT_EQ(scaler.referenceWidth, 1024.0f);
  EXPECT_EQ(scaler.referenceHeight, 768.0f);
  GuiScaler::ComputeRatiosStatic();
  EXPECT_EQ(engine::Object::FindObjectsOfType<GuiScaler>().size(), 1u);
  ResetGuiScalerForTests();
}

}  // namespace
}  // namespace input
