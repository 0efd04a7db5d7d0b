// Coroutines: where each wait resumes.
#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;
using Journal = std::vector<std::string>;

// One script journals its Update and the steps of its routines with the frame number, and the
// tests compare that with the frames stepped. A routine runs inside StartCoroutine as far as its
// first wait; later parts come after the frame's Update, and end-of-frame waits come last. A
// routine that throws is logged and ends alone, while deactivation or StopAllCoroutines ends all
// those of the script.
class Routines : public Script {
 public:
  Journal* j = nullptr;
  void Note(const std::string& s) { j->push_back(s + "@" + std::to_string(Time::frameCount())); }
  void Update() override { Note("Update"); }

  Coroutine Steps() {
    Note("begin");
    co_await NextFrame{};
    Note("next");
    co_await WaitForSeconds{0.05f};
    Note("seconds");
    co_await Child();
    Note("after child");
  }
  Coroutine Child() {
    Note("child");
    co_await NextFrame{};
    Note("child done");
  }
  Coroutine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Note("end of frame");
  }
  Coroutine Fails() {
    // Waiting first puts the throw in a resume by the frame loop and not in the StartCoroutine
    // call.
    co_await NextFrame{};
    throw FormatError("bad text");
  }
  Coroutine Forever() {
    for (;;) {
      Note("tick");
      // The wait hands control back each turn; without it StartCoroutine would not return.
      co_await NextFrame{};
    }
  }
};

TEST(Coroutine, RunsAtOnceToItsFirstWaitThenResumesAfterUpdate) {
  Journal j;
  HeadlessWorld world;
  auto& r = world.Create("R").AddComponent<Routines>();
  r.j = &j;
  world.Step();  // frame 1: Start and Update
  r.StartCoroutine(r.Steps());
  EXPECT_EQ(j, (Journal{"Update@1", "begin@1"}));
  j.clear();
  world.StepFrames(6);
  // The 0.05 seconds count from frame 2 and take three steps. The child starts in the same resume,
  // and its end in frame 6 lets the parent go on without losing another frame.
  EXPECT_EQ(j, (Journal{"Update@2", "next@2", "Update@3", "Update@4", "Update@5", "seconds@5", "child@5",
                        "Update@6", "child done@6", "after child@6", "Update@7"}));
}

TEST(Coroutine, EndOfFrameErrorsAndDeactivation) {
  Journal j;
  HeadlessWorld world;
  auto& r = world.Create("R").AddComponent<Routines>();
  r.j = &j;
  world.Step();
  j.clear();
  r.StartCoroutine(r.EndOfFrame());
  r.StartCoroutine(r.Fails());
  r.StartCoroutine(r.Forever());
  EXPECT_EQ(world.engine().runningCoroutines(), 3u);
  world.Step();  // frame 2
  EXPECT_EQ(j, (Journal{"tick@1", "Update@2", "tick@2", "end of frame@2"}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "FormatError: bad text"));
  r.gameObject().SetActive(false);
  r.gameObject().SetActive(true);
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"Update@3"})) << "deactivation ended the endless routine";
  EXPECT_EQ(world.engine().runningCoroutines(), 0u);
}

TEST(Coroutine, StopAllFromInsideItsOwnStepIsSafe) {
  Journal j;
  HeadlessWorld world;
  struct Stopper : Routines {
    Coroutine Run() {
      Note("run");
      co_await NextFrame{};
      // The routine stops itself while it is running, so its coroutine frame must last until the
      // next co_await; destroying one that is not suspended is undefined behaviour.
      StopAllCoroutines();
      Note("still finishes this step");
      co_await NextFrame{};
      Note("never");
    }
  };
  auto& s = world.Create("S").AddComponent<Stopper>();
  s.j = &j;
  s.StartCoroutine(s.Run());
  world.StepFrames(3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "never@3"), 0);
  EXPECT_EQ(world.engine().runningCoroutines(), 0u);
}

}  // namespace
}  // namespace engine
