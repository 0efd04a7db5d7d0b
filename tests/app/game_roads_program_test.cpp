// The game scene through the program, along roads a player takes that the other tests do not:
// care items given to one pet after another in one visit, while the last pet's walk to its item
// is still under way; two pets bought one after the other in the pet shop; a stage unlock the
// coins do not reach.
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

using GameThreePetsRoadsProgramTest = testing::GameSaveTest<3>;

// The first pet's area is left while she walks to her item A: the second pet is given both items,
// walks to each and is fed twice; the first keeps what she was given, and walks home when she is
// picked again.
TEST_F(GameThreePetsRoadsProgramTest, TheSecondPetGetsBothCareItemsAfterTheFirstPetsAreaIsLeft) {
  const testing::ProgramResult r = Play("roads/care_items_second_pet.txt");
  testing::ExpectInOrder(r.out, {"info: pet: Pet0 walks to care item A", "info: pet: Pet1 is at home",
                                 "info: pet: Pet1 walks to care item A", "info: pet: Pet1 is at care item A",
                                 "info: pet: Pet1 walks home", "info: pet: Pet1 walks to care item B",
                                 "info: pet: Pet1 is at care item B", "info: pet: Pet1 is at home",
                                 // Picked again, the first pet walks home from where she was left.
                                 "info: pet: Pet0 walks home", "info: pet: Pet0 is at home"});
  // The first pet's walk does not carry over to the second before he is given anything.
  EXPECT_THAT(r.out, Not(HasSubstr("[17.017] info: pet: Pet1 walks")));
  for (const char* key : {"CareItemA0", "CareItemBPlaced0", "CareItemA1", "CareItemBPlaced1"})
    EXPECT_EQ(testing::SavedInt(save_, key), 1) << key;
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food0"), 0.76f);  // 0.5 + 2 x 0.13
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food1"), 0.76f);
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food2"), 0.5f);
  EXPECT_EQ(testing::SavedInt(save_, "SelectedPet"), 0);
}

// A swipe selects the next pet while the first walks to her item B: the next pet gets item B too.
TEST_F(GameThreePetsRoadsProgramTest, AfterASwipeTheNextPetGetsTheCareItemTheLastPetWalksTo) {
  const testing::ProgramResult r = Play("roads/care_items_swipe.txt");
  testing::ExpectInOrder(r.out, {"info: pet: Pet0 walks to care item B", "info: 1\n",
                                 "info: pet: Pet1 is at home", "info: pet: Pet1 walks to care item B",
                                 "info: pet: Pet1 is at care item B", "info: pet: Pet1 walks home"});
  EXPECT_EQ(testing::SavedInt(save_, "CareItemBPlaced0"), 1);
  EXPECT_EQ(testing::SavedInt(save_, "CareItemBPlaced1"), 1);
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food1"), 0.63f);  // 0.5 + 0.13
}

// The first purchase answers the first pet's popup, which closes: the shop's next offer opens its
// own popup, whose offer shows the price the purchase takes.
TEST(GamePetShopRoadsProgramTest, APetBoughtClosesItsPopupAndTheNextOfferShowsThePriceItTakes) {
  std::string save = testing::OnePetSave();
  const std::string coins = "int\tCoins\t600\n";
  save.replace(save.find(coins), coins.size(), "int\tCoins\t1600\n");
  const testing::Played played = testing::PlayScene("Game", "roads/pet_shop_two_pets.txt", save);
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(
      played.result.out,
      {"screen: MessageText: \"Adopt pet 1?\"", "screen: OfferPrice: \"500 coins\"",
       "screen: Coins: \"1100\"", "screen: panel MessagePopup closed", "screen: button PetOffer2 clickable",
       "screen: panel MessagePopup opened", "screen: MessageText: \"Adopt pet 2?\"",
       "screen: OfferPrice: \"1000 coins\"", "screen: Coins: \"100\"", "screen: panel MessagePopup closed",
       "screen: panel PetShopPanel closed", "buttons:"});
  const std::string end = testing::ButtonsAtTheEnd(played.result.out);
  for (const char* gone : {"AdoptButton", "PetShopCloseButton", "MessageCloseButton", "OfferConfirmButton"})
    EXPECT_THAT(end, Not(HasSubstr(gone))) << gone;
  for (const char* line : {"Coins\tint\t100\n", "PetsOwned\tint\t3\n", "PetCreated2\tint\t1\n"})
    EXPECT_THAT(played.save, HasSubstr(line));
}

// The owned pets come back a moment after the scene loads; the third pet's area picked before she is
// there is focused as any other, with no error while she comes.
TEST_F(GameThreePetsRoadsProgramTest, AnAreaPickedBeforeItsPetIsBackIsFocusedCleanly) {
  const testing::ProgramResult r = PlayListed("click InfoCloseButton\nwait 0.5\ntap 980 216\nwait 3\n");
  EXPECT_THAT(r.out, HasSubstr("screen: PetNameLabel: \"Pet2\""));
  EXPECT_THAT(r.out, HasSubstr("info: pet: Pet2 is at home"));
}

// The stage menu's unlock panel and message are popups the screen reports as they open and
// close: each closes on what it shows, and the bath is left afterwards.
TEST(GameStageRoadsProgramTest, AStageUnlockWithTooFewCoinsShowsAndClosesItsPopups) {
  std::string save = testing::OnePetSave();
  const std::string coins = "int\tCoins\t600\n";
  save.replace(save.find(coins), coins.size(), "int\tCoins\t450\n");
  const testing::Played played = testing::PlayScene("Game", "roads/stage_unlock_too_few_coins.txt", save);
  testing::ExpectClean(played.result);
  const std::string& out = played.result.out;
  testing::ExpectInOrder(
      out, {"screen: button StageButton2 clickable", "screen: panel StageUnlockPanel opened",
            "screen: button StageUnlockConfirmButton clickable", "screen: panel StageUnlockPanel closed",
            "screen: panel StageMessagePopup opened",
            "screen: StageMessageText: \"Stage 2 is already open, or you need 500 coins.\"",
            "screen: panel StageMessagePopup closed", "screen: panel StageUnlockPanel opened",
            "screen: button StageUnlockCloseButton clickable", "screen: panel StageUnlockPanel closed",
            "screen: button TrainingMode clickable", "buttons:"});
  // Entering the bath shows no message before one is given.
  EXPECT_THAT(out.substr(0, out.find("screen: panel StageUnlockPanel opened")),
              Not(HasSubstr("StageMessagePopup")));
  const std::string end = testing::ButtonsAtTheEnd(out);
  for (const char* gone : {"StageUnlockConfirmButton", "StageUnlockCloseButton", "StageMessageCloseButton"})
    EXPECT_THAT(end, Not(HasSubstr(gone))) << gone;
  EXPECT_THAT(end, HasSubstr("click BathingButton"));
  EXPECT_THAT(played.save, HasSubstr("Coins\tint\t450\n"));
  EXPECT_THAT(played.save, Not(HasSubstr("StageUnlocked2\tint\t1")));
}

}  // namespace
}  // namespace app
