// The tracking task on the game scene, through the program: the tracked object walks round four
// waypoints in the tracking camera's view; holding the pointer on the scene walks the stages to
// the success (the energy is lowered and saved), and letting the object get away fails the task
// (the stage goes to 6 and nothing is saved).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class GameTrackingProgramTest : public ::testing::Test {
 protected:
  testing::ProgramResult Play(const std::string& script) {
    const testing::ProgramResult r = testing::PlayGameScene(save_, {{0.5f, 0.5f, 0.5f, 1.0f}}, script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("error:")));
    EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
    return r;
  }
  // The task's stages as the log reports them, in order.
  static std::vector<std::string> Stages(const std::string& out) {
    std::vector<std::string> stages;
    const std::string prefix = "info: tracking: stage ";
    for (std::size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1))
      stages.push_back(out.substr(at + prefix.size(), out.find('\n', at) - at - prefix.size()));
    return stages;
  }

  engine::testing_prefs::TempDir dir_;
  std::filesystem::path save_ = dir_ / "prefs.txt";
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

}  // namespace
}  // namespace app
