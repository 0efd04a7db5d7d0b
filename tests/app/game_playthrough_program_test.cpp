// The game played through by the built program, as a player would, from a fresh save: each step
// is one run of `petcare run` with its own script (scripts/playthrough/, read them in order to
// learn the game), on the same save, a repeatable seed and a clock a little later each time.
// After each step the save holds what the step did, and no step prints an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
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

// What one step's run left: the save before and after it, and what it printed.
struct Played {
  Save before;
  Save after;
  std::string out;

  [[nodiscard]] std::size_t Printed(std::string_view text) const { return Count(out, std::string(text)); }
  [[nodiscard]] bool PrintedLine(const std::string& line) const {
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
  }
  // Expects each text in the output, each after the one before it.
  void ExpectInOrder(std::initializer_list<std::string_view> texts) const {
    std::size_t at = 0;
    for (const std::string_view text : texts) {
      const std::size_t found = out.find(text, at);
      if (found == std::string::npos) {
        ADD_FAILURE() << "not printed (in this order): " << text;
        return;
      }
      at = found + text.size();
    }
  }
  // Whether the screen still offered the button when the run ended (the program's --list-buttons).
  [[nodiscard]] bool Offers(const std::string& button) const {
    const std::size_t list = out.rfind("\nbuttons:\n");
    return list != std::string::npos && out.find("  click " + button + "\n", list) != std::string::npos;
  }
};

struct Step {
  std::string_view script;  // in scripts/playthrough/
  std::string_view clock;   // the run's --clock
  std::vector<std::string> extra;
  std::function<void(const Played&)> check;
};

// The guest pet's name comes from the seed.
constexpr std::string_view kPetName = "Bella";

