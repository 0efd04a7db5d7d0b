// One day of the game along the roads a player takes that the other day tests do not, played by
// the built program from the screen alone, on a save with three pets: a pet bought first and the
// shop closed; the second pet's two training courses in one visit, each played only by pressing
// the command button the screen shows white; care items given to the second pet, whose area is
// left while it still walks to one, then to the first pet; the third pet's bath, over which the
// stage unlock the coins no longer reach opens and is closed; then the day's end. The day ends
// clean (no warning: a press the screen did not offer is refused with one) and pays the three
// complete pets, and only them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing_prefs::ReadFile;
using engine::testing_prefs::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

const fs::path kDays = fs::path(APP_SCRIPTS_DIR) / "days";

// Pet 0 lacks food, pet 1 food and training, pet 2 bathing: each is complete only with what the
// day gives it. The coins buy the fourth pet (1500) and then fall short of stage 2 (500).
constexpr int kStartCoins = 1900;
constexpr int kPetPrice = 1500;
const std::vector<testing::SavedPet> kPets{
    {0.75f, 1.0f, 1.0f, 1.0f}, {0.75f, 0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.75f, 1.0f}};

std::string SaveWithCoins(int coins) {
  std::string save = testing::LaterRunSave(kPets);
  return save + "int\tCoins\t" + std::to_string(coins) + "\n";
}

// How long a script takes: its waits and its drags.
double ScriptSeconds(const std::string& script) {
  double seconds = 0.0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string command;
    words >> command;
    double value = 0.0;
    if (command == "wait") {
      words >> value;
    } else if (command == "drag") {
      double x1, y1, x2, y2;
      words >> x1 >> y1 >> x2 >> y2 >> value;
    }
    seconds += value;
  }
  return seconds;
}

std::string Wait(double seconds) {
  std::ostringstream out;
  out << "wait " << std::fixed << std::setprecision(3) << std::max(seconds, 0.0) << "\n";
  return out.str();
}

// The command button a line says turns white, or none.
std::optional<std::string> TurnsWhite(const std::string& text) {
  const std::size_t turns = text.find(" turns white");
  if (!text.starts_with("screen: ") || turns == std::string::npos) return std::nullopt;
  return text.substr(8, turns - 8);
}

// A hurdle's checkpoint passed: `info: N`.
std::optional<int> Checkpoint(const std::string& text) {
  if (!text.starts_with("info: ") || text.size() < 7) return std::nullopt;
  const std::string number = text.substr(6);
  if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(number);
}

constexpr double kReaction = 0.5;    // a press comes this long after what the player saw
constexpr double kNoNewCommand = 1;  // after a checkpoint, a new command shows within this time
constexpr double kLookAhead = 14;    // every course's next sign comes within this time

class GameDayRoadsProgramTest : public ::testing::Test {
 protected:
  // Plays `script` on the day's starting save, with timestamps.
  testing::ProgramResult Play(const std::string& script) const {
    WriteFile(save_, SaveWithCoins(kStartCoins));
    testing::ProgramOptions options;
    options.input = script;
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                                "--prefs", save_.string(), "--script", "-", "--timestamps"},
                               options);
  }

  // The presses of one training course played from the screen after `before`, which ends with the
  // training button, and the close of its result. Half a second after a command button turns
  // white it is pressed; a checkpoint passed with no new command shown means the next hurdle asks
  // the same one, which is pressed again. Each round plays the day so far, up to the next sign.
  std::string FollowTheCourse(const std::string& before) const {
    const double start = ScriptSeconds(before);
    std::string presses;
    for (int round = 0; round < 40; ++round) {
      const double now = start + ScriptSeconds(presses);
      const testing::ProgramResult r = Play(before + presses + Wait(kLookAhead));
      const std::vector<testing::TimedLine> shown = testing::TimedLines(r.out);
      std::string white;
      int passed = 0;
      bool followed = false;  // a sign after the last press was followed
      for (const testing::TimedLine& line : shown) {
        if (line.at <= start) continue;
        const std::optional<std::string> turned = TurnsWhite(line.text);
        const std::optional<int> checkpoint = Checkpoint(line.text);
        if (line.at <= now) {
          if (turned) white = *turned;
          if (checkpoint) passed = *checkpoint;
          continue;
        }
        if (line.text.starts_with("screen: CourseResultLine1: ")) {
          return presses + Wait(line.at + 1.0 - now) + "click RouteResultClose\nwait 3\n";
        }
        if (turned) {
          presses += Wait(line.at + kReaction - now) + "click " + *turned + "\n";
          followed = true;
          break;
        }
        if (checkpoint && *checkpoint > passed && *checkpoint < 10) {
          const double quiet = line.at + kNoNewCommand;
          const bool announced =
              std::any_of(shown.begin(), shown.end(), [&](const testing::TimedLine& later) {
                return later.at > line.at && later.at <= quiet && TurnsWhite(later.text).has_value();
              });
          if (announced) continue;  // the announcement is the next sign
          if (white.empty()) {
            ADD_FAILURE() << "hurdle " << *checkpoint + 1 << " asks a command no button showed\n" << r.out;
            return presses;
          }
          presses += Wait(quiet - now) + "click " + white + "\n";
          followed = true;
          break;
        }
      }
      if (!followed) {
        ADD_FAILURE() << "nothing to follow " << kLookAhead << " s after " << now << "\n" << r.out;
        return presses;
      }
    }
    ADD_FAILURE() << "the course did not end";
    return presses;
  }

  engine::testing_prefs::TempDir dir_;
  fs::path save_ = dir_ / "prefs.txt";
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

