// The animator controller: transitions on parameters, blends, exit times, the any-state
// transitions, and clips whose keys set what the player sees and can press.
#include "platform/animation/animator_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animation_service.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

using testing::HeadlessWorld;
using Mode = AnimatorConditionMode;

constexpr float kStep = 0.1f;
// Not a multiple of kStep: a blend passes 0.25 s clearly within its third further frame, at 0.3 s,
// so rounding cannot shift the frame in which it ends.
constexpr float kBlend = 0.25f;
const Vector2 kHome{0, 0};
const Vector2 kAway{0, -300};

class AnimatorControllerTest : public ::testing::Test {
 protected:
  AnimatorControllerTest() {
    // Shared animation state is cleared first, then animation is installed in this test's engine,
    // before any animator is created.
    ResetAnimationForTests();
    InstallAnimation(world.engine());
  }

  // A panel that slides away while "Open" is false: out of reach at once, faded and moved at
  // the clip's end; back in place at once, and pressable when the slide-in ends.
  static AssetRef<AnimatorController> PanelController() {
    auto shown = AssetRef<AnimationClip>::Make("Shown", 0.5f);
    shown->SetAnchoredPosition(0, kHome).SetAlpha(0, 1).SetInteractable(0.5f, true);
    auto hidden = AssetRef<AnimationClip>::Make("Hidden", 0.5f);
    hidden->SetInteractable(0, false).SetAlpha(0.5f, 0).SetAnchoredPosition(0.5f, kAway);
    auto c = AssetRef<AnimatorController>::Make("Panel");
    // The default of 1 makes "Open" true, so the panel rests in "Shown", the first state added,
    // until a test clears the flag.
    c->AddParameter("Open", AnimatorParameterType::Bool, 1);
    c->AddState("Shown", shown);
    c->AddState("Hidden", hidden);
    // The two transitions test the same flag in opposite ways, so in either state exactly one
    // value of "Open" makes the panel leave.
    c->AddTransition("Shown", "Hidden", kBlend).When(Mode::IfNot, "Open");
    c->AddTransition("Hidden", "Shown", kBlend).When(Mode::If, "Open");
    return c;
  }

  // The clips' keys write to the RectTransform and the CanvasGroup, so both must be on the same
  // object as the Animator. The Button is there to show the group's effect on a control.
  Animator& MakePanel() {
    GameObject& panel = world.Create("Panel");
    panel.AddComponent<RectTransform>();
    panel.AddComponent<CanvasGroup>();
    panel.AddComponent<Button>();
    auto& a = panel.AddComponent<Animator>();
    a.SetController(PanelController());
    return a;
  }

  // Dereferences the lookup directly, so it may be used only on an object that has a CanvasGroup,
  // as those from MakePanel do.
  static CanvasGroup& Group(Animator& a) { return *a.gameObject().GetComponent<CanvasGroup>(); }

  HeadlessWorld world;
};

