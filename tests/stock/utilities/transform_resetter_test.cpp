// The transform resetter after a delay: added children let go, the start pose back, the body
// stopped, and the message that one component must receive.
#include "stock/utilities/transform_resetter.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "stock/utilities/utility_names.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Vector3;

// Gives an object a known pose and known children, disturbs it, asks for a delayed reset and
// checks the outcome on both sides of the delay. What counts as the start state is taken in the
// first frame at the latest, so each test steps once before it changes anything. A listener counts
// the final message; without it, the same message becomes a logged error.
class ResetListener : public engine::Script {
 public:
  ENGINE_COMPONENT(ResetListener)
  int calls = 0;
  void ResetDone() { ++calls; }
  static const engine::MethodTable& Table() {
    static const engine::MethodTable table = engine::MethodTable::Of<ResetListener>().Add(
        std::string(ResetDoneMessageName), &ResetListener::ResetDone);
    return table;
  }
  const engine::MethodTable& Methods() const override { return Table(); }
};

class ResetterTest : public ::testing::Test {
 protected:
  // The children exist before the resetter is added, so they belong to the start state. Without a
  // listener, nothing on the object can receive the message.
  TransformResetter& Make(bool withListener) {
    GameObject& o = world.Create("Crate");
    o.transform().set_position(Vector3(1, 2, 3));
    o.transform().set_eulerAngles(Vector3(0, 30, 0));
    world.Create("Lid", &o);
    world.Create("Spare key", &o).SetActive(false);  // hidden at start, but there
    body = &o.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    if (withListener) listener = &o.AddComponent<ResetListener>();
    return o.AddComponent<TransformResetter>();
  }
  engine::testing::HeadlessWorld world;
  engine::Rigidbody* body = nullptr;
  ResetListener* listener = nullptr;
};

TEST_F(ResetterTest, AfterTheDelayAddedChildrenAreLetGoAndTheObjectIsBackAtRest) {
  TransformResetter& resetter = Make(true);
  // Lets the resetter record the start pose and children; whatever is added or moved after this is
  // a change to undo.
  world.Step();
  GameObject& crate = resetter.gameObject();
  GameObject& sticker = world.Create("Sticker", &crate);
  // This child sits one level deeper, under the added object, so the reset also meets an added
  // descendant that is not a direct child.
  world.Create("Dot", &sticker);
  crate.transform().set_position(Vector3(8, 0, 0));
  body->set_velocity(Vector3(1, 0, 0));
  body->set_angularVelocity(Vector3(0, 2, 0));

  resetter.ResetAfter(0.5f);
  // The first run ends at 0.4 seconds, before the delay of 0.5, and the second at 0.6, after it.
  world.RunFor(0.4);
  EXPECT_EQ(listener->calls, 0);
  EXPECT_TRUE(sticker.transform().parent());
  world.RunFor(0.2);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_FALSE(sticker.transform().parent()) << "added at run time: let go";
  EXPECT_TRUE(crate.transform().Find("Lid")) << "there at the start: kept";
  EXPECT_TRUE(crate.transform().Find("Spare key")) << "there at the start, though inactive: kept";
  EXPECT_NEAR((crate.transform().position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(body->velocity(), Vector3::zero);
  EXPECT_EQ(body->angularVelocity(), Vector3::zero);
}

TEST_F(ResetterTest, EachCallRunsItsOwnWaitAndAMissingReceiverIsAnError) {
  TransformResetter& resetter = Make(false);
  world.Step();
  resetter.ResetAfter(0.2f);
  // The second call comes while the first is still waiting and must neither replace nor cancel it.
  // Both waits, 0.2 and 0.4 seconds, end within the 0.6 run, which gives one error each.
  resetter.ResetAfter(0.4f);
  world.RunFor(0.6);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, ResetDoneMessageName), 2u);
}

}  // namespace
}  // namespace stock
