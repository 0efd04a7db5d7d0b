// What `--list-buttons` offers in the game scene acts, and shows: every button and tap it lists,
// pressed, brings a `screen:` line that the same run without the press does not have. The pet
// shop is not offered while a task is under way (the course, the bath and the tracking walk go on
// behind a popup, so no task is lost to one), nor are the spot buttons while the pet is away;
// a spot's placement names the pet where it stands; a command press shows it is held; a stage
// button is offered where it switches or unlocks; the tutorial's next once the first stage is
// done only while a prompt shows; and a pet takes a tap only where a tap picks it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kScripts(APP_SCRIPTS_DIR);

// The information popup closed and the owned pets back; then the pet of slot 0 picked.
const std::string kOpened = "click InfoCloseButton\nwait 3\n";
const std::string kArea = kOpened + "tap 346 218\nwait 2\n";
const std::string kTraining = kOpened + "tap 346 218\nwait 1.5\nclick TrainingMode\nwait 8\n";
const std::string kBath = kArea + "click BathingButton\nwait 3\n";
const std::string kTracking = kArea + "click TrackingButton\nwait 3\n";

std::string OnePetAtStep(int step) {
  std::string save = testing::OnePetSave();
  const std::string stored = "int\tTutorialStep\t25\n";
  save.replace(save.find(stored), stored.size(), "int\tTutorialStep\t" + std::to_string(step) + "\n");
  return save;
}

std::string ThreePets() { return testing::LaterRunSave({{}, {}, {}}); }
std::string TrainingSave() { return ReadFile(kScripts / "training_record.prefs"); }

// Plays `script` on a fresh copy of `save`, with timestamps and the listing at the end.
testing::ProgramResult Play(const std::string& save, const std::string& script) {
  const TempDir dir;
  WriteFile(dir / "prefs.txt", save);
  testing::ProgramOptions input;
  input.input = script;
  return testing::RunProgram(
      {"run", "--scene", "Game", "--script", "-", "--seed", "1", "--clock", "2026-01-01T08:00:00Z", "--prefs",
       (dir / "prefs.txt").string(), "--list-buttons", "--timestamps"},
      input);
}

// The script's length: where a command appended to it runs.
double ScriptSeconds(const std::string& script) {
  std::istringstream lines(script);
  double seconds = 0.0;
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("wait ")) seconds += std::stod(line.substr(5));
  return seconds;
}

// The `screen:` lines written at `from` seconds or later, with their times.
std::set<std::string> ScreenLinesFrom(const std::string& out, double from) {
  std::set<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("[") || line.find("] screen: ") == std::string::npos) continue;
    if (std::stod(line.substr(1)) >= from - 1e-6) lines.insert(line);
  }
  return lines;
}

// The presses the listing at the end of the run offers: its clicks and its taps, as commands.
std::vector<std::string> ListedPresses(const std::string& out) {
  std::vector<std::string> presses;
  std::istringstream in(out.substr(out.rfind("buttons:\n")));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("  click ")) presses.push_back(line.substr(2));
    if (line.starts_with("  tap ")) presses.push_back(line.substr(2, line.find("   #") - 2));
  }
  return presses;
}

struct ListingCase {
  const char* name;
  std::string (*save)();
  std::string script;
  std::vector<std::string> offered;     // parts of the listing that must be there
  std::vector<std::string> notOffered;  // and parts that must not
  std::vector<std::string> shown;       // screen lines (their part after the time) the run shows
};

class GameListedPressesProgramTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(GameListedPressesProgramTest, TheListingOffersWhatActsHere) {
  const ListingCase& c = GetParam();
  const testing::ProgramResult r = Play(c.save(), c.script);
  testing::ExpectClean(r);
  const std::string end = testing::ButtonsAtTheEnd(r.out);
  for (const std::string& line : c.offered) EXPECT_THAT(end, HasSubstr(line)) << end;
  for (const std::string& line : c.notOffered) EXPECT_THAT(end, Not(HasSubstr(line))) << end;
  for (const std::string& line : c.shown) EXPECT_THAT(r.out, HasSubstr("] screen: " + line)) << r.out;
}

