// The coin shop on the small controller rig: the price shown for a selection, the pet purchase by
// the owned count (the ninth tier buys nothing), the other offers' captions, keys and confirms.
// The controller is disabled after its Awake, so nothing but the shop's handlers runs.
#include "game/shop/coin_shop_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/shop_names.h"
#include "platform/loop/guard.h"
#include "tests/game/controller/controller_rig_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// The tests call CoinShopPanel's handlers directly: OnOfferClicked picks an offer and fills its
// caption, ShowPetPrice sets the price and the notice, and OnBuyConfirmed acts on the offer that
// was picked. State passes between these steps through PlayerPrefs, the static petShopSelection
// and the shop's offerState, so each test sets what it needs before the call it checks. BuildShop
// has to run first, because it stores the save data before the rig is built and wires the offer
// panel afterwards. A price text that still holds this caption was never written.
constexpr const char* kUntouchedCaption = "(untouched)";

class CoinShopPanelTest : public testing::ControllerRig {
 protected:
  // The rig with the coin shop's offer panel; `owned` created pets fill slots 0 to owned - 1.
  CoinShopPanel& BuildShop(int owned = 1, int coins = 0) {
    // The loop stops at kPetSlots even when owned is larger, while the key below stores the count
    // as given.
    for (int slot = 0; slot < owned && slot < kPetSlots; ++slot) StorePet(slot, 0, "Pet", 0.5f, 0.5f, 0.5f);
    // With owned at 0 the key stays missing, which is how the tests get a save without a pet
    // count.
    if (owned > 0) PlayerPrefs::SetInt(PetsOwnedKey, owned);
    PlayerPrefs::SetInt(CoinsKey, coins);
    Build();
    c->set_enabled(false);
    shop = c->petShopPanel->GetComponent<CoinShopPanel>().Get();

    GameObject& offer = world.Create("OfferPanel");
    offer.SetActive(false);
    // The handlers open and close the panel through this bool, so the animator needs the parameter
    // before any of them runs.
    offer.AddComponent<engine::Animator>().AddParameter(std::string(ShopOfferOpenBool),
                                                        engine::AnimatorParameterType::Bool);
    // The order of these children matters: the frame is 0, the icon 1 and the caption 2, and
    // Caption reads child 2 by index.
    world.Create("OfferFrame", &offer);
    world.Create("OfferIcon", &offer);
    world.Create("OfferCaption", &offer).AddComponent<engine::Text>();
    GameObject& notice = world.Create("NotEnoughNotice", &offer);
    notice.SetActive(false);
    // This has to be the notice's first child, because NoticeText reads child 0.
    world.Create("NotEnoughText", &notice).AddComponent<engine::Text>();
    auto& price = world.Create("OfferPrice", &offer).AddComponent<engine::Text>();
    price.text = kUntouchedCaption;
    shop->offerPanel = offer;
    shop->notEnoughNotice = notice;
    shop->priceText = price;
    return *shop;
  }

  // Open means the animator's bool, not the object's active flag. The two can differ, as in the
  // unknown-offer test, which sets the bool on an inactive panel.
  bool OfferOpen() const {
    return shop->offerPanel->GetComponent<engine::Animator>()->GetBool(ShopOfferOpenBool);
  }
  std::string Caption() const { return TextOn(ChildOf(shop->offerPanel, 2)).text; }
  std::string NoticeText() const { return TextOn(ChildOf(shop->notEnoughNotice, 0)).text; }
  // A slot counts as shown only when its objects in all five parallel arrays are active; one
  // inactive object makes the result false.
  bool SlotShown(int slot) const {
    bool all = true;
    for (const auto* objects :
         {&c->petSlots, &c->slotObjectsA, &c->slotObjectsB, &c->slotObjectsC, &c->slotObjectsD})
      all = all && (*objects)[slot]->activeSelf();
    return all;
  }

  CoinShopPanel* shop = nullptr;
};

// --- the price shown for the selection

