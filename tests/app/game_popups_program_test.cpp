// The game scene's popups, played through the program on a later run's save: each one leaves the
// screen when the player is done with it, and its buttons with it; while it is open it covers the
// game behind it, whose buttons take no click and are not offered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A click the popup refuses, and the popup that covers its button.
struct Refused {
  std::string button;
  std::string cover;
};

struct CoverCase {
  const char* name;
  std::string save;
  std::string script;             // played from standard input
  std::vector<Refused> refused;   // the refused clicks, each with a warning naming what covers it
  std::vector<std::string> kept;  // stored lines the refused clicks would have changed
  std::string offered;            // a button the popup offers when the run ends
};

// Two pets whose days are complete, ready for their day's end: two results, one after the other.
std::string TwoCompletePetsSave() {
  return testing::LaterRunSave({{1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.5f}});
}

// The information popup closed, and the owned pets back (2 s after the start).
const std::string kInfoClosed = "click InfoCloseButton\nwait 3\n";

std::vector<CoverCase> CoverCases() {
  return {
      {"TheInformationPopupAtTheStart",
       testing::OnePetSave(),
       "wait 1\nclick TrackingButton\nclick EndDayButton\nclick DailyRewardClaimButton\nwait 1\n",
       {{"TrackingButton", "InfoPopup"},
        {"EndDayButton", "InfoPopup"},
        {"DailyRewardClaimButton", "InfoPopup"}},
       {"Coins\tint\t600\n"},
       "InfoCloseButton"},
      {"ThePetShop",
       testing::OnePetSave(),
       kInfoClosed + "click ShopOpenButton\nwait 1\nclick EndDayButton\nclick WatchAdButton\n"
                     "click TrackingButton\nclick SpotButton3\nclick DailyRewardClaimButton\nwait 1\n",
       {{"EndDayButton", "PetShopPanel"},
        {"WatchAdButton", "PetShopPanel"},
        {"TrackingButton", "PetShopPanel"},
        {"SpotButton3", "PetShopPanel"},
        {"DailyRewardClaimButton", "PetShopPanel"}},
       {"Coins\tint\t600\n", "TrackingMode\tint\t0\n"},
       "ShopCloseButton"},
      {"APetsPopupOverTheShop",
       testing::OnePetSave(),
       kInfoClosed + "click ShopOpenButton\nwait 1\nclick PetOffer1\nwait 1\nclick PetOffer2\n"
                     "click ShopCloseButton\nwait 1\n",
       {{"PetOffer2", "MessageBackdrop"}, {"ShopCloseButton", "MessageBackdrop"}},
       {},
       "AdoptButton"},
      {"TheDayResultAlsoBetweenTwoResults",
       TwoCompletePetsSave(),
       kInfoClosed + "click EndDayButton\nwait 1\nclick EndDayButton\nclick SpotButton3\n"
                     "click DailyRewardClaimButton\nclick ResultNextButton\nwait 0.5\nclick EndDayButton\n"
                     "click DailyRewardClaimButton\nwait 1.5\n",
       {{"EndDayButton", "DayResultPanel"},
        {"SpotButton3", "DayResultPanel"},
        {"DailyRewardClaimButton", "DayResultPanel"},
        {"EndDayButton", "DayResultPanel"},  // the second two, between the two results
        {"DailyRewardClaimButton", "DayResultPanel"}},
       {"Coins\tint\t500\n", "DayCount\tint\t3\n"},
       "ResultNextButton"},  // the second pet's result
      {"ThePetCard",
       testing::OnePetSave(),
       kInfoClosed + "tap 346 218\nwait 2\nclick PetCardButton\nwait 1\nclick EndTaskButton\n"
                     "click SpotButton3\nwait 1\n",
       {{"EndTaskButton", "PetCardPanel"}, {"SpotButton3", "PetCardPanel"}},
       {"SelectedPet\tint\t0\n"},
       "CardCloseButton"},
      {"TheDailyRewardsGift",
       testing::OnePetSave(),
       kInfoClosed + "click DailyRewardClaimButton\nwait 1\nclick ShopOpenButton\nwait 1\n",
       {{"ShopOpenButton", "DailyRewardPopup"}},
       {},
       "DailyRewardGift"},
  };
}

class GameCoverProgramTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(GameCoverProgramTest, AnOpenPopupTakesTheClicksMeantForWhatLiesBehindIt) {
  const CoverCase& c = GetParam();
  const engine::testing_prefs::TempDir dir;
  const std::filesystem::path save = dir / "prefs.txt";
  engine::testing_prefs::WriteFile(save, c.save);
  testing::ProgramOptions input;
  input.input = c.script;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", "Game", "--script", "-", "--seed", "1", "--clock",
                           "2026-01-01T08:00:00Z", "--prefs", save.string(), "--list-buttons"},
                          input);
  // A refused click is a warning, and the run exits 1 for the commands that could not act.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  EXPECT_THAT(r.err, HasSubstr(std::to_string(c.refused.size()) + " input-script command"));
  const std::string end = testing::ButtonsAtTheEnd(r.out);
  for (const Refused& refused : c.refused) {
    EXPECT_THAT(r.err, HasSubstr("warning: click: " + refused.button + " is covered by " + refused.cover))
        << r.err;
    EXPECT_THAT(end, Not(HasSubstr("click " + refused.button + "\n"))) << end;
  }
  EXPECT_THAT(end, HasSubstr("click " + c.offered + "\n")) << end;
  const std::string stored = testing::RunProgram({"prefs", "--prefs", save.string()}).out;
  for (const std::string& line : c.kept) EXPECT_THAT(stored, HasSubstr(line));
}

INSTANTIATE_TEST_SUITE_P(Popups, GameCoverProgramTest, ::testing::ValuesIn(CoverCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GamePopupsProgramTest, BackToTheGameClosesTheDaysMessage) {
  std::string save = testing::OnePetSave();
  save.replace(save.find("int\tDayCount\t1"), 14, "int\tDayCount\t2");
  const testing::Played played = testing::PlayScene("Game", "popups_day_message.txt", save);
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(
      played.result.out,
      {"screen: panel MessagePopup opened", "screen: MessageText: \"Day 2 begins!\"",
       "screen: button BackToGameButton clickable", "screen: button MessageCloseButton clickable",
       "screen: button BackToGameButton gone", "screen: button MessageCloseButton gone",
       "screen: panel MessagePopup closed", "buttons:"});
  EXPECT_THAT(testing::ButtonsAtTheEnd(played.result.out), Not(HasSubstr("BackToGameButton")));
  EXPECT_THAT(played.save, HasSubstr("DayCountSeen\tint\t2\n"));
}

TEST(GamePopupsProgramTest, ABoughtPetIsIntroducedUnderANameOfItsOwnAndTheShopsPopupsClose) {
  const testing::Played played = testing::PlayScene("Game", "popups_pet_shop.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  const std::string& out = played.result.out;
  testing::ExpectInOrder(
      out, {"screen: panel MessagePopup opened", "screen: MessageText: \"Adopt pet 1?\"",
            "screen: button AdoptButton clickable", "screen: button PetShopCloseButton clickable",
            "screen: OfferPrice: \"500 coins\"", "screen: button OfferConfirmButton clickable",
            // Bought: the offer slides away and takes no second confirm; the new pet's
            // introduction comes over the shop, and the pet's popup, answered, closes.
            "screen: button OfferConfirmButton gone", "screen: panel PetIntroPanel opened",
            "screen: Coins: \"100\"", "screen: IntroNamePlate: \"Charlie\"",
            "screen: panel MessagePopup closed", "screen: button IntroTapButton clickable",
            "screen: panel PetIntroPanel closed", "screen: button IntroTapButton gone",
            // Then the shop.
            "screen: panel PetShopPanel closed", "buttons:"});
  const std::string end = testing::ButtonsAtTheEnd(out);
  for (const char* gone : {"AdoptButton", "PetShopCloseButton", "OfferConfirmButton", "IntroTapButton"})
    EXPECT_THAT(end, Not(HasSubstr(gone))) << gone;
  EXPECT_THAT(end, HasSubstr("click ShopOpenButton"));
  // The first pet keeps her name; the new one (drawn with the same seed) does not repeat it.
  for (const char* line : {"Coins\tint\t100\n", "PetsOwned\tint\t2\n", "PetName0\tstring\tBella\n",
                           "PetName1\tstring\tCharlie\n", "PetCreated1\tint\t1\n"})
    EXPECT_THAT(played.save, HasSubstr(line));
}

// A popup that slides off the screen, or fades out, is closed for the player, though its object
// stays active; it used to be reported open for good.
TEST(GamePopupsProgramTest, APopupSlidAwayIsReportedClosed) {
  const testing::Played played = testing::PlayScene("Game", "popups_info_closed.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(played.result.out,
                         {"screen: panel InfoPopup opened", "screen: button InfoCloseButton gone",
                          "screen: panel InfoPopup closed", "buttons:"});
}

TEST(GamePopupsProgramTest, ThePetCardClosesOnItsButton) {
  const testing::Played played = testing::PlayScene("Game", "popups_pet_card.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(played.result.out,
                         {"screen: PetNameLabel: \"Bella\"", "screen: panel PetCardPanel opened",
                          "screen: CardPetName: \"Bella\"", "screen: button CardCloseButton clickable",
                          "screen: panel PetCardPanel closed", "screen: button CardCloseButton gone",
                          "screen: button PetCardButton clickable", "buttons:"});
  EXPECT_THAT(testing::ButtonsAtTheEnd(played.result.out), Not(HasSubstr("CardCloseButton")));
}

}  // namespace
}  // namespace app