TEST_F(AnimatorControllerTest, ABoolSlidesThePanelAwayAndBackThroughBlends) {
  Animator& a = MakePanel();
  EXPECT_EQ(a.currentStateName(), "Shown");
  EXPECT_TRUE(a.GetBool("Open"));  // the controller's default
  world.StepFrames(3, kStep);
  EXPECT_EQ(a.currentStateName(), "Shown");

  a.SetBool("Open", false);
  // "Hidden" is entered at time 0, so only its key at 0 is due, which turns interaction off. The
  // alpha and position keys at 0.5 s are still ahead.
  world.Step(kStep);  // the transition starts: the target's first keys act at once
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_EQ(a.currentStateName(), "Shown");  // the source stays current during the blend
  EXPECT_FALSE(Group(a).interactable);
  // No clip key touches the button itself; it is blocked through the CanvasGroup.
  EXPECT_FALSE(a.gameObject().GetComponent<Button>()->IsInteractable());
  EXPECT_FLOAT_EQ(Group(a).alpha(), 1.0f);

  // "Hidden" plays at 0.1, 0.2 and 0.3 s while blending. The third frame passes 0.25 s and makes
  // it current, and its time carries on from 0.3 instead of restarting.
  world.StepFrames(3, kStep);  // 0.3 s > the blend
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(a.currentStateName(), "Hidden");
  EXPECT_NEAR(a.currentStateTime(), 0.3f, 1e-5f);  // the time it played during the blend
  EXPECT_TRUE(a.lastTransition().crossFade);
  EXPECT_FLOAT_EQ(a.lastTransition().duration, kBlend);
  // 0.3 + 0.2 reaches 0.5 s, where the fade and move keys sit.
  world.StepFrames(2, kStep);
  EXPECT_FLOAT_EQ(Group(a).alpha(), 0.0f);
  EXPECT_EQ(a.gameObject().GetComponent<RectTransform>()->anchoredPosition(), kAway);

  a.SetBool("Open", true);
  // The keys of "Shown" at 0 restore position and alpha in the frame the transition starts, while
  // its interactable key waits for 0.5 s.
  world.Step(kStep);
  EXPECT_EQ(a.gameObject().GetComponent<RectTransform>()->anchoredPosition(), kHome);
  EXPECT_FALSE(Group(a).interactable);  // back in place, pressable once the slide ends
  world.StepFrames(5, kStep);
  EXPECT_EQ(a.currentStateName(), "Shown");
  EXPECT_TRUE(Group(a).interactable);
}