TEST_F(CoinShopPanelTest, ShowPetPriceShowsTheSelectionsCaptionAndANoticeBelowItsPrice) {
  struct Case {
    int selection;
    int coins;
    bool notice;
    // Compared only in rows where the notice is expected, so the other rows leave it empty.
    std::string_view noticeText;
  };
  BuildShop();
  // The rows sit on both sides of a price: 500 coins are enough for selection 1 and 499 are not,
  // so holding exactly the price counts as enough. Selection 7 has a notice text of its own.
  for (const Case& k : std::vector<Case>{{1, 500, false, {}},
                                         {1, 499, true, NotEnoughCoinsText},
                                         {5, 2199, true, NotEnoughCoinsText},
                                         {7, 2799, true, NotEnoughCoinsText7},
                                         {7, 2800, false, {}},
                                         {9, 3499, true, NotEnoughCoinsText},
                                         {9, 3500, false, {}}}) {
    SCOPED_TRACE(::testing::Message() << "selection " << k.selection << ", coins " << k.coins);
    shop->notEnoughNotice->SetActive(!k.notice);  // the call must switch it
    PlayerPrefs::SetInt(CoinsKey, k.coins);
    MainGameController::petShopSelection = k.selection;
    shop->ShowPetPrice();
    EXPECT_EQ(shop->notEnoughNotice->activeSelf(), k.notice);
    if (k.notice) {
      EXPECT_EQ(NoticeText(), k.noticeText);
    }
    // Selections count from 1 and the captions from 0, so selection 9 reads entry 8.
    EXPECT_EQ(shop->priceText->text, PetPriceCaptions[static_cast<std::size_t>(k.selection - 1)]);
  }
}

TEST_F(CoinShopPanelTest, ShowPetPriceOutsideOneToNineChangesNothing) {
  BuildShop(1, 0);
  // With no coins a valid selection such as 1 would turn the notice on, so a notice that stays off
  // shows that the call stopped at the range check.
  for (int selection : {0, 10, -1}) {
    MainGameController::petShopSelection = selection;
    shop->ShowPetPrice();
    EXPECT_FALSE(shop->notEnoughNotice->activeSelf());
    EXPECT_EQ(shop->priceText->text, kUntouchedCaption);
  }
}

// --- the pet purchase

struct BuyCase {
  int owned;
  int coins;
  bool bought;
};

// GoogleTest finds this function through the namespace of BuyCase and uses it to name a failing
// row by its values.
void PrintTo(const BuyCase& k, std::ostream* out) { *out << "owned " << k.owned << ", coins " << k.coins; }

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added here.
class CoinShopBuyTest : public CoinShopPanelTest, public ::testing::WithParamInterface<BuyCase> {};

// The tier and the slot are the owned count; a purchase takes the price and unlocks the slot,
// whose pet the spawner creates at once; anything else only closes the offer panel.
TEST_P(CoinShopBuyTest, ConfirmBuysTheSlotOfTheOwnedCount) {
  const BuyCase k = GetParam();
  BuildShop(k.owned, k.coins);
  // The state is set by hand instead of through OnOfferClicked, because that click turns a missing
  // owned count into 1 and would spoil the row with owned 0.
  shop->offerState = 1;
  shop->offerPanel->SetActive(true);
  shop->offerPanel->GetComponent<engine::Animator>()->SetBool(ShopOfferOpenBool, true);
  const int slots = c->petSlots.Length();
  // Taken before the confirm, so that a refused purchase can be compared with whatever state the
  // rig started in.
  std::vector<bool> offersBefore;
  for (int s = 0; s < slots; ++s) offersBefore.push_back(shop->shopItems[s]->activeSelf());

  shop->OnBuyConfirmed();

  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  const int n = k.owned;
  if (k.bought) {
    EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), n + 1);
    // For owned 2 with 1000 coins, the price of tier 2 is 1000, so 0 coins remain, the count
    // becomes 3 and slot 2 is filled.
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), k.coins - PetPrice(n));
    EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, n)), 1);
    EXPECT_TRUE(SlotShown(n));
    EXPECT_FALSE(shop->shopItems[n]->activeSelf());
    // The new-pet spawner filled the bought slot.
    EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, n)), 1);
    ASSERT_TRUE(c->pets[n]);
    EXPECT_TRUE(c->petIntroPanel->activeSelf());
  } else {
    EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), n);
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), k.coins);
    for (int s = 0; s < slots; ++s) {
      EXPECT_EQ(shop->shopItems[s]->activeSelf(), offersBefore[static_cast<std::size_t>(s)]) << s;
      if (s >= n && s > 0) {  // slot 0 is always shown
        EXPECT_FALSE(c->petSlots[s]->activeSelf()) << s;
      }
    }
    // The check is for a missing key rather than a value of 0, so even a written zero would fail.
    for (int s = n; s < kPetSlotsSearched; ++s)
      EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(PetFlagKeyPrefix, s))) << s;
    EXPECT_FALSE(c->petIntroPanel->activeSelf());
  }
}

