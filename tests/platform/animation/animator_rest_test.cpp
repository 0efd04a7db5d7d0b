// Resting animators: an animator that rests must do, frame by frame, exactly what one that
// advances in full does. Each case drives two twins the same way: one free to rest, one held
// awake by a script told of its root motion (an animator with one never rests), and compares
// everything either shows after every frame.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/animation/animation_service.h"
#include "platform/animation/animator_controller.h"
#include "platform/math/quaternion.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas_group.h"

namespace engine {
namespace {

using testing::HeadlessWorld;
using Mode = AnimatorConditionMode;

constexpr float kStep = 0.1f;

class KeepsAwake : public Script {
 public:
  ENGINE_COMPONENT(KeepsAwake)
  void OnAnimatorMove() override { ++moves; }
  int moves = 0;
};

// Params of every type; a clip whose keys end at 0.3 s; transitions on each parameter type, a
// blend, an any-state trigger and an exit time.
AssetRef<AnimatorController> Controller() {
  auto shown = AssetRef<AnimationClip>::Make("Shown", 0.5f);
  shown->SetAlpha(0, 1).SetAlpha(0.3f, 0.5f);
  auto hidden = AssetRef<AnimationClip>::Make("Hidden", 0.5f);
  hidden->SetAlpha(0.5f, 0);
  auto c = AssetRef<AnimatorController>::Make("Twin");
  c->AddParameter("Open", AnimatorParameterType::Bool, 1);
  c->AddParameter("Speed", AnimatorParameterType::Float);
  c->AddParameter("Pose", AnimatorParameterType::Int);
  c->AddParameter("Go", AnimatorParameterType::Trigger);
  c->AddState("Shown", shown);
  c->AddState("Hidden", hidden);
  c->AddState("Wave", 1.0f);
  c->AddState("Late", 1.0f, true);
  c->AddAnyStateTransition("Wave").When(Mode::If, "Go");
  c->AddTransition("Shown", "Hidden", 0.2f).When(Mode::IfNot, "Open");
  c->AddTransition("Hidden", "Shown").When(Mode::If, "Open");
  c->AddTransition("Shown", "Late").When(Mode::Greater, "Speed", 1);
  c->AddTransition("Shown", "Wave").When(Mode::Equals, "Pose", 3);
  c->AddTransition("Wave", "Shown").ExitAt(1.5f);
  return c;
}

std::string Bits(float f) { return std::to_string(std::bit_cast<std::uint32_t>(f)); }

// All an animator and its object show, as one text.
std::string Shown(Animator& a) {
  const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  const Vector3 d = a.deltaPosition();
  std::string s = a.currentStateName() + " t=" + Bits(a.currentStateTime()) +
                  " n=" + Bits(info.normalizedTime) + " blend=" + std::to_string(a.IsInTransition()) +
                  " last=" + a.lastTransition().stateName + "@" + std::to_string(a.lastTransition().frame) +
                  " d=" + Bits(d.x) + "," + Bits(d.y) + "," + Bits(d.z);
  for (const AnimatorParameter& p : a.parameters())
    s += " " + p.name + "=" + Bits(p.floatValue) + "/" + std::to_string(p.intValue) + "/" +
         std::to_string(p.boolValue);
  if (auto group = a.gameObject().GetComponent<CanvasGroup>()) s += " alpha=" + Bits(group->alpha());
  return s;
}

struct Act {
  int frame;  // frames after both twins came to rest
  std::function<void(Animator&)> act;
};
struct Case {
  const char* name;
  std::vector<Act> acts;
  int frames = 30;  // how long to compare
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AnimatorRestTest : public ::testing::TestWithParam<Case> {
 protected:
  AnimatorRestTest() {
    ResetAnimationForTests();
    InstallAnimation(world.engine());
  }

  Animator& Twin(const std::string& name, bool awake) {
    GameObject& o = world.Create(name);
    o.AddComponent<CanvasGroup>();
    o.transform().set_localRotation(Quaternion::Euler({0, 180, 0}));
    if (awake) o.AddComponent<KeepsAwake>();
    auto& a = o.AddComponent<Animator>();
    a.SetController(Controller());
    a.SetRootVelocity("Late", {0, 0, 1});
    return a;
  }

  HeadlessWorld world;
};

TEST_P(AnimatorRestTest, ARestingAnimatorShowsWhatOneAdvancedInFullShows) {
  Animator& resting = Twin("Resting", false);
  Animator& awake = Twin("Awake", true);
  world.StepFrames(6, kStep);  // the keys at 0.3 s have acted: nothing is ahead
  ASSERT_TRUE(resting.resting());
  ASSERT_FALSE(awake.resting());
  bool restedAgain = false;
  for (int frame = 0; frame < GetParam().frames; ++frame) {
    for (const Act& act : GetParam().acts)
      if (act.frame == frame) {
        act.act(resting);
        act.act(awake);
      }
    world.Step(kStep);
    const std::string r = Shown(resting);
    const std::string w = Shown(awake);
    ASSERT_EQ(r, w) << "frame " << frame;
    restedAgain = restedAgain || (frame > 2 && resting.resting());
  }
  EXPECT_TRUE(restedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, AnimatorRestTest,
    ::testing::Values(
        Case{"NothingHappens", {}},
        Case{"SetBoolBlends",
             {{2, [](Animator& a) { a.SetBool("Open", false); }},
              {12, [](Animator& a) { a.SetBool(Animator::StringToHash("Open"), true); }}}},
        Case{"SetFloat", {{3, [](Animator& a) { a.SetFloat("Speed", 2); }}}},
        Case{"SetFloatById", {{3, [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 2); }}}},
        Case{"DampedSetFloat",
             {{1, [](Animator& a) { a.SetFloat("Speed", 3, 0.2f, kStep); }},
              {2, [](Animator& a) { a.SetFloat("Speed", 3, 0.2f, kStep); }}}},
        Case{"SetInteger", {{3, [](Animator& a) { a.SetInteger("Pose", 3); }}}},
        Case{"SetIntegerById", {{3, [](Animator& a) { a.SetInteger(Animator::StringToHash("Pose"), 3); }}}},
        Case{"SetTrigger", {{3, [](Animator& a) { a.SetTrigger("Go"); }}}},
        Case{"SetTriggerById", {{3, [](Animator& a) { a.SetTrigger(Animator::StringToHash("Go")); }}}},
        Case{"ResetTrigger",
             {{3,
               [](Animator& a) {
                 a.SetTrigger("Go");
                 a.ResetTrigger("Go");
               }},
              {5, [](Animator& a) { a.ResetTrigger(Animator::StringToHash("Go")); }}}},
        Case{"ExitTimeAfterATrigger", {{0, [](Animator& a) { a.SetTrigger("Go"); }}}, 40},
        Case{"Play", {{2, [](Animator& a) { a.Play("Wave"); }}}, 40},
        Case{"PlayById", {{2, [](Animator& a) { a.Play(Animator::StringToHash("Hidden"), 0, 0.5f); }}}},
        Case{"PlayTheCurrentStateKeepsItRunning", {{2, [](Animator& a) { a.Play("Shown"); }}}},
        Case{"PlayTheCurrentStateFromTheStart", {{2, [](Animator& a) { a.Play("Shown", 0, 0.0f); }}}},
        Case{"CrossFade", {{2, [](Animator& a) { a.CrossFade("Late", 0.1f); }}}},
        Case{"CrossFadeById",
             {{2, [](Animator& a) { a.CrossFade(Animator::StringToHash("Wave"), 0.1f, 0, 1.2f); }}}},
        Case{"DisabledAndEnabled",
             {{2, [](Animator& a) { a.set_enabled(false); }}, {6, [](Animator& a) { a.set_enabled(true); }}}},
        Case{"SpeedRunsTheClipBackOverItsKeysAndOnAgain",
             {{2, [](Animator& a) { a.speed = -1; }}, {8, [](Animator& a) { a.speed = 2; }}}},
        Case{"RootMotionFollowsATurnWhileResting",
             {{1, [](Animator& a) { a.Play("Late"); }},
              {6, [](Animator& a) { a.transform().set_localRotation(Quaternion::Euler({0, 90, 0})); }},
              {9, [](Animator& a) { a.SetRootVelocity("Late", {1, 0, 0}); }}}},
        Case{"RootMotionFollowsTheSpeedWhileResting",
             {{1, [](Animator& a) { a.Play("Late"); }},
              {6, [](Animator& a) { a.speed = 0.5f; }},
              {9, [](Animator& a) { a.speed = 0; }},
              {12, [](Animator& a) { a.speed = 1; }}}},
        Case{"RootMotionFollowsAMoveAndAScaleWhileResting",
             {{1, [](Animator& a) { a.Play("Late"); }},
              {6, [](Animator& a) { a.transform().set_localPosition({0, 0, 5}); }},
              {8,
               [](Animator& a) {
                 a.transform().set_localRotation(Quaternion::Euler({0, 45, 0}));
                 a.transform().set_localRotation(Quaternion::Euler({0, 180, 0}));
               }},
              {10, [](Animator& a) { a.transform().set_localScale({2, 2, 2}); }}}},
        Case{"RootMotionFollowsItsScaleParameterWhileResting",
             {{1,
               [](Animator& a) {
                 a.Play("Late");
                 a.SetRootVelocityScale("Late", "Speed");
               }},
              {6, [](Animator& a) { a.SetFloat("Speed", 0.5f); }},
              {9, [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), -1); }}}},
        Case{"AStateAndAParameterAdded",
             {{2, [](Animator& a) { a.AddParameter("Extra", AnimatorParameterType::Bool, 1); }},
              {4, [](Animator& a) { a.AddState("Other", 0.5f, false, 1); }}}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A key added to a clip while the animator that plays it rests acts when its time comes.
TEST(AnimatorRest, AKeyAddedToTheClipOfARestingStateActsWhenItsTimeComes) {
  ResetAnimationForTests();
  HeadlessWorld world;
  InstallAnimation(world.engine());
  auto clip = AssetRef<AnimationClip>::Make("Fade", 2.0f);
  clip->SetAlpha(0, 1);
  GameObject& o = world.Create("Fader");
  auto& group = o.AddComponent<CanvasGroup>();
  auto& a = o.AddComponent<Animator>();
  a.AddState("Fade", clip);
  world.StepFrames(3, kStep);
  ASSERT_TRUE(a.resting());
  clip->SetAlpha(0.55f, 0.25f);  // ahead of the state's time
  world.StepFrames(2, kStep);
  EXPECT_EQ(group.alpha(), 1.0f);
  world.Step(kStep);  // 0.6 s
  EXPECT_EQ(group.alpha(), 0.25f);
}

// Components added to a resting animator's object are seen: a script told of the move hears it.
TEST(AnimatorRest, AScriptAddedToARestingAnimatorsObjectIsToldOfTheMove) {
  ResetAnimationForTests();
  HeadlessWorld world;
  InstallAnimation(world.engine());
  GameObject& o = world.Create("Pet");
  auto& a = o.AddComponent<Animator>();
  a.AddState("Idle", 1.0f, true);
  world.StepFrames(3, kStep);
  ASSERT_TRUE(a.resting());
  auto& heard = o.AddComponent<KeepsAwake>();
  world.StepFrames(2, kStep);
  EXPECT_EQ(heard.moves, 2);
  EXPECT_FALSE(a.resting());
  // Asked while resting, the time is the time played: 3 + 2 frames.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// An animator that holds only parameters does nothing while it rests, and still hears of a
// script added to its object and of a state added to it.
TEST(AnimatorRest, AnAnimatorOfParametersOnlyWakesForAScriptAndForAState) {
  ResetAnimationForTests();
  HeadlessWorld world;
  InstallAnimation(world.engine());
  GameObject& o = world.Create("Switch");
  auto& a = o.AddComponent<Animator>();
  a.AddParameter("On", AnimatorParameterType::Bool);
  world.StepFrames(2, kStep);
  ASSERT_TRUE(a.resting());
  auto& heard = o.AddComponent<KeepsAwake>();
  world.StepFrames(2, kStep);
  EXPECT_EQ(heard.moves, 2);
  Object::DestroyImmediate(Ref<Object>(heard));
  world.StepFrames(2, kStep);
  ASSERT_TRUE(a.resting());
  a.AddState("Lit", 1.0f, true);
  world.StepFrames(3, kStep);
  EXPECT_FLOAT_EQ(a.currentStateTime(), 0.3f);
}

// A controller without states leaves the animator with nothing to play: it rests at once.
TEST(AnimatorRest, AControllerWithoutStatesRests) {
  ResetAnimationForTests();
  HeadlessWorld world;
  InstallAnimation(world.engine());
  auto empty = AssetRef<AnimatorController>::Make("Empty");
  empty->AddParameter("On", AnimatorParameterType::Bool);
  auto& a = world.Create("Switch").AddComponent<Animator>();
  a.SetController(empty);
  world.StepFrames(2, kStep);
  EXPECT_TRUE(a.resting());
  EXPECT_EQ(a.layerCount(), 0);
}

// A resting animator keeps the root motion it made while nothing it is made from changes; each
// change below is seen in the next frame's move, which is worked out here from what it is made of.
TEST(AnimatorRest, ARestingAnimatorsRootMotionIsTheMoveOfItsFrame) {
  ResetAnimationForTests();
  HeadlessWorld world;
  InstallAnimation(world.engine());
  GameObject& parent = world.Create("Parent");
  GameObject& o = world.Create("Walker", &parent);
  auto& a = o.AddComponent<Animator>();
  a.AddParameter("Forward", AnimatorParameterType::Float, 1);
  a.AddState("Walk", 1.0f, true);
  a.SetRootVelocity("Walk", {0, 0, 2});
  a.SetRootVelocityScale("Walk", "Forward");
  Vector3 velocity{0, 0, 2};
  struct Row {
    const char* change;
    std::function<void(Vector3& velocity)> apply;
  };
  const Row rows[] = {
      {"nothing", [](Vector3&) {}},
      {"own turn",
       [&o](Vector3&) {
         o.transform().set_localRotation(Quaternion::Euler({0, 90, 0}));
       }},
      {"parent's turn",
       [&parent](Vector3&) {
         parent.transform().set_localRotation(Quaternion::Euler({0, 0, 30}));
       }},
      {"move without a turn",
       [&o](Vector3&) {
         o.transform().set_position({4, 0, 0});
       }},
      {"slower", [&a](Vector3&) { a.speed = 0.5f; }},
      {"stopped", [&a](Vector3&) { a.speed = 0; }},
      {"backwards", [&a](Vector3&) { a.speed = -1; }},
      {"scale parameter", [&a](Vector3&) { a.speed = 1, a.SetFloat("Forward", -0.5f); }},
      {"velocity",
       [&a](Vector3& v) {
         v = {1, 0, 0};
         a.SetRootVelocity("Walk", v);
       }},
  };
  world.StepFrames(2, kStep);
  for (const Row& row : rows) {
    row.apply(velocity);
    for (int frame = 0; frame < 3; ++frame) {
      world.Step(kStep);
      const float step = static_cast<float>(static_cast<double>(kStep) * static_cast<double>(a.speed));
      const Vector3 want = o.transform().rotation() * (velocity * a.GetFloat("Forward") * step);
      const Vector3 got = a.deltaPosition();
      EXPECT_EQ(Bits(got.x) + "," + Bits(got.y) + "," + Bits(got.z),
                Bits(want.x) + "," + Bits(want.y) + "," + Bits(want.z))
          << row.change << ", frame " << frame;
    }
    EXPECT_TRUE(a.resting()) << row.change;
  }
}

}  // namespace
}  // namespace engine