TEST_F(AnimatorControllerTest, ConditionsCompareEachParameterType) {
  auto c = AssetRef<AnimatorController>::Make("Modes");
  c->AddParameter("Flag", AnimatorParameterType::Bool);
  c->AddParameter("Count", AnimatorParameterType::Int);
  c->AddParameter("Speed", AnimatorParameterType::Float);
  // The first state added is the one each animator starts in, so "Rest" as a result means that no
  // transition fired.
  c->AddState("Rest", 1.0f, true);
  for (const char* s : {"Flagged", "Many", "Exact", "Other", "Fast", "Slow"}) c->AddState(s, 1.0f, true);
  // Without a blend duration a transition completes in the step that starts it, so one step per
  // row is enough.
  c->AddTransition("Rest", "Flagged").When(Mode::If, "Flag");
  c->AddTransition("Rest", "Many").When(Mode::Greater, "Count", 5);
  c->AddTransition("Rest", "Exact").When(Mode::Equals, "Count", 3);
  // Conditions on one transition must all hold. -2 is both non-zero and below zero; 5 is only
  // non-zero, so it stays in "Rest", which also shows that Greater is strict.
  c->AddTransition("Rest", "Other").When(Mode::NotEqual, "Count", 0).When(Mode::Less, "Count", 0);
  c->AddTransition("Rest", "Fast").When(Mode::Greater, "Speed", 2.4f);
  c->AddTransition("Rest", "Slow").When(Mode::Less, "Speed", -1.0f);

  struct Row {
    const char* label;
    bool flag;
    int count;
    float speed;
    const char* expected;
  };
  // In the last row the flag, 6 > 5 and 3.0 > 2.4 all hold at once, and the transition added first
  // is taken.
  const Row rows[] = {
      {"nothing holds", false, 0, 0.0f, "Rest"},      {"bool", true, 0, 0.0f, "Flagged"},
      {"int above", false, 6, 0.0f, "Many"},          {"int at the bound", false, 5, 0.0f, "Rest"},
      {"int equal", false, 3, 0.0f, "Exact"},         {"all conditions", false, -2, 0.0f, "Other"},
      {"float at the bound", false, 0, 2.4f, "Rest"}, {"float above", false, 0, 2.5f, "Fast"},
      {"float below", false, 0, -1.5f, "Slow"},       {"first in order wins", true, 6, 3.0f, "Flagged"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row gets a new animator on the shared controller. Parameter values belong to the
    // animator, so one row cannot affect the next.
    auto& a = world.Create(row.label).AddComponent<Animator>();
    a.SetController(c);
    a.SetBool("Flag", row.flag);
    a.SetInt("Count", row.count);
    a.SetFloat("Speed", row.speed);
    world.Step(kStep);
    EXPECT_EQ(a.currentStateName(), row.expected);
  }
}

TEST_F(AnimatorControllerTest, TriggersAreConsumedAndAnyStateDoesNotReenterTheCurrentState) {
  auto c = AssetRef<AnimatorController>::Make("Hops");
  c->AddParameter("Hop", AnimatorParameterType::Trigger);
  c->AddParameter("Again", AnimatorParameterType::Trigger);
  c->AddState("Idle", 1.0f, true);
  c->AddState("Hop", 0.5f);
  // Both transitions lead to "Hop", but only the second, marked ToSelf, may fire while "Hop" is
  // already the current state.
  c->AddAnyStateTransition("Hop").When(Mode::If, "Hop");
  c->AddAnyStateTransition("Hop").When(Mode::If, "Again").ToSelf();
  auto& a = world.Create("Rabbit").AddComponent<Animator>();
  a.SetController(c);

  a.SetTrigger("Hop");
  world.Step(kStep);
  EXPECT_EQ(a.currentStateName(), "Hop");
  EXPECT_FALSE(a.IsTriggerSet("Hop"));  // consumed by the transition
  // "Hop" was entered at time 0, so these two frames bring it to 0.2 s and the next to 0.3 s. A
  // restart would have shown 0 instead.
  world.StepFrames(2, kStep);
  a.SetTrigger("Hop");  // already in Hop: the plain any-state transition does not restart it
  world.Step(kStep);
  EXPECT_NEAR(a.currentStateTime(), 0.3f, 1e-5f);
  EXPECT_TRUE(a.IsTriggerSet("Hop"));  // not consumed: nothing fired
  a.SetTrigger("Again");               // the one that allows it restarts the state
  world.Step(kStep);
  // A state does not advance in the frame it is entered, so a restart reads exactly 0.
  EXPECT_NEAR(a.currentStateTime(), 0.0f, 1e-5f);
  EXPECT_FALSE(a.IsTriggerSet("Again"));
}

TEST_F(AnimatorControllerTest, ConditionsFindParametersAndConditionsAddedAfterTheControllerWasTaken) {
  auto c = AssetRef<AnimatorController>::Make("Door");
  c->AddState("Shut", 1.0f, true);
  c->AddState("Open", 1.0f, true);
  c->AddTransition("Shut", "Open").When(Mode::If, "Knock");
  // The reference is kept so that a condition can be added once the animator has the controller.
  // The animator must therefore see later edits to the controller's transitions.
  AnimatorStateTransition& close = c->AddTransition("Open", "Shut").When(Mode::If, "Close");
  auto& a = world.Create("Door").AddComponent<Animator>();
  // Declared on the animator, before it has a controller, and true from the start. "Close"
  // therefore holds throughout, and only a further condition can keep the door open.
  a.AddParameter("Close", AnimatorParameterType::Bool, 1);
  a.SetController(c);

  world.StepFrames(2, kStep);  // the animator has no "Knock": the door stays shut
  EXPECT_EQ(a.currentStateName(), "Shut");
  a.AddParameter("Knock", AnimatorParameterType::Trigger);
  a.SetTrigger("Knock");
  world.Step(kStep);
  EXPECT_EQ(a.currentStateName(), "Open");

  close.When(Mode::IfNot, "Stay");  // a condition on a parameter the animator lacks yet
  // A condition on an absent parameter fails even for IfNot; the parameter is not taken to be
  // false. Otherwise the door would shut here, as "Close" is true.
  world.StepFrames(2, kStep);
  EXPECT_EQ(a.currentStateName(), "Open");
  // Now "Stay" exists and is false, so IfNot holds together with "Close" and the next step shuts
  // the door.
  a.AddParameter("Stay", AnimatorParameterType::Bool, 0);
  world.Step(kStep);
  EXPECT_EQ(a.currentStateName(), "Shut");
}

TEST_F(AnimatorControllerTest, ExitTimeHoldsATransitionUntilTheStateHasPlayedThatFar) {
  auto c = AssetRef<AnimatorController>::Make("Once");
  c->AddParameter("Stay", AnimatorParameterType::Bool);
  c->AddState("Wave", 1.0f);
  c->AddState("Rest", 1.0f, true);
  // The exit time and the condition must both be met; neither is enough alone.
  c->AddTransition("Wave", "Rest").ExitAt(0.75f).When(Mode::IfNot, "Stay");
  auto& a = world.Create("Pet").AddComponent<Animator>();
  a.SetController(c);

  // Seven frames reach 0.7 of the 1 s clip, short of the 0.75 exit time, although "Stay" is
  // already false.
  world.StepFrames(7, kStep);
  EXPECT_EQ(a.currentStateName(), "Wave");
  world.Step(kStep);  // 0.8 of the clip: exit time reached
  EXPECT_EQ(a.currentStateName(), "Rest");

  a.Play("Wave", 0, 0.0f);
  a.SetBool("Stay", true);  // the condition holds it even past the exit time
  // 1.2 s is past both the exit time and the end of this non-looping clip, yet the state is kept.
  world.StepFrames(12, kStep);
  EXPECT_EQ(a.currentStateName(), "Wave");
}

TEST_F(AnimatorControllerTest, PlayJumpsEndsABlendAndActsOnTheEnteredClipsKeys) {
  Animator& a = MakePanel();
  a.SetBool("Open", false);
  world.Step(kStep);
  ASSERT_TRUE(a.IsInTransition());
  // Play takes effect within the call: the blend is dropped and the checks below need no step in
  // between.
  a.Play("Shown", 0, 0.0f);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(a.gameObject().GetComponent<RectTransform>()->anchoredPosition(), kHome);
  world.Step(kStep);  // "Open" is still false: the transition starts again
  EXPECT_TRUE(a.IsInTransition());

  // Called during the restarted blend. Entering at the end makes the keys at 0 and at 0.5 s due
  // together, so the panel is faded and moved at once.
  a.Play("Hidden", 0, 1.0f);  // at the end: every key up to it acts
  EXPECT_FLOAT_EQ(Group(a).alpha(), 0.0f);
  EXPECT_EQ(a.gameObject().GetComponent<RectTransform>()->anchoredPosition(), kAway);
}

TEST_F(AnimatorControllerTest, ClipKeysActOnChildrenEveryCycleAndAMissingTargetWarnsOnce) {
  auto blink = AssetRef<AnimationClip>::Make("Blink", 1.0f, true);
  // The last argument names the child a key acts on. No child is called "Missing", so that key
  // comes due in every cycle without a target.
  blink->SetActive(0, true, "Light").SetActive(0.5f, false, "Light").SetAlpha(0.5f, 0.5f, "Missing");
  GameObject& lamp = world.Create("Lamp");
  GameObject& light = world.Create("Light", &lamp);
  auto& a = lamp.AddComponent<Animator>();
  // States can be added to the animator itself; no controller is needed.
  a.AddState("Blink", blink);

  int offs = 0;
  bool wasActive = light.activeSelf();
  for (int frame = 0; frame < 30; ++frame) {  // three cycles of 1 s
    world.Step(kStep);
    // Counts only changes from active to inactive. The off key falls at 0.5, 1.5 and 2.5 s, which
    // gives three, and the key at 0 has to switch the light on again in between.
    if (wasActive && !light.activeSelf()) ++offs;
    wasActive = light.activeSelf();
  }
  EXPECT_EQ(offs, 3);
  // The key came due in three cycles, but the warning is logged a single time.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "finds no object at 'Missing'"), 1u);

  GameObject& plain = world.Create("Plain");
  auto fade = AssetRef<AnimationClip>::Make("Fade", 0.2f);
  fade->SetAlpha(0, 0);
  // This object has no CanvasGroup, so its alpha key finds nothing to write to and warns.
  plain.AddComponent<Animator>().AddState("Fade", fade);
  world.StepFrames(2, kStep);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "needs a CanvasGroup"), 1u);
}

