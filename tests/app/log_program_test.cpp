// The program's log as a reader meets it: every scene's first line names the scene, runs of
// repeated lines and of changing texts are folded with a count, and --timestamps stamps each line
// with the simulated time it was written at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Scenes that log the same line again and again while nothing changes (a walker standing still,
// the effect utilities' status every second, the menu's idle pet): no line comes three times in a
// row (a single repeat is written as it is).
TEST(LogProgramTest, NoLineComesThreeTimesInARow) {
  for (const std::string scene : {"FootstepWalkerDemo", "EffectUtilities", "Menu"}) {
    const engine::testing_prefs::TempDir dir;
    const testing::ProgramResult r = testing::RunProgram(
        {"run", "--scene", scene, "--seconds", "20", "--seed", "1", "--prefs", (dir / "p").string()});
    ASSERT_EQ(r.status, 0) << scene << ": " << r.err;
    std::string previous;
    std::string beforePrevious;
    std::size_t begin = 0;
    for (std::size_t end = r.out.find('\n'); end != std::string::npos; end = r.out.find('\n', begin)) {
      const std::string line = r.out.substr(begin, end - begin);
      EXPECT_FALSE(line == previous && line == beforePrevious) << scene << ": " << line;
      beforePrevious = previous;
      previous = line;
      begin = end + 1;
    }
  }
}

TEST(LogProgramTest, RepeatedWarningsAreFoldedOnStandardError) {
  const engine::testing_prefs::TempDir dir;
  testing::ProgramOptions options;
  for (int i = 0; i < 5; ++i) options.input += "click Nobody\n";
  options.input += "wait 0.1\n";
  const testing::ProgramResult r = testing::RunProgram(
      {"run", "--scene", "Menu", "--seed", "1", "--prefs", (dir / "p").string(), "--script", "-"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Count(r.err, "warning: click: no active object is named 'Nobody'"), 2u) << r.err;
  EXPECT_THAT(r.err, HasSubstr("'Nobody' [repeated 4 more times]\n"));
  // The run's own last word follows the folded run.
  EXPECT_THAT(r.err, ::testing::EndsWith("times]\npetcare: 5 input-script commands could not act\n"));
}

TEST(LogProgramTest, TimestampsGiveTheSimulatedTimeOfEachLine) {
  const engine::testing_prefs::TempDir dir;
  testing::ProgramOptions options;
  options.input = "wait 2\nclick Nobody\nwait 0.5\n";
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", "Menu", "--seed", "1", "--prefs", (dir / "p").string(),
                           "--script", "-", "--timestamps"},
                          options);
  EXPECT_THAT(r.out, ::testing::StartsWith("[0.000] info: scene loaded: Menu\n"));
  EXPECT_THAT(r.err, HasSubstr("[2.000] warning: click: no active object is named 'Nobody'\n"));
  // Every line of the log and the screen is stamped.
  const std::regex unstamped("(^|\n)(?!\\[[0-9]+\\.[0-9]{3}\\] )[^\n]");
  EXPECT_FALSE(std::regex_search(r.out, unstamped)) << r.out;
}

// The last two minutes before a claimed daily reward comes back, in the game scene: the play-time
// clock and the reward's countdown change every second, one after the other. Each is folded to its
// first value and its last before another line; the countdown's end and the clock's last values
// are written, at the times they came. The first run claims the reward, the second starts two
// minutes before it is due. (Two frames a second keep the run short; the labels change as often.
// Six hours of such changes fold the same way: the line folder's own test.)
TEST(LogProgramTest, TheDailyRewardsLastMinutesInTheGameScenePrintAFewLines) {
  const engine::testing_prefs::TempDir dir;
  const auto save = dir / "p";
  engine::testing_prefs::WriteFile(save, testing::OnePetSave());
  const auto play = [&save](const std::string& clock, const std::string& fps, const std::string& script) {
    testing::ProgramOptions options;
    options.input = script;
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", clock, "--fps", fps,
                                "--prefs", save.string(), "--script", "-", "--timestamps"},
                               options);
  };
  const testing::ProgramResult claimed = play(
      "2026-01-01T08:00:00Z", "60",
      "click InfoCloseButton\nwait 2\nclick DailyRewardClaimButton\nwait 1\nclick DailyRewardGift\nwait 3\n"
      "click DailyRewardCloseButton\nwait 1\n");
  ASSERT_EQ(claimed.status, 0) << claimed.err;

  const testing::ProgramResult r = play("2026-01-01T13:58:00Z", "2", "click InfoCloseButton\nwait 150\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_LT(Count(r.out, "\n"), 100u) << r.out;
  testing::ExpectInOrder(r.out,
                         {"[0.500] screen: DailyRewardCountdown: \"00:02:01\"\n",
                          "[121.000] screen: DailyRewardCountdown: \"00:00:00\" [after 98 more changes]\n",
                          "[121.500] screen: PlayTimeLabel: \"00:02:08\" [after 98 more changes]\n",
                          "[122.000] screen: DailyRewardCountdown: \"Claim!\"\n",
                          "[122.000] screen: button DailyRewardClaimButton clickable\n"});
  EXPECT_THAT(r.out,
              ::testing::EndsWith("[149.500] screen: PlayTimeLabel: \"00:02:36\" [after 28 more changes]\n"));
  EXPECT_THAT(testing::RunProgram({"prefs", "--prefs", save.string()}).out,
              HasSubstr("PlayTime\tfloat\t157\n"));
}

}  // namespace
}  // namespace app
