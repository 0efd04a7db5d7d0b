// Several days of the game with three pets, played by the built program as a player would: one
// run of the game scene a day on the same save, in which every pet gets every task, in an order
// of its own each day (on the first day the bath comes first for every pet), and the day ends with
// End Day and the three results. The script of a day is put together from the tasks' scripts in
// scripts/days/. After each day the save shows each pet's complete day counted and paid, and
// nothing else paid; no run prints a warning or an error (a click on a button that a popup
// covers is refused with a warning, so a clean run pressed only what a player could reach).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
using ::testing::HasSubstr;
using ::testing::Not;

const fs::path kScripts = fs::path(APP_SCRIPTS_DIR) / "days";

enum class Task { kCareItemA, kCareItemB, kBath, kTraining, kTracking, kSpot };

std::string TaskScript(Task task) {
  switch (task) {
    case Task::kCareItemA: return ReadFile(kScripts / "care_item_a.txt");
    case Task::kCareItemB: return ReadFile(kScripts / "care_item_b.txt");
    case Task::kBath: return ReadFile(kScripts / "bath.txt");
    case Task::kTraining: return ReadFile(kScripts / "training.txt");
    case Task::kTracking: return ReadFile(kScripts / "tracking.txt");
    case Task::kSpot: return ReadFile(kScripts / "spot.txt");
  }
  return "";
}

constexpr int kPets = 3;
// Where each pet stands in the home view: a tap there picks its area.
const std::vector<std::string> kPetTaps{"tap 344 218", "tap 675 218", "tap 1006 218"};

struct Visit {
  int slot;
  std::vector<Task> tasks;
};

struct Day {
  std::string clock;
  std::vector<Visit> visits;  // one for each pet, in the order played
  int signBefore;             // the walk's sign is tapped before this visit (the number of visits: after all)
  std::string sign;           // its script
};

using enum Task;

// Every pet gets all six tasks each day, in an order of its own, and the pets are visited in a
// different order each day; the walk's sign comes first, between visits and last.
const std::vector<Day> kDaysPlayed{
    {"2026-01-01T08:00:00Z",
     {{0, {kBath, kCareItemA, kCareItemB, kTraining, kTracking, kSpot}},
      {1, {kBath, kSpot, kTraining, kCareItemB, kTracking, kCareItemA}},
      {2, {kBath, kTracking, kSpot, kTraining, kCareItemB, kCareItemA}}},
     0,
     "walk_sign_tour.txt"},
    {"2026-01-02T08:00:00Z",
     {{2, {kTracking, kTraining, kBath, kCareItemA, kSpot, kCareItemB}},
      {0, {kTraining, kTracking, kCareItemA, kSpot, kCareItemB, kBath}},
      {1, {kCareItemA, kCareItemB, kSpot, kBath, kTraining, kTracking}}},
     2,
     "walk_sign.txt"},
    {"2026-01-03T08:00:00Z",
     {{1, {kTracking, kCareItemA, kBath, kTraining, kSpot, kCareItemB}},
      {2, {kCareItemB, kTraining, kCareItemA, kTracking, kBath, kSpot}},
      {0, {kSpot, kCareItemB, kTracking, kBath, kTraining, kCareItemA}}},
     3,
     "walk_sign.txt"},
};

// A visit: the pet's area is picked, its tasks are played, and the area is left. The tracking's
// end leaves the area by itself, so the pet is picked again when tasks follow it.
std::string VisitScript(const Visit& visit) {
  const std::string pick = kPetTaps[static_cast<std::size_t>(visit.slot)] + "\nwait 3\n";
  std::string script = pick;
  for (std::size_t i = 0; i < visit.tasks.size(); ++i) {
    script += TaskScript(visit.tasks[i]);
    if (visit.tasks[i] == kTracking && i + 1 < visit.tasks.size()) script += pick;
  }
  if (visit.tasks.back() != kTracking) script += "click EndTaskButton\nwait 3\n";
  return script;
}

// A day: the scene's welcome closed, the visits and the walk's sign, then the day's end. The
// tracking task runs once in a load of the game scene (its countdown starts once, and its button
// stays away once pressed), so before each later visit the player goes to the menu and back.
std::string DayScript(const Day& day) {
  std::string script = "wait 3\nclick InfoCloseButton\nwait 1\n";
  for (std::size_t v = 0; v < day.visits.size(); ++v) {
    if (static_cast<int>(v) == day.signBefore) script += ReadFile(kScripts / day.sign);
    if (v > 0) script += ReadFile(kScripts / "menu_and_back.txt");
    script += VisitScript(day.visits[v]);
  }
  if (day.signBefore == static_cast<int>(day.visits.size())) script += ReadFile(kScripts / day.sign);
  return script + ReadFile(kScripts / "day_end.txt");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class GameDaysProgramTest : public ::testing::Test {
 protected:
  testing::ProgramResult PlayDay(const Day& day) const {
    testing::ProgramOptions options;
    options.input = DayScript(day);
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", day.clock, "--prefs",
                                save_.string(), "--script", "-"},
                               options);
  }
  [[nodiscard]] int Saved(const std::string& key) const { return testing::SavedInt(save_, key); }

  engine::testing_prefs::TempDir dir_;
  fs::path save_ = dir_ / "prefs.txt";
};