// Each press the listing offers, given where the run ends, shows on the screen within 2 s.
TEST_P(GameListedPressesProgramTest, EveryListedPressShowsOnTheScreen) {
  const ListingCase& c = GetParam();
  const std::string save = c.save();
  const testing::ProgramResult listed = Play(save, c.script);
  ASSERT_EQ(listed.status, 0) << listed.err;
  const double at = ScriptSeconds(c.script);
  const std::set<std::string> unpressed = ScreenLinesFrom(Play(save, c.script + "wait 2\n").out, at);
  const std::vector<std::string> presses = ListedPresses(listed.out);
  ASSERT_FALSE(presses.empty()) << listed.out;
  for (const std::string& press : presses) {
    const testing::ProgramResult r = Play(save, c.script + press + "\nwait 2\n");
    EXPECT_EQ(r.status, 0) << press << "\n" << r.err;
    bool shows = false;
    for (const std::string& line : ScreenLinesFrom(r.out, at)) shows = shows || !unpressed.contains(line);
    EXPECT_TRUE(shows) << press << " shows nothing on the screen\n" << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, GameListedPressesProgramTest,
    ::testing::Values(ListingCase{"Home",
                                  testing::OnePetSave,
                                  kOpened,
                                  {"click ShopOpenButton\n", "click SpotButton3\n", "click SpotButton5\n",
                                   "tap 344 218   # pet Bella\n"},
                                  {"click PlayTaskButton\n"},
                                  {}},
                      // The run ends in the frame the area's buttons come in: a press added after
                      // it acts before they do, so they are not offered yet.
                      ListingCase{"AnAreaAsItsButtonsComeIn",
                                  testing::OnePetSave,
                                  kOpened + "tap 346 218\nwait 1\n",
                                  {"click EndTaskButton\n"},
                                  {"click TrainingMode\n", "click BathingButton\n"},
                                  {}},
                      // Care item A dropped: until its placement is stored (2 s) a second drop of
                      // it would be refused, so only B is offered.
                      ListingCase{"JustAfterCareItemAIsDropped",
                                  testing::OnePetSave,
                                  kArea + "wait 1\ndrag 467 71 305 136 1\nwait 0.5\n",
                                  {"# care item B to its spot\n"},
                                  {"# care item A to its spot\n"},
                                  {}},
                      ListingCase{"HomeWithThePetOnASpot",
                                  testing::OnePetSave,
                                  kOpened + "click SpotButton3\nwait 1\n",
                                  {"click SpotButton4\n", "click SpotButton5\n"},
                                  {"click SpotButton3\n"},
                                  {"pet Bella on spot 3 at "}},
                      ListingCase{
                          "APickedArea",
                          ThreePets,
                          kArea,
                          {"click PlayTaskButton\n", "click SpotButton4\n", "care item A to its spot\n"},
                          {"# pet Pet0\n", "# pet Pet1\n", "# pet Pet2\n"},
                          {}},
                      ListingCase{"TheFirstStageDone",
                                  [] { return OnePetAtStep(30); },
                                  kOpened,
                                  {},
                                  {"click TutorialNextButton\n"},
                                  {}},
                      ListingCase{"TheBathsStageButtons",
                                  testing::OnePetSave,
                                  kBath + "click StageToggleButton\nwait 1\n",
                                  {"click StageButton2\n", "click StageButton3\n"},
                                  {"click StageButton1\n", "click ShopOpenButton\n", "click SpotButton3\n"},
                                  {}},
                      ListingCase{"TheTrainingCourse",
                                  TrainingSave,
                                  kTraining,
                                  {"click JumpCommand\n", "click WalkCommand\n", "click TrotCommand\n"},
                                  {"click ShopOpenButton\n", "click SpotButton3\n"},
                                  {}},
                      ListingCase{"TheTrackingTask",
                                  testing::OnePetSave,
                                  kTracking,
                                  {},
                                  {"click ShopOpenButton\n", "click SpotButton3\n"},
                                  {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A command press holds until the runner takes a hurdle: its button says so at once.
TEST(GameCommandPressProgramTest, APressedCommandShowsItIsHeld) {
  const std::string script = kTraining + "click JumpCommand\nwait 0.5\nclick TrotCommand\nwait 0.5\n";
  const testing::ProgramResult r = Play(TrainingSave(), script);
  testing::ExpectClean(r);
  testing::ExpectInOrder(
      r.out, {"[12.500] screen: JumpCommandHold: \"held\"", "[13.000] screen: TrotCommandHold: \"held\""});
  EXPECT_THAT(r.out, Not(HasSubstr("WalkCommandHold")));
}

// A popup waits for the task's end: from the task's button until it has handed back to free
// play, the buttons that open one over the game (the pet shop, the daily reward's gift) are not
// offered, and a click on one is refused; then they are offered again.
struct TaskCase {
  const char* name;
  std::string (*save)();
  std::string start;
};

struct PopupButton {
  const char* button;
  const char* opened;  // what the screen shows when it opens its popup
};

const PopupButton kPopupButtons[] = {{"ShopOpenButton", "screen: panel PetShopPanel opened"},
                                     {"DailyRewardClaimButton", "screen: button DailyRewardGift clickable"}};

class GamePopupsDuringATaskProgramTest : public ::testing::TestWithParam<TaskCase> {};

TEST_P(GamePopupsDuringATaskProgramTest, APopupIsOfferedOnlyOutsideTheTask) {
  const TaskCase& c = GetParam();
  for (const PopupButton& popup : kPopupButtons) {
    SCOPED_TRACE(popup.button);
    const std::string press = std::string("click ") + popup.button + "\n";
    const testing::ProgramResult running = Play(c.save(), c.start + press + "wait 1\n");
    EXPECT_EQ(running.status, 1) << running.err;
    EXPECT_THAT(running.err, HasSubstr("1 input-script command could not act"));
    EXPECT_THAT(running.out, Not(HasSubstr(popup.opened)));
    EXPECT_THAT(testing::ButtonsAtTheEnd(running.out), Not(HasSubstr(press)));

    const testing::ProgramResult ended =
        Play(c.save(), c.start + "click EndTaskButton\nwait 4\n" + press + "wait 1\n");
    testing::ExpectClean(ended);
    const std::string button = std::string("screen: button ") + popup.button;
    testing::ExpectInOrder(ended.out, {button + " gone", button + " clickable", popup.opened});
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, GamePopupsDuringATaskProgramTest,
                         ::testing::Values(TaskCase{"Training", TrainingSave, kTraining},
                                           TaskCase{"Bath", testing::OnePetSave, kBath},
                                           TaskCase{"Tracking", testing::OnePetSave, kTracking},
                                           TaskCase{"PetAnimation", testing::OnePetSave,
                                                    kArea + "click PlayTaskButton\nwait 3\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The pet card waits for the task's end as well: its close brings the task buttons back, so
// opened during the pet animation it let a training start inside that task, whose end then left
// the training camera without its dog (an error every frame). In the area the card is offered
// again once the task is over.
TEST(GamePetCardDuringATaskProgramTest, ThePetCardIsNotOfferedDuringThePetAnimation) {
  const std::string animation = kArea + "click PlayTaskButton\nwait 3\n";
  const testing::ProgramResult running =
      Play(testing::OnePetSave(), animation + "click PetCardButton\nwait 1\n");
  EXPECT_EQ(running.status, 1) << running.err;
  EXPECT_THAT(running.err, HasSubstr("1 input-script command could not act"));
  EXPECT_THAT(running.out, Not(HasSubstr("screen: panel PetCardPanel opened")));
  EXPECT_THAT(testing::ButtonsAtTheEnd(running.out), Not(HasSubstr("click PetCardButton\n")));

  const testing::ProgramResult later =
      Play(testing::OnePetSave(),
           animation + "click EndTaskButton\nwait 3\ntap 346 218\nwait 2\nclick PetCardButton\nwait 1\n");
  testing::ExpectClean(later);
  EXPECT_THAT(later.out, HasSubstr("screen: panel PetCardPanel opened"));
}

}  // namespace
}  // namespace app
