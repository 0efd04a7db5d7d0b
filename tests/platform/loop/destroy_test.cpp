// Deferred, timed and immediate destruction.
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;
using testing::Recorder;

// Objects are destroyed by the deferred, timed and immediate calls, and finds and Ref handles show
// when they are gone. A Ref tests false once its target is destroyed, so a test can hold one
// across frames where a plain reference would dangle. A recorder's journal adds the order of the
// closing messages.
TEST(Destroy, TakesEffectAtTheEndOfTheFrameWithTheChildren) {
  HeadlessWorld world;
  GameObject& parent = world.Create("Parent");
  Ref<GameObject> child(world.Create("Child", &parent));
  Object::Destroy(parent);
  Object::Destroy(parent);             // twice: harmless
  Object::Destroy(Ref<GameObject>{});  // none: harmless
  EXPECT_TRUE(GameObject::Find("Parent")) << "still answers finds until the end of the frame";
  world.Step();
  EXPECT_FALSE(GameObject::Find("Parent"));
  EXPECT_FALSE(child);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  Journal j;
  HeadlessWorld world;
  GameObject& o = world.Create("Pet");
  Ref<Recorder> r(AddRecorder(o, j));
  Object::Destroy(r);
  world.Step(0.001f);
  EXPECT_FALSE(r);
  EXPECT_FALSE(o.GetComponent<Recorder>());
  // There is no Start or Update in between, because the recorder was marked for destruction before
  // its first frame.
  EXPECT_EQ(j, (Journal{"Pet.Awake", "Pet.OnEnable", "Pet.OnDisable", "Pet.OnDestroy"}));
  // Asking to destroy the Transform alone is answered with an error in the log.
  Object::Destroy(o.transform());
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Transform"));
}

TEST(Destroy, AfterADelayOfScaledTime) {
  HeadlessWorld world;
  Ref<GameObject> popup(world.Create("Popup"));
  Object::Destroy(popup, 0.1f);
  // 0.08 and 0.12 each lie 0.02 seconds from the deadline, so the result does not hang on which
  // frame lands on 0.1.
  world.RunUntil(0.08);
  EXPECT_TRUE(popup);
  world.RunUntil(0.12);
  EXPECT_FALSE(popup);
}

// Destroys its own object immediately from inside its Update.
class Imploder : public Script {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    Object::DestroyImmediate(gameObject());
    (void)name();  // the memory stays valid until the end of the frame
  }
};

TEST(Destroy, ImmediateIsGoneBeforeTheCallReturnsAndStaysMemorySafe) {
  HeadlessWorld world;
  Ref<Imploder> imploder(world.Create("Imploder").AddComponent<Imploder>());
  world.Step();
  EXPECT_FALSE(imploder);
  EXPECT_FALSE(GameObject::Find("Imploder"));
  // These frames come after the one that destroyed the script, so an entry the loop had kept for
  // it would be used here.
  world.StepFrames(2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Destroy, FindsSkipAnObjectDestroyedImmediatelyEarlierInTheFrame) {
  testing::HeadlessWorld world;
  GameObject& gone = world.Create("Gone");
  gone.tag = "Player";
  world.Create("Kept").tag = "Player";
  world.Step();
  // No step follows, so the finds must leave the object out at once, by name, by path and by tag.
  Object::DestroyImmediate(gone);
  EXPECT_FALSE(GameObject::Find("Gone"));
  EXPECT_FALSE(GameObject::Find("/Gone"));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_TRUE(GameObject::FindWithTag("Player"));
}

}  // namespace
}  // namespace engine