// Tiers 1 and 2 are tried at the exact price and at one coin less. The row with owned 0 has coins
// to spare, so it is the count and not the money that stops it.
INSTANTIATE_TEST_SUITE_P(OwnedAndCoins, CoinShopBuyTest,
                         ::testing::Values(BuyCase{1, 500, true}, BuyCase{1, 499, false},
                                           BuyCase{1, 9999, true}, BuyCase{2, 1000, true},
                                           BuyCase{2, 999, false}, BuyCase{8, 3000, true},
                                           // nine pets owned: tier 9 has a price but slot 9 does not exist
                                           BuyCase{9, 9999, false}, BuyCase{0, 9999, false}));

// The caption and notice follow the selection; the purchase follows the owned count.
TEST_F(CoinShopPanelTest, ThePetOfferShowsTheSelectionsPriceButBuysTheOwnedCountsTier) {
  // 1000 coins cover tier 1 at 500 but not selection 5, so the notice is on and the purchase still
  // goes through, leaving 500.
  BuildShop(1, 1000);
  MainGameController::petShopSelection = 5;
  shop->OnOfferClicked(std::string(ShopOfferId1));
  EXPECT_EQ(Caption(), std::string(ShopOffer1Caption) + "1");
  EXPECT_EQ(shop->priceText->text, PetPriceCaptions[4]);
  EXPECT_TRUE(shop->notEnoughNotice->activeSelf());
  EXPECT_EQ(shop->ownedCount, 1);

  shop->OnBuyConfirmed();
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 500);
  EXPECT_TRUE(SlotShown(1));
}

// A second purchase in a row buys the next slot at the next tier.
TEST_F(CoinShopPanelTest, PurchasesFillTheSlotsInOrder) {
  // 1500 is exactly 500 for tier 1 plus 1000 for tier 2, so a wrong tier in either purchase would
  // not end at 0.
  BuildShop(1, 1500);
  shop->OnOfferClicked(std::string(ShopOfferId1));
  shop->OnBuyConfirmed();
  shop->OnOfferClicked(std::string(ShopOfferId1));
  EXPECT_EQ(Caption(), std::string(ShopOffer1Caption) + "2");
  shop->OnBuyConfirmed();
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 0);
  EXPECT_TRUE(c->pets[1]);
  EXPECT_TRUE(c->pets[2]);
  EXPECT_FALSE(shop->shopItems[1]->activeSelf());
  EXPECT_FALSE(shop->shopItems[2]->activeSelf());
}

// Every step finds the controller by its name: without it nothing is bought.
TEST_F(CoinShopPanelTest, WithoutTheControllerObjectThePurchaseEndsBeforeAnyChange) {
  BuildShop(1, 500);
  shop->offerState = 1;
  // The handlers look the object up by name, so renaming it hides it from them while c stays valid
  // for the test.
  c->gameObject().name = "Renamed";
  // Guarded lets the test continue after the handler fails, so that it can look for the error in
  // the log.
  engine::Guarded([&] { shop->OnBuyConfirmed(); });
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 500);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, MainControllerObjectName));
}

// --- the other offers

TEST_F(CoinShopPanelTest, AnOfferKeyOfZeroBecomesOneAndTheCaptionCountsFromIt) {
  BuildShop(1, 0);
  shop->OnOfferClicked(std::string(ShopOfferId3));
  EXPECT_EQ(PlayerPrefs::GetInt(ShopOffer3Key), 1);
  // The caption shows the stored count plus one: the click stores 1 and shows 2, and after the
  // purchase stores 2 the next click shows 3.
  EXPECT_EQ(Caption(), std::string(ShopOffer3Caption) + "2");
  EXPECT_TRUE(shop->offerPanel->activeSelf());
  EXPECT_TRUE(OfferOpen());
  EXPECT_EQ(shop->offerState, 3);

  // Level progress 4.0 takes the offer (no coins) and leaves the panel open.
  PlayerPrefs::SetFloat(LevelProgressKey, 4.0f);
  shop->OnBuyConfirmed();
  EXPECT_EQ(PlayerPrefs::GetInt(ShopOffer3Key), 2);
  EXPECT_TRUE(OfferOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 0);
  shop->OnOfferClicked(std::string(ShopOfferId3));
  EXPECT_EQ(Caption(), std::string(ShopOffer3Caption) + "3");
}