const std::string kPickPet0 = "tap 344 218\nwait 3\n";
const std::string kPickPet1 = "tap 675 218\nwait 3\n";
const std::string kPickPet2 = "tap 1006 218\nwait 3\n";
const std::string kLeaveArea = "click EndTaskButton\nwait 3\n";
const std::string kCareItemA = "drag 467 71 305 136 1\n";
const std::string kCareItemB = "drag 596 71 719 136 1\n";

std::string BuyAPetScript() {
  return "click ShopOpenButton\nwait 0.5\nclick PetOffer3\nwait 0.5\nclick AdoptButton\nwait 0.5\n"
         "click OfferConfirmButton\nwait 0.5\nclick IntroTapButton\nwait 1.5\nclick ShopCloseButton\nwait "
         "2\n";
}

// The bath, with stage 2 asked for first: its unlock is confirmed, refused for the coins, and its
// message closed; the stage buttons are put away and the bath's tools played.
std::string BathWithAStageUnlockScript() {
  std::string bath = ReadFile(kDays / "bath.txt");
  const std::string opening = "click BathingButton\nwait 3\n";
  bath.replace(bath.find(opening), opening.size(),
               opening +
                   "click StageToggleButton\nwait 1\nclick StageButton2\nwait 1\n"
                   "click StageUnlockConfirmButton\nwait 1\nclick StageMessageCloseButton\nwait 1\n"
                   "click StageToggleButton\nwait 1\n");
  return bath;
}

TEST_F(GameDayRoadsProgramTest, ADayAlongEveryRoadEndsCleanAndPaysTheCompletePets) {
  std::string script = "wait 3\nclick InfoCloseButton\nwait 1\n" + BuyAPetScript();
  script += kPickPet1;
  for (int course = 0; course < 2; ++course) {
    script += "click TrainingMode\n";
    script += FollowTheCourse(script);
  }
  script += kCareItemA + "wait 25\n" + kCareItemB + "wait 5\n" + kLeaveArea;  // left on the way to B
  script += kPickPet0 + kCareItemA + "wait 25\n" + kCareItemB + "wait 25\n" + kLeaveArea;
  script += kPickPet2 + BathWithAStageUnlockScript() + kLeaveArea;
  script += ReadFile(kDays / "day_end.txt");

  const testing::ProgramResult r = Play(script);
  ASSERT_EQ(r.status, 0) << r.err << "\nscript:\n" << script;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  const std::string& out = r.out;

  // Both courses taken whole from what the screen showed; the pets fed in turn; the bath ended.
  EXPECT_EQ(Count(out, "screen: CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\""), 2u) << out;
  for (const char* pet : {"Pet1", "Pet0"})
    for (const char* item : {" walks to care item A", " is at care item A", " walks to care item B"})
      EXPECT_THAT(out, HasSubstr(std::string("info: pet: ") + pet + item)) << pet << item;
  EXPECT_THAT(out, HasSubstr("info: pet: Pet0 is at care item B"));
  EXPECT_THAT(out,
              HasSubstr("screen: StageMessageText: \"Stage 2 is already open, or you need 500 coins.\""));
  EXPECT_THAT(out, HasSubstr("screen: StageMessageText: \"Halfway there! Keep drying\""));

  // Three results, one for each complete pet, then the next day; the new pet is not one of them.
  EXPECT_EQ(Count(out, "screen: ResultText: \"Day complete!\""), 3u) << out;
  testing::ExpectInOrder(out, {"screen: ResultPetName: \"Pet0\"", "screen: ResultPetName: \"Pet1\"",
                               "screen: ResultPetName: \"Pet2\"", "screen: MessageText: \"Day 4 begins!\""});

  const int paid = 3 * 250;
  EXPECT_EQ(testing::SavedInt(save_, "Coins"), kStartCoins - kPetPrice + paid);
  EXPECT_EQ(testing::SavedInt(save_, "CoinsEarnedTotal"), paid);
  EXPECT_EQ(testing::SavedInt(save_, "Experience"), 300);
  EXPECT_EQ(testing::SavedInt(save_, "Level"), 4);
  EXPECT_EQ(testing::SavedInt(save_, "DayCount"), 4);
  EXPECT_EQ(testing::SavedInt(save_, "PetsOwned"), 4);
  EXPECT_FALSE(testing::SavedValue(save_, "StageUnlocked2").has_value());
  for (int slot = 0; slot < 3; ++slot) {
    const std::string s = std::to_string(slot);
    EXPECT_FALSE(testing::SavedValue(save_, "CareItemA" + s).has_value()) << slot;  // a new day's care
    EXPECT_FALSE(testing::SavedValue(save_, "CareItemBPlaced" + s).has_value()) << slot;
  }
  EXPECT_EQ(testing::SavedInt(save_, "TrainingMode"), 0);
  EXPECT_EQ(testing::SavedInt(save_, "BathingMode"), 0);
}

}  // namespace
}  // namespace app
