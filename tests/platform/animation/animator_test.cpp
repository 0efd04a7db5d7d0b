// The Animator: parameters, states, normalized time and the per-frame advance.
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/animation_service.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

// Frame length in seconds. The expected times below are worked out from it, such as 19 frames
// making 1.9 s, so changing it breaks them.
constexpr float kStep = 0.1f;

// Gives each test its own world and log, so warning counts and objects don't carry over from one
// test to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  // The world is a member, so it is already built when this body runs. Animation is reset and then
  // installed in its engine before a test makes its first animator.
  AnimatorTest() {
    ResetAnimationForTests();
    InstallAnimation(world.engine());
  }

  // A pet whose state names start with its object name, as the game's scenes build them.
  Animator& MakePet(const std::string& name = "Corgi") {
    auto& a = world.Create(name).AddComponent<Animator>();
    // The first state added to a layer becomes its current one, so a new pet starts in Idle. The
    // three lengths differ so that normalized time tells the states apart: one 0.1 s frame is 0.1
    // of Idle, 0.2 of Move and 0.05 of Done.
    a.AddState(name + "Idle", 1.0f, true);
    a.AddState(name + "Move", 0.5f, true);
    a.AddState(name + "Done", 2.0f, false);
    // The read-back test relies on this list: Speed comes first and there are four parameters in
    // all. No transition uses them, so setting one never changes the pet's state.
    a.AddParameter("Speed", AnimatorParameterType::Float);
    a.AddParameter("Pose", AnimatorParameterType::Int, 76);
    a.AddParameter("Open", AnimatorParameterType::Bool);
    a.AddParameter("Go", AnimatorParameterType::Trigger);
    return a;
  }

  // Counts over the whole test so far, as the log isn't cleared between checks. A later check must
  // therefore include the warnings that earlier steps caused.
  std::size_t Warnings(std::string_view part) { return world.log().Count(LogLevel::Warning, part); }

  HeadlessWorld world;
};

TEST_F(AnimatorTest, FirstStateOfALayerIsCurrentAtTimeZero) {
  Animator& a = MakePet();
  EXPECT_EQ(a.currentStateName(0), "CorgiIdle");
  const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("CorgiIdle"));
  EXPECT_FALSE(info.IsName("CorgiMove"));
  EXPECT_EQ(info.normalizedTime, 0.0f);
  EXPECT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("CorgiIdle"));

  // Takes effect without a frame: no step has run when the new current state is read.
  a.SetDefaultState("CorgiDone");
  EXPECT_EQ(a.currentStateName(0), "CorgiDone");
  EXPECT_FALSE(AnimatorStateInfo{}.IsName(""));  // the zero info names no state
}

TEST_F(AnimatorTest, CrossFadeToARunTimeBuiltNameSwitchesAtOnceAndRecordsTheDuration) {
  Animator& a = MakePet();
  // Puts Idle at 0.3 s first, so the zero read after the fade shows that the new state starts
  // afresh instead of taking over the old state's time.
  world.StepFrames(3, kStep);
  const std::string prefix = a.gameObject().name;
  a.CrossFade(prefix + "Move", 0.25f);

  // No frame has run since the call. The 0.25 s doesn't delay the switch; it is only kept in the
  // last transition's record.
  EXPECT_EQ(a.currentStateName(0), "CorgiMove");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("CorgiMove"));
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(a.lastTransition(0).stateName, "CorgiMove");
  EXPECT_FLOAT_EQ(a.lastTransition(0).duration, 0.25f);
  EXPECT_TRUE(a.lastTransition(0).crossFade);

  world.Step(kStep);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);  // 0.1 s of 0.5 s
}

// normalizedTime = seconds in state / clip length, past 1 for looping and non-looping states.
TEST_F(AnimatorTest, NormalizedTimeKeepsGrowingPastOne) {
  struct Row {
    const char* state;
    int frames;  // of 0.1 s
    float expected;
  };
  const Row rows[] = {
      {"CorgiIdle", 19, 1.9f},                           // not yet played twice
      {"CorgiIdle", 20, 2.0f},                           // played twice: the idle switch's threshold
      {"CorgiMove", 36, 7.2f},                           // past the walk's 7.0 "finished" threshold
      {"CorgiDone", 5, 0.25f}, {"CorgiDone", 70, 3.5f},  // non-looping grows too
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.state) + " x" + std::to_string(row.frames));
    // Every row makes a new pet in the same world. Those of earlier rows go on running, but only
    // the new one is read, so its time starts at zero.
    Animator& a = MakePet();
    a.Play(row.state);
    world.StepFrames(row.frames, kStep);
    // Seconds over length: 36 frames are 3.6 s, and 3.6 / 0.5 = 7.2 for Move; 70 frames are 7 s,
    // and 7 / 2 = 3.5 for Done. The tolerance covers the rounding of many added steps.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, row.expected, 1e-4f);
  }

  Animator& a = MakePet("Pug");
  world.StepFrames(19, kStep);
  EXPECT_LT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
  // The 20th frame has to reach 2.0 with no tolerance. If the added steps rounded to just below
  // it, code waiting for two full plays would switch a frame late.
  world.Step(kStep);
  EXPECT_GE(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
}

