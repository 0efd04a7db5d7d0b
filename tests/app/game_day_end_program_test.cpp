// The day end on the game scene, through the program: `click EndDayButton` ends the day of each
// owned pet once (with one pet and with nine), shows one interstitial, pays the complete days,
// counts a day per pet, reloads the scene and greets the new day, with no error. The result panel
// shows each complete pet once, and a day is paid only for that day's care.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class GameDayEndProgramTest : public ::testing::Test {
 protected:
  testing::ProgramResult Play(const std::vector<testing::SavedPet>& pets, const std::string& script) {
    return testing::PlayGameScene(save_, pets, script);
  }

  engine::testing_prefs::TempDir dir_;
  std::filesystem::path save_ = dir_ / "prefs.txt";
};

TEST_F(GameDayEndProgramTest, TheOnlyPetsCompleteDayIsPaidOnceAndTheNextDayBegins) {
  const testing::ProgramResult r = Play({{1.0f, 1.0f, 1.0f, 0.5f}}, "day_end_one_pet.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  EXPECT_EQ(Count(r.out, "info: interstitial shown"), 1u) << r.out;
  EXPECT_THAT(r.out, HasSubstr("screen: ResultText: \"Day complete!\""));
  EXPECT_EQ(Count(r.out, "info: scene loaded: Game"), 2u);
  EXPECT_THAT(r.out, HasSubstr("screen: MessageText: \"Day 2 begins!\""));

  EXPECT_EQ(testing::SavedInt(save_, "Coins"), 250);
  EXPECT_EQ(testing::SavedInt(save_, "Experience"), 100);
  EXPECT_EQ(testing::SavedInt(save_, "Level"), 2);
  EXPECT_EQ(testing::SavedInt(save_, "DayCount"), 2);
  EXPECT_EQ(testing::SavedInt(save_, "DayCountSeen"), 2);
  EXPECT_EQ(testing::SavedFloat(save_, "Energy0"), 1.0f);
  // Nothing was written for slots no pet lives in.
  EXPECT_FALSE(testing::SavedValue(save_, "Energy1").has_value());
  EXPECT_FALSE(testing::SavedValue(save_, "Food1").has_value());
}

TEST_F(GameDayEndProgramTest, NinePetsEachEndTheirDayOnce) {
  std::vector<testing::SavedPet> pets;
  for (int slot = 0; slot < 9; ++slot)
    pets.push_back(slot % 2 == 0 ? testing::SavedPet{1.0f, 1.0f, 1.0f, 0.5f}     // complete
                                 : testing::SavedPet{0.6f, 0.6f, 0.6f, 0.25f});  // tired
  const testing::ProgramResult r = Play(pets, "day_end_nine_pets.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  EXPECT_EQ(Count(r.out, "info: interstitial shown"), 1u) << r.out;
  EXPECT_EQ(Count(r.out, "info: scene loaded: Game"), 2u);
  EXPECT_THAT(r.out, HasSubstr("screen: MessageText: \"Day 10 begins!\""));

  EXPECT_EQ(testing::SavedInt(save_, "Coins"), 5 * 250);
  EXPECT_EQ(testing::SavedInt(save_, "Experience"), 5 * 100);
  EXPECT_EQ(testing::SavedInt(save_, "Level"), 6);
  EXPECT_EQ(testing::SavedInt(save_, "DayCount"), 10);
  for (int slot = 0; slot < 9; ++slot) {
    const std::string s = std::to_string(slot);
    EXPECT_EQ(testing::SavedFloat(save_, "Energy" + s), 1.0f) << slot;
    const float food = testing::SavedFloat(save_, "Food" + s);
    EXPECT_GE(food, slot % 2 == 0 ? 0.5f : 0.25f) << slot;
    EXPECT_LE(food, 1.0f) << slot;
  }
  EXPECT_FALSE(testing::SavedValue(save_, "Energy9").has_value());
}

// Three complete pets: three results, one per pet and each with its own name, three presses of
// Next, and then the reload.
// Three complete pets: each result shows once, by name, in turn, then the scene reloads.
void ExpectEachResultOnceInTurn(const testing::ProgramResult& r, const std::filesystem::path& save) {
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_EQ(Count(r.out, "screen: ResultText: \"Day complete!\""), 3u) << r.out;
  testing::ExpectInOrder(r.out, {"screen: ResultPetName: \"Pet0\"", "screen: ResultPetName: \"Pet1\"",
                                 "screen: ResultPetName: \"Pet2\"", "info: scene loaded: Game"});
  EXPECT_EQ(Count(r.out, "screen: ResultPetName: "), 3u) << r.out;
  EXPECT_EQ(Count(r.out, "info: scene loaded: Game"), 2u);
  EXPECT_THAT(r.out, HasSubstr("screen: MessageText: \"Day 4 begins!\""));
  EXPECT_EQ(testing::SavedInt(save, "Coins"), 3 * 250);
}

TEST_F(GameDayEndProgramTest, TheResultShowsEachCompletePetOnceInTurn) {
  ExpectEachResultOnceInTurn(
      Play({{1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.5f}},
           "day_end_three_results.txt"),
      save_);
}

// Two presses of Next in one frame once skipped the next pet's result.
TEST_F(GameDayEndProgramTest, TwoNextPressesAtOnceSkipNoResult) {
  ExpectEachResultOnceInTurn(
      Play({{1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.5f}},
           "day_end_next_twice.txt"),
      save_);
}

// Care above full (food past 1.0, training and bathing raised past it) once made a pet complete for
// good, so every day end paid it again with nothing done. The day end pays the day's care once;
// on the next day, with nothing done, End Day only says the pets still need care.
TEST_F(GameDayEndProgramTest, ADayIsPaidOnlyForItsOwnCare) {
  const testing::ProgramResult r =
      Play({{0.9f, 1.15f, 1.05f, 1.0f}, {1.13f, 1.0f, 1.25f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.75f}},
           "day_end_days_in_a_row.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_EQ(Count(r.out, "info: scene loaded: Game"), 2u) << r.out;
  testing::ExpectInOrder(r.out, {"screen: MessageText: \"Day 4 begins!\"",
                                 "screen: HintText: \"Your pet still needs care today\""});
  EXPECT_EQ(Count(r.out, "screen: ResultText: "), 3u) << r.out;  // the first day's three results only

  EXPECT_EQ(testing::SavedInt(save_, "Coins"), 3 * 250);
  EXPECT_EQ(testing::SavedInt(save_, "CoinsEarnedTotal"), 3 * 250);
  EXPECT_EQ(testing::SavedInt(save_, "Experience"), 3 * 100);
  EXPECT_EQ(testing::SavedInt(save_, "Level"), 4);
  EXPECT_EQ(testing::SavedInt(save_, "DayCount"), 4);
  for (int slot = 0; slot < 3; ++slot) {
    const std::string s = std::to_string(slot);
    const float food = testing::SavedFloat(save_, "Food" + s);
    const float training = testing::SavedFloat(save_, "Training" + s);
    const float bathing = testing::SavedFloat(save_, "Bathing" + s);
    EXPECT_LT((food + training + bathing) / 3.0f, 1.0f) << slot;  // the new day needs care
    EXPECT_EQ(training, 1.0f) << slot;                            // full carries over, the surplus does not
    EXPECT_EQ(bathing, 1.0f) << slot;
  }
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food0"), 0.9f);  // food below full is kept
}

}  // namespace
}  // namespace app
