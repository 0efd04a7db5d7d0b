// The animation switcher: the speed levels, the mode presses (with the descending flag and the
// missing label of the speed mode), the transition table and the 2-second check.
#include "tasks/presentation/animation_switcher.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/log.h"
#include "tasks/presentation/presentation_names.h"
#include "tests/tasks/presentation/showcase_fixture.h"

namespace tasks {
namespace {

using testing::ShowcaseTest;

using AnimationSwitcherTest = ShowcaseTest;

TEST_F(AnimationSwitcherTest, TheSpeedButtonClimbsToFiveAndBackDownToOne) {
  AnimationSwitcher& s = Switcher();
  for (const int expected : {1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3}) {
    s.CycleSpeed();
    EXPECT_EQ(s.speedLevel, expected);
    EXPECT_EQ(AnimatorOf().GetFloat(SpeedParam), static_cast<float>(expected));
  }
  EXPECT_EQ(s.mode, 4);
  EXPECT_EQ(s.currentButtonName, MoveStateSuffix);
}

TEST_F(AnimationSwitcherTest, AModePressAfterTheSpeedModeResetsTheSpeedAndItsDirection) {
  AnimationSwitcher& s = Switcher();
  for (int i = 0; i < 6; ++i) s.CycleSpeed();  // descending, at 4
  ASSERT_TRUE(s.speedDescending);
  world.log().Clear();
  s.SelectMode2();  // the speed mode has no button object: nothing to relabel
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(s.mode, 2);
  EXPECT_TRUE(s.transitionPending);
  EXPECT_EQ(s.speedLevel, 0);
  EXPECT_EQ(s.currentButtonName, SwitcherButtonName2);
  s.CycleSpeed();
  EXPECT_EQ(s.speedLevel, 1);
  s.SelectMode3();  // the speed mode's way out works every time
  EXPECT_EQ(s.currentButtonName, SwitcherButtonName3);
}

TEST_F(AnimationSwitcherTest, LeavingAButtonResetsItsLabelAndCaptions) {
  Click(SwitcherButtonName2);
  EXPECT_EQ(Label(SwitcherButtonName2), StateSuffixA);  // its first caption
  Click(SwitcherButtonName1);
  EXPECT_EQ(Label(SwitcherButtonName2), SwitcherButtonName2);
  EXPECT_EQ(Named(SwitcherButtonName2).GetComponentInChildren<CaptionCycler>()->position, 0);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(LabelPrintPrefix) + "SitModeButton"));
}

TEST_F(AnimationSwitcherTest, TheSameButtonTwiceFadesAtOnceToItsCaption) {
  Click(SwitcherButtonName2);
  Click(SwitcherButtonName2);  // the caption steps to its second text first
  const engine::AnimatorTransition& fade = AnimatorOf().lastTransition();
  EXPECT_EQ(fade.stateName, "Corgi" + std::string(StateSuffixB));
  EXPECT_FLOAT_EQ(fade.duration, 0.5f);
  EXPECT_TRUE(fade.crossFade);
}

struct TransitionCase {
  int previous, requested;
  float normalizedTime;
  std::string_view fadesTo;  // empty: no fade
  int previousAfter;
  bool stillPending;
};

class TransitionTableTest : public ShowcaseTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTableTest, TheCheckPicksTheStateByThePairOfModes) {
  const TransitionCase& c = GetParam();
  AnimationSwitcher& s = Switcher();
  engine::Animator& animator = AnimatorOf();
  animator.Play("Corgi" + std::string(SwitchSuffixTo3), 0, c.normalizedTime);
  s.previousMode = c.previous;
  s.mode = c.requested;
  s.transitionPending = true;
  s.CheckTransition();
  if (c.fadesTo.empty()) {
    EXPECT_EQ(animator.lastTransition().stateName, "Corgi" + std::string(SwitchSuffixTo3));
  } else {
    EXPECT_EQ(animator.lastTransition().stateName, "Corgi" + std::string(c.fadesTo));
    EXPECT_FLOAT_EQ(animator.lastTransition().duration, 0.25f);
  }
  EXPECT_EQ(s.previousMode, c.previousAfter);
  EXPECT_EQ(s.transitionPending, c.stillPending);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTableTest,
    ::testing::Values(
        // From idle, once the clip has played twice: the entry states; 0 and 4 settle.
        TransitionCase{0, 1, 2.0f, SwitchSuffixTo1, 1, false},
        TransitionCase{0, 2, 2.5f, StateSuffixA, 2, false},
        TransitionCase{0, 3, 3.0f, SwitchSuffixTo3, 3, false},
        TransitionCase{0, 5, 2.0f, SwitchSuffixTo5, 5, false}, TransitionCase{0, 0, 2.0f, {}, 0, false},
        TransitionCase{0, 4, 2.0f, {}, 4, false},
        // From idle before it has played twice: the press waits for a later check.
        TransitionCase{0, 1, 1.5f, {}, 0, true},
        // The table, by (previous, new).
        TransitionCase{2, 1, 1.5f, SwitchSuffix2To1, 1, false},
        TransitionCase{1, 0, 0.5f, SwitchSuffix1To0, 0, false},
        TransitionCase{1, 4, 0.5f, SwitchSuffix1To0, 4, false}, TransitionCase{1, 1, 0.5f, {}, 1, false},
        TransitionCase{2, 0, 0.5f, StateSuffixB, 0, false},
        TransitionCase{2, 4, 0.5f, StateSuffixB, 4, false},
        TransitionCase{3, 2, 1.0f, SwitchSuffix3To2, 2, false},
        TransitionCase{3, 5, 1.0f, SwitchSuffix3To5, 5, false},
        TransitionCase{4, 0, 1.0f, IdleStateSuffix, 0, false},
        TransitionCase{5, 2, 1.0f, StateSuffixA, 2, false},
        TransitionCase{5, 5, 1.0f, SwitchSuffixTo5, 5, false}, TransitionCase{4, 4, 1.0f, {}, 4, false},
        // A clip that has played twice no longer swallows the press outside idle.
        TransitionCase{1, 3, 4.0f, SwitchSuffix1To3, 3, false},
        TransitionCase{3, 0, 2.0f, SwitchSuffix3To0, 0, false},
        // A previous mode beyond the table: nothing happens.
        TransitionCase{6, 1, 1.0f, {}, 6, false}));

TEST_F(AnimationSwitcherTest, TheTwoSecondCheckCarriesAPressOutAndLogsIt) {
  world.log().Clear();
  Click(SwitcherButtonName1);
  world.RunFor(2.05);
  EXPECT_EQ(AnimatorOf().lastTransition().stateName, "Corgi" + std::string(SwitchSuffixTo1));
  EXPECT_EQ(Switcher().previousMode, 1);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, SwitcherCheckMessage));
  // From mode 1 the next check fades by the table.
  Click(SwitcherButtonName3);
  world.RunFor(2.0);
  EXPECT_EQ(AnimatorOf().lastTransition().stateName, "Corgi" + std::string(SwitchSuffix1To3));
}

TEST_F(AnimationSwitcherTest, NextModeStepsTheModeFromIdle) {
  AnimationSwitcher& s = Switcher();
  s.previousMode = 3;
  s.NextMode();
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.previousMode, 0);
  EXPECT_TRUE(s.transitionPending);
}

}  // namespace
}  // namespace tasks
