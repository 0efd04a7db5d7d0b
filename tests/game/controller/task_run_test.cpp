// Whole task runs on the game scene with its real animator controllers: a bath and a training
// run, from the button to the return to free play. The loading overlay covers and lifts the view
// as the toggles say, the buttons a task slides away cannot be clicked until they are back, and
// at no frame does the save hold two task modes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animator.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace game::testing {
namespace {

// The mode keys of the tasks (free play is not one of them).
constexpr std::string_view kTaskModes[] = {TrainingModeKey, BathingModeKey, TrackingModeKey, DragTaskModeKey,
                                           AnimationDriverKey};
// Buttons that start a task, by object name (the last three sit on the side panel).
constexpr std::string_view kStarters[] = {TrainingModeKey, BathingButtonName, TrackingButtonName,
                                          "PlayTaskButton", "PetCardButton"};

class TaskRunTest : public TaskSceneTest {
 protected:
  static int ModesOn() {
    int on = 0;
    for (std::string_view key : kTaskModes) on += Key(key) == 1;
    return on;
  }
  std::string OverlayState() const {
    return c->loadingScreen->GetComponent<engine::Animator>()->currentStateName();
  }

  // Runs `seconds` of game time frame by frame: checks the modes every frame and notes every
  // state the overlay enters.
  void Run(double seconds) {
    const double end = static_cast<double>(engine::Time::time()) + seconds;
    while (static_cast<double>(engine::Time::time()) < end - 1e-9) {
      world.Step();
      ASSERT_LE(ModesOn(), 1) << "two task modes at t = " << engine::Time::time();
      if (overlay.empty() || overlay.back() != OverlayState()) overlay.push_back(OverlayState());
    }
  }
  // Clicks every starter; none may take the click.
  static void ExpectStartersOutOfReach() {
    for (std::string_view starter : kStarters) EXPECT_FALSE(Click(starter)) << starter << " took a click";
  }
  // What the run logged beyond the refused clicks' warnings.
  std::vector<std::string> OtherProblems() {
    std::vector<std::string> lines = Problems();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("click: the Button of"); });
    return lines;
  }

  std::vector<std::string> overlay;  // the states the overlay went through, in order
};

const std::string kCovers(LoadingStateA);
const std::string kLifted(LoadingStateB);

TEST_F(TaskRunTest, AWholeBath) {
  LoadAndFocus();
  Run(0.5);
  ASSERT_EQ(OverlayState(), kLifted);  // the start-up lifted it
  overlay.clear();

  ASSERT_TRUE(Click(BathingButtonName));
  Run(0.2);
  ExpectStartersOutOfReach();  // retracted at once, before the bath mode is even on
  Run(1.6);
  ASSERT_EQ(Key(BathingModeKey), 1);
  ExpectStartersOutOfReach();
  Run(1.0);  // the toggle at 2.0 s lifts the overlay off the bath
  EXPECT_EQ(OverlayState(), kLifted);

  PlayerPrefs::SetInt(BathDoneKey, 1);  // the bath tools have done their work
  ASSERT_TRUE(Click("EndTaskButton"));
  Run(0.5);
  ExpectStartersOutOfReach();
  Run(1.5);  // the toggle leaves bathing mode at 1.7 s, which brings the mode buttons back
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_EQ(PetValue(BathingKeyPrefix), 0.75f);  // paid
  Run(1.0);
  EXPECT_EQ(overlay, (std::vector<std::string>{kLifted, kCovers, kLifted, kCovers, kLifted}));

  ASSERT_TRUE(Click(TrainingModeKey)) << "the mode buttons are back within reach";
  Run(2.0);
  EXPECT_EQ(Key(TrainingModeKey), 1);
  EXPECT_EQ(OtherProblems(), std::vector<std::string>{});
}

TEST_F(TaskRunTest, AWholeTrainingRun) {
  LoadAndFocus();
  Run(0.5);
  overlay.clear();

  ASSERT_TRUE(Click(TrainingModeKey));
  Run(0.2);
  ExpectStartersOutOfReach();
  Run(1.6);
  ASSERT_EQ(Key(TrainingModeKey), 1);
  EXPECT_EQ(OverlayState(), kLifted);  // the toggle at 1.5 s lifted it off the course
  ExpectStartersOutOfReach();

  c->trainingCourse->SetActive(true);
  ASSERT_TRUE(Click("EndTaskButton"));
  Run(0.5);
  ExpectStartersOutOfReach();
  Run(2.0);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(c->trainingCourse->activeSelf());
  EXPECT_EQ(overlay, (std::vector<std::string>{kLifted, kCovers, kLifted, kCovers, kLifted}));

  ASSERT_TRUE(Click(BathingButtonName)) << "the mode buttons are back within reach";
  Run(2.0);
  EXPECT_EQ(Key(BathingModeKey), 1);
  EXPECT_EQ(OtherProblems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
