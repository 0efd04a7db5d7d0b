// The tracking task on the game scene, through the program: the tracked object walks round four
// waypoints in the tracking camera's view; holding the pointer on the scene walks the stages to
// the success (the energy is lowered and saved), and letting the object get away fails the task
// (the stage goes to 6 and nothing is saved). The listing offers the ground to hold, and the screen
// reports the tracked object as it walks, so the task can be played from the output alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/game_save_test.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class GameTrackingProgramTest : public testing::GameSaveTest<1> {
 protected:
  // The task's stages as the log reports them, in order.
  static std::vector<std::string> Stages(const std::string& out) {
    std::vector<std::string> stages;
    const std::string prefix = "info: tracking: stage ";
    for (std::size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1))
      stages.push_back(out.substr(at + prefix.size(), out.find('\n', at) - at - prefix.size()));
    return stages;
  }
};

TEST_F(GameTrackingProgramTest, FollowingTheObjectWalksTheStagesToTheSuccess) {
  const testing::ProgramResult r = Play("tracking_followed.txt");
  EXPECT_THAT(Stages(r.out), ::testing::ElementsAre("0", "1", "2", "3", "4", "0")) << r.out;
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Energy0"), 0.75f);
  EXPECT_EQ(testing::SavedInt(save_, "TrackingMode"), 0);
  EXPECT_EQ(testing::SavedInt(save_, "FreePlayMode"), 1);
}

TEST_F(GameTrackingProgramTest, AnObjectLetGetAwayFailsTheTask) {
  const testing::ProgramResult r = Play("tracking_lost.txt");
  EXPECT_THAT(Stages(r.out), ::testing::ElementsAre("0", "1", "6")) << r.out;
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Energy0"), 1.0f);  // the failure saves nothing
}

TEST_F(GameTrackingProgramTest, TheListingOffersTheGroundToHoldAndTheScreenFollowsTheObject) {
  const std::string start =
      "click InfoCloseButton\nwait 3\ntap 346 218\nwait 2\nclick TrackingButton\nwait 3\n";
  const testing::ProgramResult listed = PlayListed(start, {"--timestamps"});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      listed.out, match, std::regex("\n  mouse ([0-9]+ [0-9]+) down   # hold on the tracking ground\n")))
      << listed.out;
  const std::string at = match[1];

  const testing::ProgramResult r =
      PlayListed(start + "mouse " + at + " down\nwait 14\nmouse " + at + " up\nclick EndTaskButton\nwait 3\n",
                 {"--timestamps"});
  EXPECT_THAT(Stages(r.out), ::testing::ElementsAre("0", "1", "2", "3", "4", "0")) << r.out;
  // On its way, about once a second, each time somewhere else; it goes with the success.
  const std::regex line("\\[([0-9.]+)\\] screen: tracked object at ([0-9]+ [0-9]+)\n");
  std::vector<double> times;
  std::vector<std::string> places;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), line); it != std::sregex_iterator(); ++it) {
    times.push_back(std::stod((*it)[1]));
    places.push_back((*it)[2]);
  }
  ASSERT_GE(places.size(), 6u) << r.out;
  for (std::size_t i = 1; i < places.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.99) << r.out;
    EXPECT_NE(places[i], places[i - 1]);
  }
  EXPECT_THAT(r.out, HasSubstr("screen: tracked object gone\n"));
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Energy0"), 0.75f);
}

}  // namespace
}  // namespace app
