// The game scene offers a button only where pressing it does something: the tutorial's next and
// skip while the tutorial has a step they move on, the plain task's button while there are mode
// buttons for it to take away, the daily reward's claim while the reward is ready; and no button
// for the resume handler, which has no menu over the game to come back from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Bella's later run with the tutorial at `step`.
std::string SaveAtStep(int step) {
  std::string save = testing::OnePetSave();
  const std::string stored = "int\tTutorialStep\t25\n";
  save.replace(save.find(stored), stored.size(), "int\tTutorialStep\t" + std::to_string(step) + "\n");
  return save;
}

testing::ProgramResult PlayInput(const std::filesystem::path& save, const std::string& script) {
  testing::ProgramOptions input;
  input.input = script;
  return testing::RunProgram({"run", "--scene", "Game", "--script", "-", "--seed", "1", "--clock",
                              "2026-01-01T08:00:00Z", "--prefs", save.string(), "--list-buttons"},
                             input);
}

// The information popup closed and the owned pets back.
const std::string kOpened = "click InfoCloseButton\nwait 3\n";

struct OfferCase {
  const char* name;
  int step;
  std::string script;
  std::vector<std::string> offered;
  std::vector<std::string> notOffered;
};

class GameOfferedButtonsProgramTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(GameOfferedButtonsProgramTest, AButtonIsOfferedWhereItActs) {
  const OfferCase& c = GetParam();
  const engine::testing_prefs::TempDir dir;
  engine::testing_prefs::WriteFile(dir / "prefs.txt", SaveAtStep(c.step));
  const testing::ProgramResult r = PlayInput(dir / "prefs.txt", c.script);
  testing::ExpectClean(r);
  const std::string end = testing::ButtonsAtTheEnd(r.out);
  for (const std::string& button : c.offered) EXPECT_THAT(end, HasSubstr("click " + button + "\n")) << end;
  for (const std::string& button : c.notOffered) {
    EXPECT_THAT(end, Not(HasSubstr("click " + button + "\n"))) << end;
    EXPECT_THAT(r.out, Not(HasSubstr("screen: button " + button + " clickable"))) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, GameOfferedButtonsProgramTest,
    ::testing::Values(OfferCase{"TheHomeViewOfAFinishedTutorial",
                                25,
                                kOpened,
                                {"EndDayButton", "TrackingButton", "DailyRewardClaimButton"},
                                {"ResumeButton", "TreatTaskButton", "TutorialNextButton",
                                 "SkipTutorialButton"}},
                      OfferCase{"APickedArea",
                                25,
                                kOpened + "tap 346 218\nwait 2\n",
                                {"TrainingMode", "TreatTaskButton"},
                                {"ResumeButton", "TutorialNextButton", "SkipTutorialButton"}},
                      OfferCase{"TheInterfaceTour",
                                3,
                                kOpened,
                                {"TutorialNextButton", "SkipTutorialButton"},
                                {"ResumeButton", "TreatTaskButton"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Claimed, the reward counts down: its button is not offered, a click on it is refused (the run
// exits 1 for it), and the reward was paid once.
TEST(GameDailyRewardButtonProgramTest, TheClaimButtonIsOfferedOnlyWhileTheRewardIsReady) {
  const engine::testing_prefs::TempDir dir;
  engine::testing_prefs::WriteFile(dir / "prefs.txt", testing::OnePetSave());
  const testing::ProgramResult r = PlayInput(
      dir / "prefs.txt", kOpened +
                             "click DailyRewardClaimButton\nwait 1\nclick DailyRewardGift\nwait 3\n"
                             "click DailyRewardCloseButton\nwait 2\nclick DailyRewardClaimButton\nwait 1\n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(
      r.err,
      HasSubstr("warning: click: the Button of DailyRewardClaimButton is disabled or not interactable"));
  EXPECT_THAT(r.err, HasSubstr("1 input-script command could not act"));
  testing::ExpectInOrder(r.out, {"screen: button DailyRewardClaimButton gone", "screen: DailyRewardAmount: ",
                                 "screen: DailyRewardCountdown: \"05:59:5", "buttons:"});
  EXPECT_THAT(testing::ButtonsAtTheEnd(r.out), Not(HasSubstr("click DailyRewardClaimButton\n")));
  const std::string saved = testing::RunProgram({"prefs", "--prefs", (dir / "prefs.txt").string()}).out;
  EXPECT_THAT(saved, HasSubstr("NextRewardTime\tstring\t"));
}

}  // namespace
}  // namespace app
