// The order of lifecycle messages, frame by frame.
#include <gtest/gtest.h>

#include "platform/object/prefab.h"
#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;
using testing::Recorder;

TEST(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
  Journal j;
  HeadlessWorld world;
  GameObject& o = world.Create("A");
  AddRecorder(o, j);
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  world.Step(0.01f);  // shorter than a fixed step: no FixedUpdate
  world.Step(0.01f);
  // The first step leaves 0.01 s on the fixed clock; the second brings it to 0.02, one whole fixed
  // step. That FixedUpdate runs ahead of the same frame's Update, and Start is not sent again.
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate",
                        "A.Update", "A.LateUpdate"}));
}

// Scripts that override some of the per-frame messages, in the ways a class can.
class Mover : public Script {
 public:
  // The journal is kept by reference, so it must outlive the script. The tests declare j before
  // world for this: locals die in reverse order, so the world goes first.
  explicit Mover(Journal& j) : journal(j) {}
  Journal& journal;
  void Update() override { journal.push_back(name() + ".Update"); }
};
class QuietMover : public Mover {  // inherits the override, names no class of its own
 public:
  using Mover::Mover;
};
class Follower : public Script {
 public:
  explicit Follower(Journal& j) : journal(j) {}
  Journal& journal;

 private:
  void LateUpdate() override { journal.push_back(name() + ".LateUpdate"); }
};
class Drawer : public Script {
 public:
  explicit Drawer(Journal& j) : journal(j) {}
  Journal& journal;
  void OnGUI() override { journal.push_back(name() + ".OnGUI"); }
};
class Idle : public Script {};
// Empty bodies are enough, since the mask reflects which messages a class overrides and not what
// the overrides do.
class Toucher : public Script {
  void OnTriggerStay(Collider& /*other*/) override {}
  void OnCollisionExit(Collision& /*collision*/) override {}
};
class Mount : public Script {
 public:
  void OnAnimatorMove() override {}
};

// These are checked at compile time, so a wrong mask stops the build. Zero means that no frame
// message is overridden.
static_assert(detail::FrameMessagesOf<Idle>() == 0);
static_assert(detail::FrameMessagesOf<Mover>() == detail::kUpdate);
static_assert(detail::FrameMessagesOf<QuietMover>() == detail::kUpdate);
static_assert(detail::FrameMessagesOf<Follower>() == detail::kLateUpdate, "a private override counts");
static_assert(detail::FrameMessagesOf<Drawer>() == detail::kOnGUI);
static_assert(detail::FrameMessagesOf<Toucher>() == (detail::kTriggerStay | detail::kCollisionExit));
static_assert(detail::FrameMessagesOf<Mount>() == detail::kAnimatorMove);
// Recorder also journals Awake, OnEnable, Start, OnDisable and OnDestroy, yet these add no bits to
// the mask.
static_assert(detail::FrameMessagesOf<Recorder>() ==
              (detail::kFixedUpdate | detail::kUpdate | detail::kLateUpdate));

TEST(Lifecycle, EachScriptGetsTheFrameMessagesItsClassOverridesInCreationOrder) {
  Journal j;
  HeadlessWorld world;
  world.Create("Idle").AddComponent<Idle>();
  world.Create("Quiet").AddComponent<QuietMover>(j);
  world.Create("Follower").AddComponent<Follower>(j);
  world.Create("Drawer").AddComponent<Drawer>(j);
  world.Create("Mover").AddComponent<Mover>(j);
  AddRecorder(world.Create("All"), j);
  // Drops the Awake and OnEnable that the recorder wrote as it was added, so the prefix below
  // starts with the frame itself.
  j.clear();
  world.Step(0.03f);  // one fixed step
  // A phase runs through all its scripts before the next begins, so Follower's LateUpdate waits
  // for every Update although Follower was created before Mover.
  const Journal frame{"All.Start",  "All.FixedUpdate",     "Quiet.Update",  "Mover.Update",
                      "All.Update", "Follower.LateUpdate", "All.LateUpdate"};
  // Strictly greater: at least one OnGUI must follow, and the prefix copied below cannot run past
  // the end. How many GUI passes a frame makes is left open.
  ASSERT_GT(j.size(), frame.size());
  EXPECT_EQ(Journal(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(frame.size())), frame);
  for (std::size_t i = frame.size(); i < j.size(); ++i) EXPECT_EQ(j[i], "Drawer.OnGUI") << "the GUI passes";
}

// The quit message goes to every running script, whichever frame messages its class overrides.
class Quitter : public Script {
 public:
  explicit Quitter(Journal& j) : journal(j) {}
  Journal& journal;
  void OnApplicationQuit() override { journal.push_back(name() + ".OnApplicationQuit"); }
};