TEST_F(AnimatorTest, RepeatedCrossFadeKeepsTheCurrentStateRunningAndAnExplicitTimeRestartsIt) {
  Animator& a = MakePet();
  a.CrossFade("CorgiMove", 0.1f);
  for (int i = 0; i < 10; ++i) {  // a walk step cross-fades every frame
    // Fading to the state that is already current must not restart it. Ten frames then give 1.0 s
    // / 0.5 s = 2.0; a restart on each call would leave 0.2.
    a.CrossFade("CorgiMove", 0.25f);
    world.Step(kStep);
  }
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
  // The repeated call still replaces the record: 0.25 here, not the 0.1 of the first fade.
  EXPECT_FLOAT_EQ(a.lastTransition(0).duration, 0.25f);

  a.Play("CorgiMove");  // no time given: keeps running
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
  // An explicit time of zero is not the same as leaving the time out: it restarts the state even
  // though that state is current.
  a.Play("CorgiMove", 0, 0.0f);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(a.lastTransition(0).crossFade);
  // The last argument is a normalized time, not seconds: 0.5 starts halfway through the clip.
  a.Play("CorgiIdle", Animator::kAnyLayer, 0.5f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a.CrossFade("CorgiMove", 0.1f, 0, 0.25f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, ParametersReadBackByNameAndById) {
  Animator& a = MakePet();
  EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(a.GetInt("Pose"), 76);  // scene default
  EXPECT_FALSE(a.GetBool("Open"));

  a.SetFloat("Speed", 2.4f);
  a.SetInt("Pose", 0);
  a.SetBool("Open", true);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.4f);
  EXPECT_EQ(a.GetInt("Pose"), 0);
  EXPECT_TRUE(a.GetBool("Open"));

  // An id is the hash of the name, so a value written through either one is read back through the
  // other.
  const int speed = Animator::StringToHash("Speed");
  a.SetFloat(speed, 5.0f);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 5.0f);
  EXPECT_FLOAT_EQ(a.GetFloat(speed), 5.0f);
  a.SetBool(Animator::StringToHash("Open"), false);
  EXPECT_FALSE(a.GetBool("Open"));
  a.SetInteger(Animator::StringToHash("Pose"), 3);
  EXPECT_EQ(a.GetInteger("Pose"), 3);

  ASSERT_EQ(a.parameters().size(), 4u);
  EXPECT_EQ(a.parameters()[0].name, "Speed");
  // A wrong name or type would only warn and leave the value alone, so an empty warning log shows
  // that each access above found its parameter.
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, StringToHashIsCrc32) {
  // 0xCBF43926 is the standard CRC-32 check value for these nine digits. Its top bit is set, so
  // the int hash is negative and is cast to unsigned before comparing.
  EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
  EXPECT_EQ(Animator::StringToHash(""), 0);
  EXPECT_NE(Animator::StringToHash("CorgiIdle"), Animator::StringToHash("CorgiMove"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilReset) {
  Animator& a = MakePet();
  EXPECT_FALSE(a.IsTriggerSet("Go"));
  a.SetTrigger("Go");
  world.StepFrames(5, kStep);
  EXPECT_TRUE(a.IsTriggerSet("Go"));  // nothing consumes it
  // Sets aren't counted: after two of them, the single reset below clears the trigger.
  a.SetTrigger("Go");                 // setting it again every frame is harmless
  a.ResetTrigger("Go");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
  a.SetTrigger(Animator::StringToHash("Go"));
  EXPECT_TRUE(a.IsTriggerSet(Animator::StringToHash("Go")));
  a.ResetTrigger(Animator::StringToHash("Go"));
  EXPECT_FALSE(a.IsTriggerSet("Go"));
}

// Misses are reported once per missing thing, not per call, so a script that asks every frame
// doesn't flood the log.
TEST_F(AnimatorTest, WhatTheAnimatorLacksWarnsOncePerNameAndChangesNothing) {
  Animator& a = MakePet();
  a.CrossFade("CorgiMove", 0.25f);
  world.Step(kStep);
  // No frame runs between here and the check at the end, so the time must come back exactly equal
  // if the failed calls changed nothing.
  const float before = a.GetCurrentAnimatorStateInfo(0).normalizedTime;

  for (int i = 0; i < 3; ++i) {
    a.SetBool("HintPointerBool", true);
    // Still false after the set above: writing to an unknown name doesn't create the parameter.
    EXPECT_FALSE(a.GetBool("HintPointerBool"));
    a.SetTrigger("HintPointerBool");
    a.CrossFade("CorgiSwim", 0.25f);
    a.Play("CorgiSwim");
    a.SetFloat("Open", 1.0f);  // a bool, not a float
    // The state exists but layer 4 doesn't, so the warning is about the layer.
    a.CrossFade("CorgiIdle", 0.1f, 4);
  }
  // Three different methods miss this name in each of three rounds, nine misses in all, and share
  // one warning.
  EXPECT_EQ(Warnings("parameter 'HintPointerBool' does not exist"), 1u);
  EXPECT_EQ(Warnings("state 'CorgiSwim' does not exist"), 1u);
  EXPECT_EQ(Warnings("parameter 'Open' is a Bool, not a Float"), 1u);
  EXPECT_EQ(Warnings("layer 4 does not exist"), 1u);
  EXPECT_EQ(Warnings("Animator on 'Corgi'"), 4u);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

  EXPECT_EQ(a.currentStateName(0), "CorgiMove");
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_FALSE(a.GetBool("Open"));
  EXPECT_FALSE(a.HasParameter("HintPointerBool"));
  // Asking about a layer the animator lacks gives an info of length 0 instead of failing.
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(7).length, 0.0f);

  Animator& other = MakePet("Pug");  // the same name on another animator warns again
  other.SetBool("HintPointerBool", true);
  // Two in all: one from Corgi above and one from Pug, as each animator remembers its own misses.
  EXPECT_EQ(Warnings("parameter 'HintPointerBool' does not exist"), 2u);
}

TEST_F(AnimatorTest, SpeedScalesTheAdvanceAndOnlyARunningAnimatorAdvances) {
  struct Row {
    const char* label;
    float speed;
    bool enabled;
    bool active;
    float timeScale;
    float expectedSeconds;  // in state after 10 frames of 0.1 s
  };
  const Row rows[] = {
      {"normal", 1.0f, true, true, 1.0f, 1.0f},      {"double speed", 2.0f, true, true, 1.0f, 2.0f},
      {"half speed", 0.5f, true, true, 1.0f, 0.5f},  {"stopped", 0.0f, true, true, 1.0f, 0.0f},
      {"disabled", 1.0f, false, true, 1.0f, 0.0f},   {"inactive", 1.0f, true, false, 1.0f, 0.0f},
      {"paused game", 1.0f, true, true, 0.0f, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    auto& a = world.Create("Dog").AddComponent<Animator>();
    // Checked in seconds through currentStateTime, so the 4 s length doesn't enter into the
    // expected values.
    a.AddState("DogIdle", 4.0f, true);
    a.speed = row.speed;
    a.set_enabled(row.enabled);
    a.gameObject().SetActive(row.active);
    // The time scale is static, shared by all worlds. It is put back at the end of the row, and
    // the check in between is an EXPECT, which doesn't leave the test early and skip that.
    Time::set_timeScale(row.timeScale);
    world.StepFrames(10, kStep);
    EXPECT_NEAR(a.currentStateTime(0), row.expectedSeconds, 1e-5f);
    Time::set_timeScale(1.0f);
  }
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndResumes) {
  Animator& a = MakePet();
  a.Play("CorgiMove");
  a.SetBool("Open", true);
  world.StepFrames(2, kStep);
  a.set_enabled(false);
  world.StepFrames(5, kStep);
  EXPECT_NEAR(a.currentStateTime(0), 0.2f, 1e-5f);
  // The object is switched off before the animator is enabled again: being enabled isn't enough
  // while its object is inactive.
  a.gameObject().SetActive(false);
  a.set_enabled(true);
  world.StepFrames(5, kStep);
  EXPECT_NEAR(a.currentStateTime(0), 0.2f, 1e-5f);
  a.gameObject().SetActive(true);
  world.Step(kStep);
  // 0.2 s plus one frame. The ten frames spent disabled or inactive aren't caught up, which would
  // give 1.3 s.
  EXPECT_NEAR(a.currentStateTime(0), 0.3f, 1e-5f);
  EXPECT_EQ(a.currentStateName(0), "CorgiMove");
  EXPECT_TRUE(a.GetBool("Open"));
}

TEST_F(AnimatorTest, DampedSetFloatApproachesTheTargetWithoutPassingIt) {
  Animator& a = MakePet();
  // The arguments after the target are the damping time and the time passed. Each call moves the
  // value by itself, so this test steps no frames.
  a.SetFloat("Speed", 1.0f, 0.1f, kStep / 2);
  float previous = a.GetFloat("Speed");
  EXPECT_GT(previous, 0.0f);
  EXPECT_LT(previous, 0.5f);
  for (int i = 0; i < 30; ++i) {
    a.SetFloat("Speed", 1.0f, 0.1f, kStep / 2);
    const float now = a.GetFloat("Speed");
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  // The 31 calls add up to 1.55 s, over fifteen times the 0.1 s damping time, so the value has all
  // but arrived.
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
  a.SetFloat("Speed", 0.0f, 0.0f, kStep);  // no damping time: at once
  EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorTest, StatesOnOtherLayersAreFoundByNameAndAdvanceTogether) {
  Animator& a = MakePet();
  // The last argument is the layer. Naming layer 1 makes the animator two-layered, and Blink, as
  // its first state, is current there.
  a.AddState("Blink", 0.2f, true, 1);
  a.AddState("Stare", 1.0f, false, 1);
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.currentStateName(1), "Blink");

  a.CrossFade("Stare", 0.1f);  // any layer: the one that holds it
  EXPECT_EQ(a.currentStateName(1), "Stare");
  EXPECT_EQ(a.currentStateName(0), "CorgiIdle");
  // A named layer is searched alone, with no fallback to the one that holds the state.
  a.Play("Stare", 0);  // not on layer 0
  EXPECT_EQ(Warnings("state 'Stare' does not exist on layer 0"), 1u);

  world.StepFrames(5, kStep);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  // Stare lasts 1 s, so five frames give 0.5. Had Blink still been playing, its 0.2 s length would
  // give 2.5.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, SceneSetUpMistakesAreWarnings) {
  auto& a = world.Create("Cat").AddComponent<Animator>();
  a.AddState("CatIdle", 0.0f, true);
  a.AddState("CatIdle", 2.0f, true);
  a.AddState("CatNap", 1.0f, false, -1);
  a.AddParameter("Speed", AnimatorParameterType::Float);
  a.AddParameter("Speed", AnimatorParameterType::Bool);
  // One each for the zero length, the repeated state, the negative layer and the repeated
  // parameter.
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 4u);
  // This also shows that the second CatIdle was dropped, as it would have given 2.
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);  // the zero length became 1 s
  EXPECT_FALSE(a.HasState("CatNap"));
  EXPECT_EQ(a.parameters().size(), 1u);
}