TEST_F(CoinShopPanelTest, OffersFourAndFiveShowOfferTwosCounter) {
  BuildShop(1, 0);
  shop->OnOfferClicked(std::string(ShopOfferId4));
  // Offer 2 has not been clicked yet, so its counter is 0, even though the click on offer 4 sets
  // that offer's own key to 1.
  EXPECT_EQ(Caption(), std::string(ShopOffer4Caption) + "0");
  EXPECT_EQ(PlayerPrefs::GetInt(ShopOffer4Key), 1);
  shop->OnOfferClicked(std::string(ShopOfferId5));
  EXPECT_EQ(Caption(), std::string(ShopOffer5Caption) + "0");
  EXPECT_EQ(shop->offerState, 5);

  PlayerPrefs::SetInt(ShopOffer2Key, 6);
  shop->OnOfferClicked(std::string(ShopOfferId2));
  EXPECT_EQ(Caption(), std::string(ShopOffer2Caption) + "7");
  shop->OnOfferClicked(std::string(ShopOfferId5));
  // The 7 is the number that the click on offer 2 produced, 6 stored plus one. The stored 6 itself
  // is not what offer 5 shows.
  EXPECT_EQ(Caption(), std::string(ShopOffer5Caption) + "7");
}

TEST_F(CoinShopPanelTest, TheConfirmOfOffersTwoToFiveWithoutTheLevelProgressOnlyCloses) {
  BuildShop(1, 200);
  // Just under the 4.0 at which offer 3 is taken in the test above.
  PlayerPrefs::SetFloat(LevelProgressKey, 3.99f);
  PlayerPrefs::SetFloat(ShopOffer2GateKey, 9.0f);
  for (std::string_view id : {ShopOfferId2, ShopOfferId3, ShopOfferId4, ShopOfferId5}) {
    shop->OnOfferClicked(std::string(id));
    // The snapshot comes after the click because the click itself may write the offer's key,
    // raising a 0 to 1. Only the confirm has to leave the prefs alone.
    const engine::PrefsImage before = world.prefs().Snapshot();
    shop->OnBuyConfirmed();
    EXPECT_FALSE(OfferOpen()) << id;
    EXPECT_EQ(world.prefs().Snapshot(), before) << id;
  }
  // Offer 2 closes whatever the level progress.
  PlayerPrefs::SetFloat(LevelProgressKey, 10.0f);
  shop->OnOfferClicked(std::string(ShopOfferId2));
  shop->OnBuyConfirmed();
  EXPECT_FALSE(OfferOpen());
  // The 1 comes from the click. The confirm does not raise it, unlike offer 3, whose key goes to 2
  // at enough progress.
  EXPECT_EQ(PlayerPrefs::GetInt(ShopOffer2Key), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 1);
}

TEST_F(CoinShopPanelTest, AnUnknownOfferChangesNothingAndAConfirmBeforeAnyOfferDoesNothing) {
  BuildShop(1, 5000);
  const engine::PrefsImage before = world.prefs().Snapshot();
  // Ids have to match exactly, so different case or a trailing space makes an id unknown.
  for (const char* id : {"", "petoffer", "PetOffer ", "Offer6"}) shop->OnOfferClicked(id);
  EXPECT_EQ(shop->offerState, 0);
  EXPECT_FALSE(shop->offerPanel->activeSelf());
  // Set by hand so that a confirm that closed the panel would be noticed. With offerState at 0 the
  // bool has to stay true.
  shop->offerPanel->GetComponent<engine::Animator>()->SetBool(ShopOfferOpenBool, true);
  shop->OnBuyConfirmed();
  EXPECT_TRUE(OfferOpen());
  EXPECT_EQ(world.prefs().Snapshot(), before);
}

TEST_F(CoinShopPanelTest, ThePetOfferCountsAMissingOwnedCountAsOne) {
  BuildShop(0, 0);
  MainGameController::petShopSelection = 1;
  shop->OnOfferClicked(std::string(ShopOfferId1));
  // The click stores the assumed count, so a later confirm finds 1 in the key.
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 1);
  EXPECT_EQ(Caption(), std::string(ShopOffer1Caption) + "1");
  EXPECT_TRUE(shop->notEnoughNotice->activeSelf());
  shop->ClosePanel();
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(shop->offerState, 1);  // kept after closing
}

}  // namespace
}  // namespace game