// The save starts with care at three quarters: on the first day a pet is complete only with both
// care items, the bath and the training.
TEST_F(GameDaysProgramTest, ThreeDaysOfEveryTaskForThreePetsAreEachCompleteAndPaidOnce) {
  engine::testing_prefs::WriteFile(
      save_, testing::LaterRunSave(std::vector<testing::SavedPet>(kPets, {0.75f, 0.75f, 0.75f, 1.0f})));
  for (std::size_t d = 0; d < kDaysPlayed.size(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    const int coins = Saved("Coins");
    const int earned = Saved("CoinsEarnedTotal");
    const int experience = Saved("Experience");
    const int level = Saved("Level");
    const int dayCount = Saved("DayCount");

    const testing::ProgramResult r = PlayDay(kDaysPlayed[d]);
    ASSERT_EQ(r.status, 0) << r.err << "\nscript:\n" << DayScript(kDaysPlayed[d]);
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));

    // Every task was played for every pet.
    for (int slot = 0; slot < kPets; ++slot) {
      const std::string pet = "info: pet: Pet" + std::to_string(slot);
      EXPECT_EQ(Count(r.out, pet + " walks to care item A"), 1u) << slot;
      EXPECT_EQ(Count(r.out, pet + " walks to care item B"), 1u) << slot;
      EXPECT_EQ(Count(r.out, pet + " is on spot 3"), 1u) << slot;
    }
    EXPECT_EQ(Count(r.out, "screen: StageMessageText: \"Halfway there! Keep drying\""), 3u);
    EXPECT_EQ(Count(r.out, "screen: CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\""), 3u);
    EXPECT_EQ(Count(r.out, "info: tracking: stage 4"), 3u);
    EXPECT_THAT(r.out, HasSubstr("info: walk dog: stands at waypoint 5"));

    // Each pet's day was complete: three results, one for each pet in turn, then the next day.
    EXPECT_EQ(Count(r.out, "screen: ResultText: \"Day complete!\""), 3u);
    testing::ExpectInOrder(r.out,
                           {"screen: ResultPetName: \"Pet0\"", "screen: ResultPetName: \"Pet1\"",
                            "screen: ResultPetName: \"Pet2\"",
                            "screen: MessageText: \"Day " + std::to_string(dayCount + kPets) + " begins!\""});
    EXPECT_THAT(r.out, Not(HasSubstr("still needs care")));

    // Each complete pet counts a day and pays 250 coins, 100 experience and a level; nothing else
    // paid in the run.
    EXPECT_EQ(Saved("DayCount"), dayCount + kPets);
    EXPECT_EQ(Saved("DayCountSeen"), dayCount + kPets);
    EXPECT_EQ(Saved("Coins"), coins + kPets * 250);
    EXPECT_EQ(Saved("CoinsEarnedTotal"), earned + kPets * 250);
    EXPECT_EQ(Saved("Experience"), experience + kPets * 100);
    EXPECT_EQ(Saved("Level"), level + kPets);
    EXPECT_THAT(r.out, HasSubstr("screen: Coins: \"" + std::to_string(coins + kPets * 250) + "\""));
    for (int slot = 0; slot < kPets; ++slot) {
      const std::string s = std::to_string(slot);
      EXPECT_FALSE(testing::SavedValue(save_, "CareItemA" + s).has_value()) << slot;  // a new day's care
      EXPECT_FALSE(testing::SavedValue(save_, "CareItemBPlaced" + s).has_value()) << slot;
      EXPECT_EQ(testing::SavedFloat(save_, "Energy" + s), 1.0f) << slot;
    }
    EXPECT_EQ(Saved("TutorialStep"), 25);  // the pet shop's tour was gone through on the first day
  }
}

// A popup lets no click through: with the day's result open, End Day behind it is refused with a
// warning (and the run ends with status 1); the day is paid once and its results go on in turn.
TEST_F(GameDaysProgramTest, EndDayBehindTheDaysResultIsRefused) {
  const testing::ProgramResult r =
      testing::PlayGameScene(save_, std::vector<testing::SavedPet>(kPets, {1.0f, 1.0f, 1.0f, 0.5f}),
                             "days/end_day_behind_result.txt");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("warning: click: EndDayButton is covered by DayResultPanel"));
  EXPECT_EQ(Count(r.err, "warning:"), 1u) << r.err;
  EXPECT_EQ(Count(r.out, "screen: ResultText: \"Day complete!\""), 3u) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("still needs care")));
  EXPECT_THAT(r.out, HasSubstr("screen: MessageText: \"Day 4 begins!\""));
  EXPECT_EQ(Saved("Coins"), kPets * 250);
  EXPECT_EQ(Saved("DayCount"), 1 + kPets);
}

}  // namespace
}  // namespace app
