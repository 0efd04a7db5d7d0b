// The menu's rate-us dialog, played through the program: its button opens the stars; seven of
// the ten (3.5 stars) offer the store link, six offer the feedback mail instead; the close button
// takes the dialog away and the rating stored nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_scene_play.h"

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

}  // namespace
}  // namespace app
