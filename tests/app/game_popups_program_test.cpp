// The game scene's popups, played through the program on a later run's save: each one leaves the
// screen when the player is done with it, and its buttons with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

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
            // introduction comes over the shop.
            "screen: button OfferConfirmButton gone", "screen: panel PetIntroPanel opened",
            "screen: Coins: \"100\"", "screen: IntroNamePlate: \"Charlie\"",
            "screen: button IntroTapButton clickable", "screen: panel PetIntroPanel closed",
            "screen: button IntroTapButton gone",
            // The shop's popup goes with both its parts, then the shop.
            "screen: button AdoptButton clickable", "screen: button AdoptButton gone",
            "screen: button PetShopCloseButton gone", "screen: panel MessagePopup closed",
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