// Records each root-motion callback with the animator's delta position.
class RootMotionReader : public Script {
 public:
  ENGINE_COMPONENT(RootMotionReader)
  std::vector<Vector3> deltas;
  // Reads the delta inside the callback, when it holds this frame's displacement. The script needs
  // an Animator on its own object, since the result is used without a null check.
  void OnAnimatorMove() override { deltas.push_back(GetComponent<Animator>()->deltaPosition()); }
};

TEST_F(AnimatorTest, RootMotionReportsTheFramesDisplacementToOnAnimatorMove) {
  GameObject& dog = world.Create("Dog");
  dog.transform().set_rotation(Quaternion::Euler(0, 90, 0));  // forward is world +x
  auto& a = dog.AddComponent<Animator>();
  a.AddState("DogWalk", 1.0f, true);
  a.AddState("DogIdle", 1.0f, true);
  // The velocity is in the object's own space, in units per second. Turned by 90 degrees, 2
  // forward over 0.1 s becomes 0.2 along world x.
  a.SetRootVelocity("DogWalk", Vector3(0, 0, 2));
  a.applyRootMotion = true;
  auto& reader = dog.AddComponent<RootMotionReader>();

  world.StepFrames(2, kStep);
  ASSERT_EQ(reader.deltas.size(), 2u);
  EXPECT_NEAR(reader.deltas[1].x, 0.2f, 1e-5f);
  EXPECT_NEAR(reader.deltas[1].z, 0.0f, 1e-5f);
  EXPECT_NEAR(dog.transform().position().x, 0.0f, 1e-6f);  // the animator never moves it

  // DogIdle has no root velocity. The callback still comes, with a zero move, and makes the third
  // entry.
  a.Play("DogIdle");
  world.Step(kStep);
  EXPECT_NEAR(reader.deltas.back().magnitude(), 0.0f, 1e-6f);
  reader.set_enabled(false);
  world.Step(kStep);
  // Still three: a disabled script isn't called.
  EXPECT_EQ(reader.deltas.size(), 3u);
}

