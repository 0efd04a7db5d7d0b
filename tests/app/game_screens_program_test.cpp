// The game scene's smaller screens as a player meets them through the program: the coin video
// covers the screen while it plays, and a press of its button meanwhile is refused without an error; the
// bath's stage menu shows its buttons on the toggle, its unlock message while open and the stage chosen; the
// pet card reads out its bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// How often `text` occurs in `output`.
std::size_t Count(const std::string& output, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
    ++n;
  return n;
}

TEST(GameScreensProgramTest, TheCoinVideoPlaysOnScreenAndAPressMeanwhileIsRefusedWithoutAnError) {
  const testing::Played played = testing::PlayScene("Game", "screens_video_twice.txt", testing::OnePetSave());
  const testing::ProgramResult& r = played.result;
  // The video covers the game: the second press is the player's, refused as covered, not a fault.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  EXPECT_EQ(Count(r.err, "warning: click: WatchAdButton is covered by VideoAdScreen\n"), 1u) << r.err;
  EXPECT_THAT(r.err, HasSubstr("1 input-script command could not act"));
  EXPECT_THAT(r.err, Not(HasSubstr("the coin video is not ready")));
  testing::ExpectInOrder(
      r.out, {"screen: button WatchAdButton gone", "screen: panel VideoAdScreen opened",
              "screen: VideoAdText: \"Video advertisement playing\"", "screen: panel VideoAdScreen closed",
              "screen: Coins: \"700\"", "screen: RewardText: \"You earned 100 coins!\"", "buttons:"});
  EXPECT_EQ(Count(r.out, "screen: panel VideoAdScreen opened"), 1u);
  EXPECT_THAT(r.out, Not(HasSubstr("No video right now")));
  // While it plays the screen offers nothing.
  const std::size_t opened = r.out.find("screen: panel VideoAdScreen opened");
  const std::size_t closed = r.out.find("screen: panel VideoAdScreen closed");
  ASSERT_LT(opened, closed);
  EXPECT_THAT(r.out.substr(opened, closed - opened), Not(HasSubstr("clickable"))) << r.out;
  EXPECT_THAT(played.save, HasSubstr("Coins\tint\t700\n"));

  // A run that ends while the video plays: nothing to click or touch.
  const testing::Played playing =
      testing::PlayScene("Game", "screens_video_playing.txt", testing::OnePetSave());
  testing::ExpectClean(playing.result);
  EXPECT_EQ(testing::ButtonsAtTheEnd(playing.result.out), "buttons:\ntouchable:\n") << playing.result.out;
}

TEST(GameScreensProgramTest, TheStageMenuShowsItsButtonsItsMessageAndTheStageChosen) {
  const testing::Played played =
      testing::PlayScene("Game", "screens_stage_choice.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  const std::string& out = played.result.out;
  testing::ExpectInOrder(
      out,
      {"screen: button StageToggleButton clickable", "info: 1 is the current stage",
       // The toggle brings the stage buttons; the bath shows stage 1.
       "screen: button StageButton2 clickable", "screen: stage 1 at ",
       // Locked: the unlock is offered, and 600 coins reach it.
       "screen: button StageUnlockConfirmButton clickable", "screen: button StageUnlockConfirmButton gone",
       // Selected again: the bath shows stage 2.
       "screen: stage 1 gone", "screen: stage 2 at ",
       // Stage 3 needs 1000 coins: the message, until its button closes it.
       "screen: button StageUnlockConfirmButton clickable",
       "screen: StageMessageText: \"Stage 3 is already open, or you need 1000 coins.\"",
       "screen: button StageMessageCloseButton clickable", "screen: button StageMessageCloseButton gone",
       "buttons:"});
  // Before the toggle no stage button, and no message's button before a message.
  const std::string beforeToggle = out.substr(0, out.find("screen: button StageButton1 clickable"));
  EXPECT_THAT(beforeToggle, Not(HasSubstr("StageMessageCloseButton")));
  EXPECT_EQ(Count(out, "screen: StageMessageText: \"Stage 3 is already open, or you need 1000 coins.\""), 2u);
  EXPECT_THAT(played.save, HasSubstr("CurrentStage\tint\t2\n"));
  EXPECT_THAT(played.save, HasSubstr("StageUnlocked2\tint\t1\n"));
  EXPECT_THAT(played.save, HasSubstr("Coins\tint\t600\n"));
}

TEST(GameScreensProgramTest, ThePetCardReadsOutItsBars) {
  std::string save = testing::OnePetSave();
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Food0\t0.5", "Food0\t0.76"},
                                 {"Training0\t0.5", "Training0\t0.3"},
                                 {"Bathing0\t0.5", "Bathing0\t0.9\nfloat\tEntertainment0\t0.25"}})
    save.replace(save.find(from), from.size(), to);
  const testing::Played played = testing::PlayScene("Game", "popups_pet_card.txt", save);
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(played.result.out,
                         {"screen: panel PetCardPanel opened", "screen: FoodBarValue: \"76%\"",
                          "screen: EntertainmentBarValue: \"25%\"", "screen: BathingBarValue: \"90%\"",
                          "screen: TrainingBarValue: \"30%\"", "screen: SearchingBarValue: \"0%\"",
                          "screen: CardPetName: \"Bella\"", "screen: panel PetCardPanel closed"});
}

}  // namespace
}  // namespace app