TEST(AnimationClipKeys, KeysBetweenGivesEachKeyOnceInPlayOrder) {
  // Keys at 0, 0.25 and 0.75 of a 1 s clip (the times say which key: 0, 25, 75).
  auto once = AssetRef<AnimationClip>::Make("Once", 1.0f, false);
  auto looped = AssetRef<AnimationClip>::Make("Looped", 1.0f, true);
  // Added out of time order, so the expected lists also show that keys come back sorted.
  for (const auto& clip : {once, looped}) clip->SetAlpha(0.75f, 0).SetAlpha(0, 0).SetAlpha(0.25f, 0);
  struct Case {
    double from, to;
    std::vector<int> once, looped;  // the keys due, as hundredths of a second into the clip
  };
  // The start of the range is excluded and the end included, so consecutive frames never give a
  // key twice; a start of -1 lets the key at 0 in. When looping, 0.8 to 3.0 meets keys at 1, 1.25,
  // 1.75, 2, 2.25, 2.75 and 3, hence 0, 25, 75, 0, 25, 75, 0. The clip that plays once has none
  // left after 0.75.
  const std::vector<Case> cases = {
      {-1, 0, {0}, {0}},
      {0, 0.25, {25}, {25}},
      {0.25, 0.75, {75}, {75}},
      {0.5, 0.75, {75}, {75}},
      {0.75, 1.0, {}, {0}},
      {0.75, 1.3, {}, {0, 25}},
      {0.8, 3.0, {}, {0, 25, 75, 0, 25, 75, 0}},
      {2.0, 2.1, {}, {}},
      {-1, 2.0, {0, 25, 75}, {0, 25, 75, 0, 25, 75, 0}},
      {0.5, 0.5, {}, {}},
  };
  auto hundredths = [](const std::vector<const ClipKey*>& keys) {
    std::vector<int> out;
    // Quarters are exact in binary floating point, so the truncating cast yields exactly 25 and
    // 75.
    for (const ClipKey* k : keys) out.push_back(static_cast<int>(k->time * 100.0f));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
    EXPECT_EQ(hundredths(once->KeysBetween(c.from, c.to)), c.once);
    EXPECT_EQ(hundredths(looped->KeysBetween(c.from, c.to)), c.looped);
  }
}