// The turned root motion is kept from frame to frame: it still follows every turn of the object,
// every change of speed and of the frame's length, exactly.
TEST_F(AnimatorTest, RootMotionFollowsTheObjectsTurnTheSpeedAndTheStep) {
  GameObject& dog = world.Create("Dog");
  auto& a = dog.AddComponent<Animator>();
  a.AddState("DogWalk", 1.0f, true);
  a.SetRootVelocity("DogWalk", Vector3(0, 0, 2));
  auto& reader = dog.AddComponent<RootMotionReader>();
  // Steps one frame and compares the reported move with one worked out afresh, so a kept value
  // that wasn't renewed after a change shows up at once.
  const auto expect = [&](float step, const char* after) {
    SCOPED_TRACE(after);
    world.Step(step);
    // Step and speed are multiplied in double and narrowed to float once. Rounding at another
    // point could change the last bit, and the comparison below gives no tolerance of its own.
    const Vector3 move =
        Vector3(0, 0, 2) * static_cast<float>(static_cast<double>(step) * static_cast<double>(a.speed));
    const Vector3 expected = dog.transform().rotation() * move;
    EXPECT_EQ(reader.deltas.back(), expected);
  };
  expect(kStep, "first frame");
  // Nothing changed since the last frame, so a kept value must be as good as a new one.
  expect(kStep, "same frame again");
  dog.transform().set_rotation(Quaternion::Euler(0, 90, 0));
  expect(kStep, "turned");
  dog.transform().Rotate(Vector3(0, 45, 0));
  expect(kStep, "turned again");
  a.speed = 2.5f;
  expect(kStep, "faster");
  // The speed is still 2.5 here, so the move is 2 * 0.05 * 2.5 = 0.25 long.
  expect(0.05f, "a longer frame");
  a.speed = -1.0f;
  expect(kStep, "backwards");
}

