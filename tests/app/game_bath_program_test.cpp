// The bath on the game scene, through the program: the bath view looks down on the bath pet, so
// each of the four bath tools, dragged from the bath tools' bar over the pet, fills the bath bar
// to its end (the free-play care items, which share the tools' places, are put away while
// bathing); the finished bath is paid when the task ends. The listing names the tool in turn and
// where it works, so a bath can be played from it alone. A bath that is over, like a finished
// drag task, leaves every task of every pet to be played: the bath tools' panel goes with it and
// gives the care items back.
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

// Plays the game scene from `script` (standard input) on a later run's save of two pets, listing
// what can be pressed and touched at the end.
testing::ProgramResult PlayTwoPets(const std::filesystem::path& save, const std::string& script) {
  engine::testing_prefs::WriteFile(
      save, testing::LaterRunSave({{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}}));
  testing::ProgramOptions options;
  options.input = script;
  return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                              "--prefs", save.string(), "--list-buttons", "--script", "-"},
                             options);
}

// From the home view, once the information popup is closed.
constexpr std::string_view kPickPet0 = "click InfoCloseButton\nwait 3\ntap 346 218\nwait 3\n";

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

// A player who reads only the listing: the tool it names is dragged where it says, six times
// over, until the listing names the next; when it names none, the stage hint the buttons offer is
// asked for. The tools come in the bath's order and the bath is done and paid.
TEST(GameBathProgramTest, ABathIsPlayedFromTheListingAlone) {
  const engine::testing_prefs::TempDir dir;
  const std::filesystem::path save = dir / "prefs.txt";
  std::string script = std::string(kPickPet0) + "click BathingButton\nwait 4\n";
  const testing::ProgramResult opened = PlayTwoPets(save, script);
  testing::ExpectClean(opened);
  EXPECT_THAT(opened.out,
              ::testing::ContainsRegex("screen: bath tool A over the bath pet at [0-9]+ [0-9]+\n"));

  const std::regex toolLine("\n  (drag [0-9 ]+)   # bath tool ([ABCD]) over the bath pet\n");
  std::string tools;
  for (int round = 0; round < 16; ++round) {
    const testing::ProgramResult r = PlayTwoPets(save, script);
    testing::ExpectClean(r);
    if (testing::SavedInt(save, "BathDone") == 1) break;
    std::smatch match;
    if (std::regex_search(r.out, match, toolLine)) {
      if (tools.empty() || tools.back() != match[2].str()[0]) tools += match[2].str();
      for (int i = 0; i < 6; ++i) script += match[1].str() + "\nwait 0.2\n";
    } else {
      ASSERT_THAT(testing::ButtonsAtTheEnd(r.out), HasSubstr("click StageHintButton\n")) << r.out;
      script += "click StageHintButton\nwait 1\n";
    }
  }
  EXPECT_EQ(tools, "ABCD");
  ASSERT_EQ(testing::SavedInt(save, "BathDone"), 1);
  const testing::ProgramResult ended = PlayTwoPets(save, script + "wait 3\nclick EndTaskButton\nwait 4\n");
  testing::ExpectClean(ended);
  EXPECT_FLOAT_EQ(testing::SavedFloat(save, "Bathing0"), 0.75f);
}

// --- after a bath or a drag task: the care items, as the listing offers them

constexpr std::string_view kBathEndedAtOnce = "click BathingButton\nwait 3\nclick EndTaskButton\nwait 8\n";
// The four tools of bath_full.txt, each over the bath pet until its bar is full.
constexpr std::string_view kBathFinished =
    "click BathingButton\nwait 3\ndrag 312 70 312 560 5\nwait 1.5\ndrag 446 70 512 600 6\nwait 1.5\n"
    "drag 588 70 712 400 6.5\nwait 1.5\nclick StageHintButton\nwait 1\ndrag 730 70 560 600 6\nwait 3\n"
    "click EndTaskButton\nwait 8\n";

// Care item C dropped on the pet starts the drag task; its tool rubbed over the pet finishes it.
constexpr std::string_view kGroomingFinished =
    "drag 322 68 512 131 1\nwait 3\ndrag 542 106 490 5 1\nwait 0.2\ndrag 542 106 490 5 1\nwait 0.2\n"
    "drag 542 106 490 5 1\nwait 0.2\ndrag 542 106 490 5 1\nwait 6\n";

struct AfterTaskCase {
  const char* name;
  std::string script;  // played before the care items
  int pet;             // whose care items are placed then
};

std::string PrintCase(const ::testing::TestParamInfo<AfterTaskCase>& info) { return info.param.name; }

class GameCareItemsAfterATaskProgramTest : public ::testing::TestWithParam<AfterTaskCase> {
 protected:
  testing::ProgramResult Play(const std::string& script) { return PlayTwoPets(save_, script); }
  engine::testing_prefs::TempDir dir_;
  std::filesystem::path save_ = dir_ / "prefs.txt";
};

TEST_P(GameCareItemsAfterATaskProgramTest, TheCareItemsOfEveryPetCanBePlacedAfterIt) {
  const AfterTaskCase& c = GetParam();
  const testing::ProgramResult before = Play(c.script);
  testing::ExpectClean(before);
  EXPECT_THAT(before.out, HasSubstr("screen: panel BathItemsPanel opened"));
  EXPECT_THAT(before.out, HasSubstr("screen: panel BathItemsPanel closed"));
  const std::string dragA = testing::ListedCommand(before.out, "care item A to its spot");
  const std::string dragB = testing::ListedCommand(before.out, "care item B to its spot");
  ASSERT_THAT(dragA, ::testing::StartsWith("drag ")) << before.out;
  ASSERT_THAT(dragB, ::testing::StartsWith("drag ")) << before.out;

  const testing::ProgramResult after = Play(c.script + dragA + "\nwait 4\n" + dragB + "\nwait 4\n");
  testing::ExpectClean(after);
  EXPECT_EQ(testing::SavedInt(save_, "CareItemA" + std::to_string(c.pet)), 1) << after.out;
  EXPECT_EQ(testing::SavedInt(save_, "CareItemBPlaced" + std::to_string(c.pet)), 1) << after.out;
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food" + std::to_string(c.pet)), 0.76f);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GameCareItemsAfterATaskProgramTest,
    ::testing::Values(
        AfterTaskCase{"BathEndedAtOnce", std::string(kPickPet0) + std::string(kBathEndedAtOnce), 0},
        AfterTaskCase{"BathFinished", std::string(kPickPet0) + std::string(kBathFinished), 0},
        AfterTaskCase{"BathThenTraining",
                      std::string(kPickPet0) + std::string(kBathEndedAtOnce) +
                          "click TrainingMode\nwait 4\nclick EndTaskButton\nwait 8\n",
                      0},
        // The bath's pet is left (EndTaskButton) and the other one picked from the home view.
        AfterTaskCase{"BathForOnePetThenCareItemsForAnother",
                      std::string(kPickPet0) + std::string(kBathEndedAtOnce) +
                          "click EndTaskButton\nwait 4\ntap 673 218\nwait 4\n",
                      1},
        AfterTaskCase{"GroomingFinished", std::string(kPickPet0) + std::string(kGroomingFinished), 0}),
    PrintCase);

}  // namespace
}  // namespace app
