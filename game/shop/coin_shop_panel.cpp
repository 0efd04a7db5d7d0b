#include "game/shop/coin_shop_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/shop_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"

namespace game {

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

constexpr int kPetOfferState = 1;
constexpr int kOfferCaptionChild = 2;   // of the offer panel
constexpr int kNoticeTextChild = 0;     // of the not-enough notice
constexpr int kOwnSelectionNotice = 7;  // the selection with a notice text of its own
// Offers 3 to 5 succeed once the level progress reaches this, and then store this key value.
constexpr float kOfferLevelProgress = 4.0f;
constexpr int kOfferTakenValue = 2;

struct Offer {
  std::string_view id;
  int state;
  std::string_view key;
  std::string_view caption;
};

// In the order the identifier is compared.
constexpr Offer kOffers[] = {
    {ShopOfferId2, 2, ShopOffer2Key, ShopOffer2Caption},
    {ShopOfferId1, kPetOfferState, PetsOwnedKey, ShopOffer1Caption},
    {ShopOfferId3, 3, ShopOffer3Key, ShopOffer3Caption},
    {ShopOfferId4, 4, ShopOffer4Key, ShopOffer4Caption},
    {ShopOfferId5, 5, ShopOffer5Key, ShopOffer5Caption},
};

const Offer* FindOffer(std::string_view id) {
  const auto* offer =
      std::find_if(std::begin(kOffers), std::end(kOffers), [id](const Offer& o) { return o.id == id; });
  return offer == std::end(kOffers) ? nullptr : offer;
}

const Offer* OfferOfState(int state) {
  const auto* offer = std::find_if(std::begin(kOffers), std::end(kOffers),
                                   [state](const Offer& o) { return o.state == state; });
  return offer == std::end(kOffers) ? nullptr : offer;
}

// A stored count plus one, wrapping at the int range as the stored 32-bit value does.
int NextCount(int stored) { return static_cast<int>(static_cast<std::int64_t>(stored) + 1); }

// The per-slot arrays a purchase shows, in the order it shows them.
using SlotObjects = engine::Array<Ref<GameObject>> MainGameController::*;
constexpr SlotObjects kPurchasedSlotObjects[] = {
    &MainGameController::petSlots, &MainGameController::slotObjectsC, &MainGameController::slotObjectsA,
    &MainGameController::slotObjectsB, &MainGameController::slotObjectsD};

}  // namespace

void CoinShopPanel::OnOfferClicked(const std::string& offerId) {
  const Offer* offer = FindOffer(offerId);
  if (!offer) return;
  if (PlayerPrefs::GetInt(offer->key) == 0) PlayerPrefs::SetInt(offer->key, 1);
  const int stored = PlayerPrefs::GetInt(offer->key);
  int number = offer2Counter;  // offers 4 and 5 show offer 2's counter
  if (offer->state == 2) number = offer2Counter = NextCount(stored);
  if (offer->state == kPetOfferState) number = ownedCount = stored;
  if (offer->state == 3) number = offer3Counter = NextCount(stored);

  offerPanel->SetActive(true);
  TextOf(Child(offerPanel, kOfferCaptionChild)).text = fmt::format("{}{}", offer->caption, number);
  SetOfferOpen(true);
  if (offer->state == kPetOfferState) ShowPetPrice();
  offerState = offer->state;
}

void CoinShopPanel::ShowPetPrice() {
  const int selection = MainGameController::petShopSelection;
  if (!IsShopPet(selection)) return;
  if (!CoinWallet::CanPay(PetPrice(selection))) {
    notEnoughNotice->SetActive(true);
    TextOf(Child(notEnoughNotice, kNoticeTextChild)).text =
        std::string(selection == kOwnSelectionNotice ? NotEnoughCoinsText7 : NotEnoughCoinsText);
  } else {
    notEnoughNotice->SetActive(false);
  }
  priceText->text = std::string(PetPriceCaptions[static_cast<std::size_t>(selection - 1)]);
}

void CoinShopPanel::OnBuyConfirmed() {
  if (offerState == kPetOfferState) {
    BuyPet();
    return;
  }
  if (offerState == 2) {
    SetOfferOpen(false);
    return;
  }
  const Offer* offer = OfferOfState(offerState);
  if (!offer) return;  // no offer opened yet
  if (PlayerPrefs::GetFloat(LevelProgressKey) >= kOfferLevelProgress)
    PlayerPrefs::SetInt(offer->key, kOfferTakenValue);
  else
    SetOfferOpen(false);
}

void CoinShopPanel::ClosePanel() { SetOfferOpen(false); }

void CoinShopPanel::SetOfferOpen(bool open) const {
  AnimatorOf(*offerPanel).SetBool(ShopOfferOpenBool, open);
}

// The tier is the owned count, whichever pet was selected: the count is also the index of the
// next free slot. A count without a slot in every array (nine pets owned) buys nothing.
void CoinShopPanel::BuyPet() {
  const int owned = PlayerPrefs::GetInt(PetsOwnedKey);
  const auto hasSlot = [&] {
    const MainGameController& c = FindController();
    if (owned >= shopItems.Length()) return false;
    return std::all_of(std::begin(kPurchasedSlotObjects), std::end(kPurchasedSlotObjects),
                       [&](SlotObjects objects) { return owned < (c.*objects).Length(); });
  };
  if (!IsShopPet(owned) || !CoinWallet::CanPay(PetPrice(owned)) || !hasSlot()) {
    SetOfferOpen(false);
    return;
  }
  for (SlotObjects objects : kPurchasedSlotObjects) (FindController().*objects)[owned]->SetActive(true);
  PlayerPrefs::SetInt(PetsOwnedKey, owned + 1);
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, owned), 1);
  CoinWallet::Pay(PetPrice(owned));
  SetOfferOpen(false);
  shopItems[owned]->SetActive(false);
  // The pet's popup ("Adopt pet N?") has its answer: it closes as its close button closes it.
  // Left open, its adopt button would offer the bought pet again at a price that is no longer
  // the one a purchase takes.
  MainGameController& c = FindController();
  c.ClosePetShop();
  // The start-up's restore creates new pets only while no slot holds a created one, so the
  // bought slot is filled now; later starts recreate it with the other owned pets.
  c.SpawnPet(c.lastPrefabIndex);
}

const engine::MethodTable& CoinShopPanel::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<CoinShopPanel>()
                                               .Add("OnOfferClicked", &CoinShopPanel::OnOfferClicked)
                                               .Add("ShowPetPrice", &CoinShopPanel::ShowPetPrice)
                                               .Add("OnBuyConfirmed", &CoinShopPanel::OnBuyConfirmed)
                                               .Add("ClosePanel", &CoinShopPanel::ClosePanel);
  return table;
}

}  // namespace game
