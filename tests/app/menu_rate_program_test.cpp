// The menu's rate-us dialog, played through the program: its button opens the stars; seven of
// the ten (3.5 stars) offer the store link, six offer the feedback mail instead; the close button
// takes the dialog away and the rating stored nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MenuRateProgramTest, ARatingOffersTheStoreOrTheFeedbackMailByTheThreshold) {
  const testing::Played played = testing::PlayScene("Menu", "menu_rate.txt", "");
  ASSERT_EQ(played.result.status, 0) << played.result.err;
  const std::string& out = played.result.out;
  EXPECT_THAT(played.result.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(played.result.err, Not(HasSubstr("error:")));
  testing::ExpectInOrder(
      out,
      {"screen: button RateUsButton clickable",
       // Opened: the stars and the close button, neither group yet.
       "screen: panel RateDialog opened", "screen: button RateStar1 clickable",
       "screen: button RateStar10 clickable", "screen: button RateCloseButton clickable",
       // Seven stars: the store.
       "screen: RateStoreText: \"Thank you! Would you rate us in the store?\"",
       "screen: button RateStoreButton clickable", "info: open URL: market://details?id=com.example.petcare",
       // Six stars: the store's button goes, the feedback mail comes.
       "screen: button RateStoreButton gone",
       "screen: RateFeedbackText: \"Sorry to hear that. Tell us what we can make better.\"",
       "screen: button RateFeedbackButton clickable", "info: open URL: mailto:support%40example.com?subject=",
       "screen: panel RateDialog closed", "screen: button RateStar1 gone", "buttons:"});
  // Closed, the menu offers its own buttons again and the dialog's are out of reach.
  const std::string end = testing::ButtonsAtTheEnd(out);
  EXPECT_THAT(end, HasSubstr("click RateUsButton"));
  EXPECT_THAT(end, Not(HasSubstr("RateStar")));
  EXPECT_THAT(end, Not(HasSubstr("RateFeedbackButton")));
  // The menu's store link stays on its own button.
  EXPECT_THAT(end, HasSubstr("click RateButton"));
}

// The open dialog covers the menu: its play button takes no click (a warning, and the run exits 1
// for the command that could not act), the game does not start, and the listing offers the
// dialog's stars but none of the menu's buttons.
TEST(MenuRateProgramTest, TheOpenDialogCoversTheMenusButtons) {
  const engine::testing_prefs::TempDir dir;
  testing::ProgramOptions input;
  input.input = "wait 1\nclick RateUsButton\nwait 0.5\nclick PlayButton\nwait 3\n";
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", "Menu", "--script", "-", "--seed", "1", "--prefs",
                           (dir / "prefs.txt").string(), "--list-buttons"},
                          input);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("warning: click: PlayButton is covered by RateDialog"));
  EXPECT_THAT(r.out, Not(HasSubstr("info: scene loaded: Game")));
  testing::ExpectInOrder(r.out, {"screen: button PlayButton gone", "screen: panel RateDialog opened",
                                 "screen: button RateStar1 clickable", "buttons:"});
  const std::string end = testing::ButtonsAtTheEnd(r.out);
  EXPECT_THAT(end, HasSubstr("click RateStar1\n"));
  for (const char* covered : {"PlayButton", "SettingsButton", "RateButton", "CoinsBadge", "RateUsButton"})
    EXPECT_THAT(end, Not(HasSubstr("click " + std::string(covered) + "\n"))) << covered;
}

}  // namespace
}  // namespace app