TEST_F(AnimatorControllerTest, AControllerWithFaultsWarnsOnceForEach) {
  auto c = AssetRef<AnimatorController>::Make("Broken");
  c->AddParameter("Open", AnimatorParameterType::Bool);
  c->AddState("A", 1.0f);
  c->AddTransition("A", "Nowhere").When(Mode::If, "Open");
  // Two separate faults on one transition: a Bool compared with Greater, and a parameter that was
  // never declared.
  c->AddTransition("A", "A").When(Mode::Greater, "Open", 1).When(Mode::If, "Unknown");
  auto& a = world.Create("Thing").AddComponent<Animator>();
  a.SetController(c);
  // The repeated call adds only its own warning; the counts of 1 below show that the controller's
  // faults are not reported again.
  a.SetController(c);

  EXPECT_EQ(world.log().Count(LogLevel::Warning, "no state 'Nowhere'"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "a Bool parameter 'Open' cannot be tested that way"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "no parameter 'Unknown'"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "already runs a controller"), 1u);
  // Satisfies the condition of the transition to "Nowhere", which still cannot fire without a
  // target state.
  a.SetBool("Open", true);
  world.StepFrames(3, kStep);
  EXPECT_EQ(a.currentStateName(), "A");
  // Three frames add up to 0.3 s only if "A" played on without a restart, so its transition to
  // itself did not fire either.
  EXPECT_NEAR(a.currentStateTime(), 0.3f, 1e-5f);  // never re-entered
}

}  // namespace
}  // namespace engine
