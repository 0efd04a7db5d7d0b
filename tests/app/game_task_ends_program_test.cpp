// How the bath and the tracking task end, through the program, as a player reads them: a bath
// that is done shows the bath pet's cheer and offers no tool again, and the next pet's bath opens
// on none of the last one's messages; the tracking task's success and failure each show on the
// screen. Beside them, what the screen shows of a task's start: a new pet's energy lets it start,
// and the claim button and the result screen show as what they are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/game_save_test.h"
#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Plays the game scene from commands on standard input on a later run's save of two pets, listing
// what can be pressed and touched at the end.
class GameTaskEndsProgramTest : public testing::GameSaveTest<2> {
 protected:
  // What the run printed from the first line holding `from` on.
  static std::string From(const std::string& out, const std::string& from) {
    const std::size_t at = out.find(from);
    return at == std::string::npos ? std::string() : out.substr(at);
  }
};

constexpr std::string_view kPickPet0 = "click InfoCloseButton\nwait 3\ntap 346 218\nwait 2\n";
// The four tools of bath_full.txt, each over the bath pet until its bar is full.
constexpr std::string_view kWholeBath =
    "click BathingButton\nwait 3\ndrag 312 70 312 560 5\nwait 1.5\ndrag 446 70 512 600 6\nwait 1.5\n"
    "drag 588 70 712 400 6.5\nwait 1.5\nclick StageHintButton\nwait 1\ndrag 730 70 560 600 6\nwait 3\n";

TEST_F(GameTaskEndsProgramTest, ABathThatIsDoneShowsThePetsCheerAndOffersNoToolAgain) {
  const testing::ProgramResult r = PlayListed(std::string(kPickPet0) + std::string(kWholeBath));
  ASSERT_EQ(testing::SavedInt(save_, "BathDone"), 1) << r.out;
  EXPECT_THAT(From(r.out, "screen: bath tool D over the bath pet gone"),
              ::testing::ContainsRegex("screen: bath pet's cheer at [0-9]+ [0-9]+\n"))
      << r.out;
  EXPECT_THAT(From(r.out, "touchable:"), Not(HasSubstr("bath tool"))) << r.out;
  EXPECT_THAT(testing::ButtonsAtTheEnd(r.out), HasSubstr("click EndTaskButton\n"));
}

// EndTaskButton pays the bath and winds it down; meanwhile no tool is named either.
TEST_F(GameTaskEndsProgramTest, ABathWoundDownOffersNoTool) {
  const testing::ProgramResult r =
      PlayListed(std::string(kPickPet0) + std::string(kWholeBath) + "click EndTaskButton\nwait 1\n");
  ASSERT_FLOAT_EQ(testing::SavedFloat(save_, "Bathing0"), 0.75f) << r.out;  // paid
  EXPECT_THAT(From(r.out, "screen: bath tool D over the bath pet gone"), Not(HasSubstr("bath tool A")))
      << r.out;
}

TEST_F(GameTaskEndsProgramTest, TheNextPetsBathOpensOnNoneOfTheLastOnesMessages) {
  const std::string second = "click BathingButton\nwait 5\n";
  const testing::ProgramResult r =
      PlayListed(std::string(kPickPet0) + std::string(kWholeBath) +
                 "click EndTaskButton\nwait 8\nclick EndTaskButton\nwait 4\ntap 673 218\nwait 4\n" + second);
  ASSERT_THAT(r.out, HasSubstr("Halfway there! Keep drying")) << r.out;  // the first bath's last
  const std::string opened = From(r.out, "screen: PetNameLabel: \"Pet1\"");
  ASSERT_THAT(opened, HasSubstr("screen: bath tool A over the bath pet at ")) << r.out;
  EXPECT_THAT(opened, Not(HasSubstr("StageMessageText"))) << r.out;
}

// The daily reward's claim button, which has parts of its own and an animator, shows as the button
// it is, never as a panel.
TEST_F(GameTaskEndsProgramTest, TheClaimButtonIsReportedAsAButton) {
  const testing::ProgramResult r = PlayListed(std::string(kPickPet0));
  EXPECT_THAT(r.out, HasSubstr("screen: button DailyRewardClaimButton clickable\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("panel DailyRewardClaimButton"))) << r.out;
}

// The result screen, where the day's results show their stars, shows nothing at the start: no
// panel opens with the game.
TEST_F(GameTaskEndsProgramTest, NoEmptyResultScreenOpensWithTheGame) {
  const testing::ProgramResult r = PlayListed(std::string(kPickPet0));
  EXPECT_THAT(r.out, HasSubstr("screen: panel HUD opened\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("panel ResultScreen"))) << r.out;
}

// A first run: the guest pet, Bella, arrives with full energy and the tutorial shows the game's
// bars; a task started then is not refused as if she were tired: the tracking at home, the pet
// animation in her area (its button is offered only there).
struct TutorialTaskCase {
  const char* name;
  const char* before;  // what the player does before the press
  const char* button;
};

std::string PrintTutorialTask(const ::testing::TestParamInfo<TutorialTaskCase>& info) {
  return info.param.name;
}

class GameTutorialTaskProgramTest : public ::testing::TestWithParam<TutorialTaskCase> {};

TEST_P(GameTutorialTaskProgramTest, ANewPetWithFullEnergyIsNotTooTired) {
  const engine::testing_prefs::TempDir dir;
  const std::filesystem::path save = dir / "prefs.txt";
  testing::ProgramOptions options;
  options.input = std::string("click InfoCloseButton\nwait 12\nclick HintNextButton\nwait 2\n") +
                  "click IntroTapButton\nwait 3\nclick IntroTapButton\nwait 3\n" + GetParam().before +
                  "click " + GetParam().button + "\nwait 1\n";
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                           "--prefs", save.string(), "--script", "-"},
                          options);
  testing::ExpectClean(r);
  ASSERT_FLOAT_EQ(testing::SavedFloat(save, "Energy0"), 1.0f) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("too tired"))) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameTutorialTaskProgramTest,
                         ::testing::Values(TutorialTaskCase{"Tracking", "", "TrackingButton"},
                                           TutorialTaskCase{"PetAnimation", "tap 344 219\nwait 3\n",
                                                            "PlayTaskButton"}),
                         PrintTutorialTask);

// The tracking task's two ends, each played from its script: the screen shows the result where
// the log only gave the stage, and it goes with the task.
struct TrackingEndCase {
  const char* name;
  const char* script;
  const char* shown;   // the result the screen shows
  const char* absent;  // the other one
};

std::string PrintTrackingEnd(const ::testing::TestParamInfo<TrackingEndCase>& info) {
  return info.param.name;
}

class GameTrackingEndProgramTest : public ::testing::TestWithParam<TrackingEndCase> {};

TEST_P(GameTrackingEndProgramTest, TheResultShowsOnTheScreen) {
  const TrackingEndCase& c = GetParam();
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::PlayGameScene(dir / "prefs.txt", {{0.5f, 0.5f, 0.5f, 1.0f}}, c.script);
  testing::ExpectClean(r);
  EXPECT_THAT(r.out, ::testing::ContainsRegex(std::string("screen: ") + c.shown + " at [0-9]+ [0-9]+\n"))
      << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr(c.absent))) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Ends, GameTrackingEndProgramTest,
                         ::testing::Values(TrackingEndCase{"Followed", "tracking_followed.txt",
                                                           "tracking success", "tracking failed"},
                                           TrackingEndCase{"Lost", "tracking_lost.txt", "tracking failed",
                                                           "tracking success"}),
                         PrintTrackingEnd);

}  // namespace
}  // namespace app