TEST(Lifecycle, QuitReachesAScriptThatOverridesNoFrameMessage) {
  Journal j;
  HeadlessWorld world;
  world.Create("Q").AddComponent<Quitter>(j);
  world.Step(0.01f);
  world.engine().NotifyQuit();
  EXPECT_EQ(j, (Journal{"Q.OnApplicationQuit"}));
}

TEST(Lifecycle, ABuiltSceneWakesEveryObjectBeforeAnyStart) {
  Journal j;
  HeadlessWorld world;
  world.Build([&] {
    AddRecorder(world.Create("A"), j);
    EXPECT_TRUE(j.empty()) << "nothing wakes while the scene is being built";
    AddRecorder(world.Create("B"), j);
  });
  world.Step(0.001f);
  // Waking goes object by object, Awake then OnEnable, once the build callback is done; Start,
  // Update and LateUpdate go phase by phase. The 0.001 s step is too short for a FixedUpdate.
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                        "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsGetNothingUntilActivatedDisabledOnesOnlyAwake) {
  Journal j;
  HeadlessWorld world;
  GameObject* hidden = nullptr;
  Recorder* off = nullptr;
  world.Build([&] {
    hidden = &world.Create("Hidden");
    AddRecorder(*hidden, j);
    // Switched off before the build ends, so waking passes the whole object by. Off below stays
    // active with only its component disabled, which still earns it an Awake.
    hidden->SetActive(false);
    off = &AddRecorder(world.Create("Off"), j);
    off->set_enabled(false);
  });
  world.Step(0.001f);
  EXPECT_EQ(j, (Journal{"Off.Awake"}));
  j.clear();
  hidden->SetActive(true);
  off->set_enabled(true);
  world.Step(0.001f);
  // Off already had its Awake, so enabling it sends OnEnable alone; Hidden gets its delayed Awake
  // first. Both Starts wait for the step.
  EXPECT_EQ(j, (Journal{"Hidden.Awake", "Hidden.OnEnable", "Off.OnEnable", "Hidden.Start", "Off.Start",
                        "Hidden.Update", "Off.Update", "Hidden.LateUpdate", "Off.LateUpdate"}));
  j.clear();
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"Hidden.OnDisable", "Hidden.OnEnable"})) << "Awake and Start never run twice";
}

// Destroys its own object in Awake, as a second copy of a singleton does.
class SelfDestroyer : public Recorder {
 public:
  using Recorder::Recorder;
  // Destroy does not cut the wake-up short: OnEnable still follows, and OnDisable and OnDestroy
  // come later. The base call journals the Awake first.
  void Awake() override {
    Recorder::Awake();
    Object::Destroy(gameObject());
  }
};

TEST(Lifecycle, ACopyDestroyedInItsAwakeNeverStartsNorUpdates) {
  Journal j;
  HeadlessWorld world;
  world.Build([&] { world.Create("Copy").AddComponent<SelfDestroyer>(&j); });
  world.StepFrames(2);
  EXPECT_EQ(j, (Journal{"Copy.Awake", "Copy.OnEnable", "Copy.OnDisable", "Copy.OnDestroy"}));
  EXPECT_FALSE(GameObject::Find("Copy"));
}

TEST(Lifecycle, InstantiateWakesTheCopyInsideTheCall) {
  Journal j;
  HeadlessWorld world;
  Prefab prefab{"Ball", [&]() -> GameObject& {
                  GameObject& root = GameObject::Create("Ball");
                  // The label replaces the object's name in the journal, giving Root for the
                  // object named Ball; Shine has no label and shows its own name.
                  AddRecorder(root, j).label = "Root";
                  AddRecorder(GameObject::Create("Shine"), j).transform().SetParent(&root.transform());
                  return root;
                }};
  Ref<GameObject> copy = Object::Instantiate(prefab, Vector3{1, 2, 3}, Quaternion::identity);
  // No step has run, so these four entries come from Instantiate itself, parent before child.
  EXPECT_EQ(j, (Journal{"Root.Awake", "Root.OnEnable", "Shine.Awake", "Shine.OnEnable"}));
  EXPECT_EQ(copy->name, "Ball(Clone)");
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy->transform().childCount(), 1);
  EXPECT_THROW(Object::Instantiate(Prefab{}), ArgumentNullError);
}

TEST(Lifecycle, DisableBeforeDestroyForTheWholeTree) {
  Journal j;
  HeadlessWorld world;
  GameObject& parent = world.Create("P");
  AddRecorder(parent, j);
  AddRecorder(world.Create("C", &parent), j);
  world.Step(0.001f);
  j.clear();
  Object::Destroy(parent);
  world.Step(0.001f);
  // OnDisable reaches the whole tree before the first OnDestroy, and within each phase the parent
  // comes before its child.
  EXPECT_EQ(j, (Journal{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable",
                        "P.OnDestroy", "C.OnDestroy"}))
      << "the frame goes on; the destroy happens at its end";
}

}  // namespace
}  // namespace engine