TEST_F(AnimatorTest, OnAnimatorMoveReachesScriptsAddedAndStopsAtScriptsRemovedLater) {
  GameObject& dog = world.Create("Dog");
  auto& a = dog.AddComponent<Animator>();
  a.AddState("DogWalk", 1.0f, true);
  world.StepFrames(2, kStep);  // the animator has run without a script on its object

  auto& first = dog.AddComponent<RootMotionReader>();
  world.StepFrames(2, kStep);
  // Two, not four: the frames before the script was added aren't reported to it afterwards.
  EXPECT_EQ(first.deltas.size(), 2u);
  auto& second = dog.AddComponent<RootMotionReader>();
  world.Step(kStep);
  EXPECT_EQ(first.deltas.size(), 3u);
  EXPECT_EQ(second.deltas.size(), 1u);

  // Gone at once, not at the end of the frame, so the reference must not be used from here on;
  // only the second script is read.
  Object::DestroyImmediate(&first);
  world.Step(kStep);
  EXPECT_EQ(second.deltas.size(), 2u);
  Object::DestroyImmediate(&second);
  world.Step(kStep);  // no script left: nothing to call, nothing fails
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// A walk blended by a speed parameter: the root motion follows the parameter's value.
TEST_F(AnimatorTest, RootVelocityScaledByAFloatParameter) {
  GameObject& dog = world.Create("Dog");
  auto& a = dog.AddComponent<Animator>();
  a.AddState("DogWalk", 1.0f, true);
  a.AddParameter("Forward", AnimatorParameterType::Float);
  a.SetRootVelocity("DogWalk", Vector3(0, 0, 2));
  a.SetRootVelocityScale("DogWalk", "Forward");
  auto& reader = dog.AddComponent<RootMotionReader>();
  // Forward is still at its default of 0, which scales the first frame's move to nothing.
  world.Step(kStep);
  a.SetFloat("Forward", 0.5f);
  world.Step(kStep);
  ASSERT_EQ(reader.deltas.size(), 2u);
  EXPECT_EQ(reader.deltas[0], Vector3::zero);
  // Velocity 2, scale 0.5 and 0.1 s give 0.1.
  EXPECT_NEAR(reader.deltas[1].z, 2.0f * 0.5f * kStep, 1e-6f);
  // Naming a parameter that doesn't exist warns. The count covers the whole test, so it also shows
  // that the steps above logged no warning.
  a.SetRootVelocityScale("DogWalk", "Missing");
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine
