// The game played through by the built program, as a player would, from a fresh save: each step
// is one run of `petcare run` with its own script (scripts/playthrough/, read them in order to
// learn the game), on the same save, a repeatable seed and a clock a little later each time.
// After each step the save holds what the step did, and no step prints an error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunProgram;

// The save as `petcare prefs` lists it: key to value text. A missing key reads as 0 or "".
class Save {
 public:
  explicit Save(const std::string& listing) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t key = line.find('\t');
      const std::size_t type = line.find('\t', key + 1);
      if (key != std::string::npos && type != std::string::npos)
        values_[line.substr(0, key)] = line.substr(type + 1);
    }
  }
  [[nodiscard]] bool Has(const std::string& key) const { return values_.contains(key); }
  [[nodiscard]] int Int(const std::string& key) const { return Has(key) ? std::stoi(values_.at(key)) : 0; }
  [[nodiscard]] float Float(const std::string& key) const {
    return Has(key) ? std::stof(values_.at(key)) : 0.0f;
  }
  [[nodiscard]] std::string Text(const std::string& key) const { return Has(key) ? values_.at(key) : ""; }

 private:
  std::map<std::string, std::string> values_;
};

// How often `text` occurs in `output`.
std::size_t Count(const std::string& output, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
    ++n;
  return n;
}

struct Step {
  std::string_view script;  // in scripts/playthrough/
  std::string_view clock;   // the run's --clock
  std::vector<std::string> extra;
  std::function<void(const Save& before, const Save& after)> check;
};

class GamePlaythroughProgramTest : public ::testing::Test {
 protected:
  // Plays one step on the save and checks it; false when the run itself failed.
  bool Play(const Step& step) {
    SCOPED_TRACE(std::string(step.script));
    const Save before = Read();
    std::vector<std::string> args{"run",
                                  "--prefs",
                                  save_.string(),
                                  "--seed",
                                  "1",
                                  "--clock",
                                  std::string(step.clock),
                                  "--script",
                                  (fs::path(APP_SCRIPTS_DIR) / "playthrough" / step.script).string()};
    args.insert(args.end(), step.extra.begin(), step.extra.end());
    const ProgramResult r = RunProgram(args);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    output_ = r.out;
    step.check(before, Read());
    return r.status == 0;
  }
  [[nodiscard]] Save Read() const {
    if (!fs::exists(save_)) return Save("");
    const ProgramResult r = RunProgram({"prefs", "--prefs", save_.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return Save(r.out);
  }
  [[nodiscard]] std::size_t Printed(std::string_view text) const { return Count(output_, std::string(text)); }
  // Whether the last step's run printed `line` (a whole line).
  [[nodiscard]] bool PrintedLine(const std::string& line) const {
    return ("\n" + output_).find("\n" + line + "\n") != std::string::npos;
  }

  engine::testing_prefs::TempDir dir_;
  fs::path save_ = dir_ / "prefs.txt";
  std::string output_;
};

// The guest pet's name and model come from the seed.
constexpr std::string_view kPetName = "Bella";

const Step kFirstVisit{"01_first_visit.txt", "2026-01-01T08:00:00Z", {}, [](const Save&, const Save& s) {
                         EXPECT_EQ(s.Text("PetName0"), kPetName);
                         EXPECT_EQ(s.Int("PetUnlocked0"), 1);
                         EXPECT_EQ(s.Int("PetCreated0"), 1);
                         EXPECT_EQ(s.Float("Food0"), 0.75f);
                         EXPECT_EQ(s.Float("Energy0"), 1.0f);
                         EXPECT_EQ(s.Int("TutorialStep"), 0);
                         EXPECT_EQ(s.Int("DayCount"), 1);
                         EXPECT_EQ(s.Int("Level"), 1);
                         EXPECT_EQ(s.Int("Coins"), 0);
                         EXPECT_EQ(s.Int("FreePlayMode"), 1);
                       }};

const Step kTutorial{"02_tutorial.txt", "2026-01-01T08:10:00Z", {}, [](const Save&, const Save& s) {
                       EXPECT_EQ(s.Int("TutorialStep"), 25);
                       EXPECT_EQ(s.Text("PetName0"), kPetName);  // the same guest, by the same seed
                       EXPECT_GT(s.Float("PlayTime"), 0.0f);     // the clock runs once the tutorial has begun
                     }};

const Step kCareItems{"03_care_items.txt", "2026-01-01T08:20:00Z", {}, [](const Save& b, const Save& s) {
                        EXPECT_EQ(s.Int("CareItemA0"), 1);
                        EXPECT_EQ(s.Int("CareItemBPlaced0"), 1);
                        EXPECT_NEAR(s.Float("Food0"), b.Float("Food0") + 2 * 0.13f, 1e-4f);
                        EXPECT_EQ(s.Int("SelectedPet"), 0);
                      }};

TEST_F(GamePlaythroughProgramTest, AFreshSavePlaysThroughEveryTaskAndASecondRunContinues) {
  ASSERT_TRUE(Play(kFirstVisit));
  EXPECT_TRUE(PrintedLine("info: scene loaded: Loading"));
  EXPECT_TRUE(PrintedLine("info: scene loaded: Menu"));
  EXPECT_TRUE(PrintedLine("screen: HintText: \"Here comes " + std::string(kPetName) + "\""));

  ASSERT_TRUE(Play(kTutorial));
  Play(kCareItems);

  // Each task ends paid: its care value up by a quarter, the pet's energy down by a quarter.
  Play({"04_bathing.txt", "2026-01-01T08:30:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_NEAR(s.Float("Bathing0"), b.Float("Bathing0") + 0.25f, 1e-4f);
          EXPECT_NEAR(s.Float("Energy0"), b.Float("Energy0") - 0.25f, 1e-4f);
          EXPECT_EQ(s.Int("BathDone"), 0);  // paid once, then cleared
          EXPECT_EQ(s.Int("BathingMode"), 0);
          EXPECT_EQ(s.Int("FreePlayMode"), 1);
        }});

  Play({"05_training.txt", "2026-01-01T08:40:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_NEAR(s.Float("Training0"), b.Float("Training0") + 0.25f, 1e-4f);
          EXPECT_NEAR(s.Float("Energy0"), b.Float("Energy0") - 0.25f, 1e-4f);
          EXPECT_EQ(s.Int("TrainingMode"), 0);
          EXPECT_EQ(s.Int("FreePlayMode"), 1);
        }});
  EXPECT_TRUE(PrintedLine("screen: ResultLine1: \"Your pet cleared 10 of 10 hurdles\""));
  EXPECT_EQ(Printed("of 10 hurdles\""), 1u);  // one result, not a second one counting none

  Play({"07_tracking.txt", "2026-01-01T09:00:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_NEAR(s.Float("Energy0"), b.Float("Energy0") - 0.25f, 1e-4f);
          EXPECT_EQ(s.Int("TrackingMode"), 0);
          EXPECT_EQ(s.Int("FreePlayMode"), 1);
        }});

  Play({"08_day_end.txt", "2026-01-01T09:10:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_EQ(s.Int("DayCount"), b.Int("DayCount") + 1);
          EXPECT_EQ(s.Int("DayCountSeen"), s.Int("DayCount"));
          EXPECT_EQ(s.Int("Coins"), b.Int("Coins") + 250);  // the pet's day was complete
          EXPECT_EQ(s.Int("Experience"), b.Int("Experience") + 100);
          EXPECT_EQ(s.Int("Level"), 2);
        }});
  EXPECT_EQ(Printed("info: interstitial shown"), 2u);  // after the menu, and once for the day
  EXPECT_TRUE(PrintedLine("screen: MessageText: \"Day 2 begins!\""));

  // Two rewards of 20 to 50 coins, six hours apart.
  Play({"09_daily_reward.txt", "2026-01-01T09:20:00Z", {"--fps", "10"}, [](const Save& b, const Save& s) {
          const int paid = s.Int("Coins") - b.Int("Coins");
          EXPECT_GE(paid, 40);
          EXPECT_LE(paid, 100);
          EXPECT_EQ(s.Int("CoinsEarnedTotal") - b.Int("CoinsEarnedTotal"), paid);
          EXPECT_NE(s.Text("NextRewardTime"), "");
        }});
  EXPECT_EQ(Printed("screen: DailyRewardAmount: \"You got "), 2u);

  Play({"10_video_coins.txt", "2026-01-01T15:30:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_EQ(s.Int("Coins"), b.Int("Coins") + 200);
        }});

  Play({"11_stage.txt", "2026-01-01T15:40:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_GE(b.Int("Coins"), 500);
          EXPECT_EQ(s.Int("StageUnlocked2"), 1);
          EXPECT_EQ(s.Int("CurrentStage"), 2);
          EXPECT_EQ(s.Int("Coins"), b.Int("Coins"));  // a threshold, not a price
        }});

  Play({"12_pet_shop.txt", "2026-01-01T15:50:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_EQ(s.Int("Coins"), b.Int("Coins") - 500);
          EXPECT_EQ(s.Int("PetsOwned"), 2);
          EXPECT_EQ(s.Int("PetUnlocked1"), 1);
          EXPECT_EQ(s.Int("PetCreated1"), 1);
          EXPECT_NE(s.Text("PetName1"), "");
          EXPECT_NE(s.Text("PetName1"), s.Text("PetName0"));
        }});

  Play({"13_rate_us.txt", "2026-01-01T16:00:00Z", {}, [](const Save& b, const Save& s) {
          EXPECT_EQ(s.Int("Coins"), b.Int("Coins"));
        }});

  Save before = Read();
  Play({"14_second_run.txt", "2026-01-02T08:00:00Z", {}, [](const Save& b, const Save& s) {
          for (const char* key : {"Coins", "PetsOwned", "TutorialStep", "CurrentStage", "DayCount", "Level"})
            EXPECT_EQ(s.Int(key), b.Int(key)) << key;
          EXPECT_EQ(s.Text("PetName1"), b.Text("PetName1"));
        }});
  EXPECT_TRUE(PrintedLine("screen: CoinsText: \"" + before.Text("Coins") + "\""));
  EXPECT_TRUE(PrintedLine("screen: DayLabel: \"" + before.Text("DayCount") + "\""));
  EXPECT_EQ(Printed("Here comes"), 0u);  // no guest: the player has pets of their own
}

}  // namespace
}  // namespace app
