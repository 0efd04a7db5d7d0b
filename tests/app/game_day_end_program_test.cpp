// The day end on the game scene, through the program: `click EndDayButton` ends the day of each
// owned pet once (with one pet and with nine), shows one interstitial, pays the complete days,
// counts a day per pet, reloads the scene and greets the new day, with no error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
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

}  // namespace
}  // namespace app
