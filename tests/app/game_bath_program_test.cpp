// The bath on the game scene, through the program: the bath view looks down on the bath pet, so
// each of the four bath tools, dragged from the bath tools' bar over the pet, fills the bath bar
// to its end (the free-play care items, which share the tools' places, are put away while
// bathing); the finished bath is paid when the task ends. A bath that is over leaves every task
// of every pet to be played: the bath tools go with it and give the care items back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"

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

// --- after a bath: the care items, as the listing offers them

constexpr std::string_view kPickPet0 = "wait 3\ntap 346 218\nwait 3\n";  // from the home view
constexpr std::string_view kBathEndedAtOnce = "click BathingButton\nwait 3\nclick EndTaskButton\nwait 8\n";
// The four tools of bath_full.txt, each over the bath pet until its bar is full.
constexpr std::string_view kBathFinished =
    "click BathingButton\nwait 3\ndrag 312 70 312 560 5\nwait 1.5\ndrag 446 70 512 600 6\nwait 1.5\n"
    "drag 588 70 712 400 6.5\nwait 1.5\nclick StageHintButton\nwait 1\ndrag 730 70 560 600 6\nwait 3\n"
    "click EndTaskButton\nwait 8\n";

struct AfterBathCase {
  const char* name;
  std::string script;  // played before the care items
  int pet;             // whose care items are placed then
};

std::string PrintCase(const ::testing::TestParamInfo<AfterBathCase>& info) { return info.param.name; }

class GameAfterBathProgramTest : public ::testing::TestWithParam<AfterBathCase> {
 protected:
  testing::ProgramResult Play(const std::string& script) {
    engine::testing_prefs::WriteFile(
        save_, testing::LaterRunSave({{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}}));
    testing::ProgramOptions options;
    options.input = script;
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                                "--prefs", save_.string(), "--list-buttons", "--script", "-"},
                               options);
  }
  engine::testing_prefs::TempDir dir_;
  std::filesystem::path save_ = dir_ / "prefs.txt";
};

// The command of the final listing's line that ends with "# LABEL".
std::string ListedCommand(const std::string& out, const std::string& label) {
  std::smatch match;
  const std::regex line("\n  ((tap|drag)[ 0-9]+?)   # " + label + "\n");
  return std::regex_search(out, match, line) ? std::string(match[1]) : std::string();
}

TEST_P(GameAfterBathProgramTest, TheCareItemsOfEveryPetCanBePlacedAfterABath) {
  const AfterBathCase& c = GetParam();
  const testing::ProgramResult before = Play(c.script);
  testing::ExpectClean(before);
  EXPECT_THAT(before.out, HasSubstr("screen: panel BathItemsPanel opened"));
  EXPECT_THAT(before.out, HasSubstr("screen: panel BathItemsPanel closed"));
  const std::string dragA = ListedCommand(before.out, "care item A to its spot");
  const std::string dragB = ListedCommand(before.out, "care item B to its spot");
  ASSERT_THAT(dragA, ::testing::StartsWith("drag ")) << before.out;
  ASSERT_THAT(dragB, ::testing::StartsWith("drag ")) << before.out;

  const testing::ProgramResult after = Play(c.script + dragA + "\nwait 4\n" + dragB + "\nwait 4\n");
  testing::ExpectClean(after);
  EXPECT_EQ(testing::SavedInt(save_, "CareItemA" + std::to_string(c.pet)), 1) << after.out;
  EXPECT_EQ(testing::SavedInt(save_, "CareItemBPlaced" + std::to_string(c.pet)), 1) << after.out;
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food" + std::to_string(c.pet)), 0.76f);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GameAfterBathProgramTest,
    ::testing::Values(AfterBathCase{"BathEndedAtOnce", std::string(kPickPet0) + std::string(kBathEndedAtOnce),
                                    0},
                      AfterBathCase{"BathFinished", std::string(kPickPet0) + std::string(kBathFinished), 0},
                      AfterBathCase{"BathThenTraining",
                                    std::string(kPickPet0) + std::string(kBathEndedAtOnce) +
                                        "click TrainingMode\nwait 4\nclick EndTaskButton\nwait 8\n",
                                    0},
                      // The bath's pet is left (EndTaskButton) and the other one picked from the home view.
                      AfterBathCase{"BathForOnePetThenCareItemsForAnother",
                                    std::string(kPickPet0) + std::string(kBathEndedAtOnce) +
                                        "click EndTaskButton\nwait 4\ntap 673 218\nwait 4\n",
                                    1}),
    PrintCase);

}  // namespace
}  // namespace app
