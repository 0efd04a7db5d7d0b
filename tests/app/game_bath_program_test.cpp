// The bath on the game scene, through the program: the bath view looks down on the bath pet, so
// each of the four bath tools, dragged from the bath tools' bar over the pet, fills the bath bar
// to its end (the free-play care items, which share the tools' places, are put away while
// bathing); the finished bath is paid when the task ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/game_save_fixture.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(GameBathProgramTest, EachToolFillsTheBarAndTheFinishedBathIsPaid) {
  const engine::testing_prefs::TempDir dir;
  const std::filesystem::path save = dir / "prefs.txt";
  const testing::ProgramResult r = testing::PlayGameScene(save, {{0.5f, 0.5f, 0.5f, 1.0f}}, "bath_full.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  // Each tool passes the half-way mark of its bar, in the order of the bath.
  std::size_t at = 0;
  for (const char* text : {"Keep scrubbing", "Keep rinsing", "Keep scrubbing", "Keep drying"}) {
    at = r.out.find(std::string("screen: StageMessageText: \"Halfway there! ") + text, at);
    ASSERT_NE(at, std::string::npos) << text << "\n" << r.out;
  }
  // The bath was done (its reward is paid only then), and the game is back in free play.
  EXPECT_FLOAT_EQ(testing::SavedFloat(save, "Bathing0"), 0.75f);
  EXPECT_FLOAT_EQ(testing::SavedFloat(save, "Energy0"), 0.75f);
  EXPECT_EQ(testing::SavedInt(save, "BathDone"), 0);
  EXPECT_EQ(testing::SavedInt(save, "BathingMode"), 0);
  EXPECT_EQ(testing::SavedInt(save, "FreePlayMode"), 1);
}

}  // namespace
}  // namespace app