const Step kFirstVisit{
    "01_first_visit.txt", "2026-01-01T08:00:00Z", {}, [](const Played& p) {
      const Save& s = p.after;
      EXPECT_TRUE(p.PrintedLine("screen: LoadingProgressLabel: \"100%\""));
      EXPECT_TRUE(p.PrintedLine("info: scene loaded: Menu"));
      // The guest walks in and waits at the gate.
      p.ExpectInOrder({"info: pet: Bella walks in", "screen: HintText: \"Here comes Bella\"",
                       "info: pet: Bella waits at the gate"});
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

const Step kTutorial{
    "02_tutorial.txt", "2026-01-01T08:10:00Z", {}, [](const Played& p) {
      EXPECT_EQ(p.after.Int("TutorialStep"), 25);
      // The welcome sends the guest to the door and home, and brings the walk's dog back.
      p.ExpectInOrder({"info: pet: Bella walks to the door", "info: pet: Bella walks home",
                       "info: pet: Bella is at home"});
      p.ExpectInOrder({"info: walk dog: walks to waypoint 4", "info: walk dog: stands at waypoint 1"});
      EXPECT_EQ(p.after.Text("PetName0"), kPetName);  // the same guest, by the same seed
      EXPECT_GT(p.after.Float("PlayTime"),
                0.0f);  // the clock runs once the tutorial has begun
    }};

const Step kCareItems{
    "03_care_items.txt", "2026-01-01T08:20:00Z", {}, [](const Played& p) {
      EXPECT_EQ(p.after.Int("CareItemA0"), 1);
      EXPECT_EQ(p.after.Int("CareItemBPlaced0"), 1);
      EXPECT_NEAR(p.after.Float("Food0"), p.before.Float("Food0") + 2 * 0.13f, 1e-4f);
      EXPECT_EQ(p.after.Int("SelectedPet"), 0);
      p.ExpectInOrder({"info: pet: Bella walks to care item A", "info: pet: Bella is at care item A",
                       "info: pet: Bella walks home", "info: pet: Bella is at home",
                       "info: pet: Bella walks to care item B", "info: pet: Bella is at care item B",
                       "info: pet: Bella walks home", "info: pet: Bella is at home"});
    }};

// Each task ends paid: its care value up by a quarter, the pet's energy down by a quarter.
const Step kBathing{"04_bathing.txt", "2026-01-01T08:30:00Z", {}, [](const Played& p) {
                      EXPECT_NEAR(p.after.Float("Bathing0"), p.before.Float("Bathing0") + 0.25f, 1e-4f);
                      EXPECT_NEAR(p.after.Float("Energy0"), p.before.Float("Energy0") - 0.25f, 1e-4f);
                      EXPECT_EQ(p.after.Int("BathDone"), 0);  // paid once, then cleared
                      // Each tool passes the half-way mark of its bar, in the order of the bath.
                      p.ExpectInOrder({"Halfway there! Keep scrubbing", "Halfway there! Keep rinsing",
                                       "Halfway there! Keep scrubbing", "Halfway there! Keep drying"});
                      EXPECT_EQ(p.after.Int("BathingMode"), 0);
                      EXPECT_EQ(p.after.Int("FreePlayMode"), 1);
                    }};

const Step kTraining{
    "05_training.txt", "2026-01-01T08:40:00Z", {}, [](const Played& p) {
      EXPECT_NEAR(p.after.Float("Training0"), p.before.Float("Training0") + 0.25f, 1e-4f);
      EXPECT_NEAR(p.after.Float("Energy0"), p.before.Float("Energy0") - 0.25f, 1e-4f);
      EXPECT_EQ(p.after.Int("TrainingMode"), 0);
      EXPECT_EQ(p.after.Int("FreePlayMode"), 1);
      // Both countdowns are seen to their end, and the course's result counts every hurdle.
      p.ExpectInOrder({"screen: TaskTimer: \"1\"", "screen: TaskTimer: \"Go!\""});
      EXPECT_TRUE(p.PrintedLine("screen: CourseCountdown: \"Run!\""));
      EXPECT_TRUE(p.PrintedLine("screen: CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\""));
      EXPECT_EQ(p.Printed("cleared 0 of 10"), 0u);
    }};

// The walk's sign sends the dog out; the finished tutorial stays finished (no tour starts again).
const Step kWalks{
    "06_walks.txt", "2026-01-01T08:50:00Z", {}, [](const Played& p) {
      p.ExpectInOrder({"info: pet: Bella is on spot 3", "info: walk dog: walks to waypoint 2",
                       "info: walk dog: walks to waypoint 5", "info: walk dog: stands at waypoint 5"});
      EXPECT_EQ(p.after.Int("SelectedPet"), 11);
      EXPECT_EQ(p.after.Int("TutorialStep"), 25);
    }};

const Step kTracking{
    "07_tracking.txt", "2026-01-01T09:00:00Z", {}, [](const Played& p) {
      EXPECT_NEAR(p.after.Float("Energy0"), p.before.Float("Energy0") - 0.25f, 1e-4f);
      EXPECT_EQ(p.after.Int("TrackingMode"), 0);
      EXPECT_EQ(p.after.Int("FreePlayMode"), 1);
      p.ExpectInOrder({"info: tracking: stage 1", "info: tracking: stage 4", "info: tracking: stage 0"});
    }};

const Step kDayEnd{"08_day_end.txt", "2026-01-01T09:10:00Z", {}, [](const Played& p) {
                     const Save& b = p.before;
                     const Save& s = p.after;
                     EXPECT_EQ(s.Int("DayCount"), b.Int("DayCount") + 1);
                     EXPECT_EQ(s.Int("DayCountSeen"), s.Int("DayCount"));
                     EXPECT_EQ(s.Int("Coins"), b.Int("Coins") + 250);  // the pet's day was complete
                     EXPECT_EQ(s.Int("Experience"), b.Int("Experience") + 100);
                     EXPECT_EQ(s.Int("Level"), 2);
                     EXPECT_EQ(p.Printed("info: interstitial shown"),
                               2u);  // after the menu, and one for the day
                     EXPECT_TRUE(p.PrintedLine("screen: MessageText: \"Day 2 begins!\""));
                     EXPECT_FALSE(p.Offers("BackToGameButton"));  // the message has gone
                   }};

// Two rewards of 20 to 50 coins, six hours apart, each shown with its amount.
const Step kDailyReward{"09_daily_reward.txt", "2026-01-01T09:20:00Z", {"--fps", "10"}, [](const Played& p) {
                          const int paid = p.after.Int("Coins") - p.before.Int("Coins");
                          EXPECT_GE(paid, 40);
                          EXPECT_LE(paid, 100);
                          EXPECT_EQ(p.after.Int("CoinsEarnedTotal") - p.before.Int("CoinsEarnedTotal"), paid);
                          EXPECT_NE(p.after.Text("NextRewardTime"), "");
                          EXPECT_EQ(p.Printed("screen: DailyRewardAmount: \"You got "), 2u);
                        }};

const Step kVideoCoins{"10_video_coins.txt", "2026-01-01T15:30:00Z", {}, [](const Played& p) {
                         EXPECT_EQ(p.after.Int("Coins"), p.before.Int("Coins") + 200);
                       }};

const Step kStage{"11_stage.txt", "2026-01-01T15:40:00Z", {}, [](const Played& p) {
                    EXPECT_GE(p.before.Int("Coins"), 500);
                    EXPECT_EQ(p.after.Int("StageUnlocked2"), 1);
                    EXPECT_EQ(p.after.Int("CurrentStage"), 2);
                    EXPECT_EQ(p.after.Int("Coins"), p.before.Int("Coins"));  // a threshold, not a price
                  }};

const Step kPetShop{"12_pet_shop.txt", "2026-01-01T15:50:00Z", {}, [](const Played& p) {
                      const Save& s = p.after;
                      EXPECT_EQ(s.Int("Coins"), p.before.Int("Coins") - 500);
                      EXPECT_EQ(s.Int("PetsOwned"), 2);
                      EXPECT_EQ(s.Int("PetUnlocked1"), 1);
                      EXPECT_EQ(s.Int("PetCreated1"), 1);
                      EXPECT_NE(s.Text("PetName1"), "");
                      EXPECT_NE(s.Text("PetName1"), s.Text("PetName0"));
                      // The shop, its offer and the introduction have left the screen.
                      for (const char* button : {"AdoptButton", "OfferConfirmButton", "PetShopCloseButton",
                                                 "MessageCloseButton", "IntroTapButton", "ShopCloseButton"})
                        EXPECT_FALSE(p.Offers(button)) << button;
                    }};

const Step kRateUs{"13_rate_us.txt", "2026-01-01T16:00:00Z", {}, [](const Played& p) {
                     EXPECT_EQ(p.Printed("info: open URL: market://"), 1u);  // the store, for 3.5 stars
                     EXPECT_EQ(p.Printed("info: open URL: mailto:"), 1u);    // the mail, for 3
                     EXPECT_TRUE(p.PrintedLine("screen: panel RateDialog closed"));
                     EXPECT_FALSE(p.Offers("RateStar1"));
                     EXPECT_EQ(p.after.Int("Coins"), p.before.Int("Coins"));  // a rating stores nothing
                   }};

const Step kSecondRun{
    "14_second_run.txt", "2026-01-02T08:00:00Z", {}, [](const Played& p) {
      const Save& b = p.before;
      for (const char* key : {"Coins", "PetsOwned", "TutorialStep", "CurrentStage", "DayCount", "Level"})
        EXPECT_EQ(p.after.Int(key), b.Int(key)) << key;
      EXPECT_EQ(p.after.Text("PetName1"), b.Text("PetName1"));
      EXPECT_TRUE(p.PrintedLine("screen: CoinsText: \"" + b.Text("Coins") + "\""));
      EXPECT_TRUE(p.PrintedLine("screen: DayLabel: \"" + b.Text("DayCount") + "\""));
      EXPECT_EQ(p.Printed("Here comes"), 0u);  // no guest: the player has pets of their own
    }};

// The whole game, in order.
const std::vector<const Step*> kSteps{&kFirstVisit, &kTutorial, &kCareItems, &kBathing,     &kTraining,
                                      &kWalks,      &kTracking, &kDayEnd,    &kDailyReward, &kVideoCoins,
                                      &kStage,      &kPetShop,  &kRateUs,    &kSecondRun};

class GamePlaythroughProgramTest : public ::testing::Test {
 protected:
  // Plays one step on the save and checks what it left.
  void Play(const Step& step) {
    SCOPED_TRACE(std::string(step.script));
    Played played{Read(), Save(""), ""};
    std::vector<std::string> args{"run",
                                  "--prefs",
                                  save_.string(),
                                  "--seed",
                                  "1",
                                  "--clock",
                                  std::string(step.clock),
                                  "--script",
                                  (fs::path(APP_SCRIPTS_DIR) / "playthrough" / step.script).string(),
                                  "--list-buttons"};
    args.insert(args.end(), step.extra.begin(), step.extra.end());
    const ProgramResult r = RunProgram(args);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    played.after = Read();
    played.out = r.out;
    step.check(played);
  }
  [[nodiscard]] Save Read() const {
    if (!fs::exists(save_)) return Save("");
    const ProgramResult r = RunProgram({"prefs", "--prefs", save_.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return Save(r.out);
  }

  engine::testing_prefs::TempDir dir_;
  fs::path save_ = dir_ / "prefs.txt";
};

TEST_F(GamePlaythroughProgramTest, AFreshSavePlaysThroughEveryTaskAndASecondRunContinues) {
  for (const Step* step : kSteps) Play(*step);
}

}  // namespace
}  // namespace app
