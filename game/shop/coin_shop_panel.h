#pragma once
// CoinShopPanel: the coin shop on the controller's pet shop panel. Its offer buttons open one of
// five offers on the offer panel; the pet offer also shows the selected pet's price
// (MainGameController::petShopSelection) and a notice when the coins fall short; the confirm
// button buys.
//
// A pet purchase goes by the stored owned count n (PetsOwnedKey), not by the selection: it needs
// coins >= PetPrice(n) and a slot n in every per-slot array it shows (the controller's five slot
// arrays and shopItems), so with nine pets owned the confirm only closes the offer panel. It shows
// slot n's objects, stores n + 1 pets, unlocks slot n (PetFlagKeyPrefix), takes the price, closes
// the offer panel, hides the slot's offer and lets the controller's new-pet spawner fill the slot.
//
// Texts and prices: shop_names.h; keys: pet_care_record.h. Offer state and counters live with the
// component (0 in every new scene). Missing scene objects end a handler at that step with
// MissingReferenceError; the steps before it stay done.

#include <string>

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"
#include "platform/ui/text.h"

namespace game {

class CoinShopPanel : public engine::Script {
 public:
  ENGINE_COMPONENT(CoinShopPanel)

  // --- scene references and values, in the scene's order
  // Animator bool ShopOfferOpenBool opens and closes it; child 2 carries the caption Text.
  engine::Ref<engine::GameObject> offerPanel;
  int offerState = 0;     // 0 none yet, 1 the pet offer, 2 to 5 the other offers; kept after closing
  int offer2Counter = 0;  // ShopOffer2Key + 1, set when offer 2 opens
  int ownedCount = 0;     // PetsOwnedKey, taken when the pet offer opens
  int offer3Counter = 0;  // ShopOffer3Key + 1, set when offer 3 opens
  // Shown when the coins fall short of the selected pet's price; child 0 carries the notice Text.
  engine::Ref<engine::GameObject> notEnoughNotice;
  engine::Ref<engine::Text> priceText;
  // The offer of each pet slot (index = slot); a bought slot's offer is hidden.
  engine::Array<engine::Ref<engine::GameObject>> shopItems;

  // --- user-interface handlers
  // Opens the offer with that identifier (ShopOfferId1 to 5, compared whole); any other text,
  // the empty one included, does nothing. An offer key that reads 0 is stored as 1 first.
  void OnOfferClicked(const std::string& offer);
  // For selection 1 to 9: the price caption, and the notice shown exactly when the coins are below
  // the selection's price. Another selection changes nothing.
  void ShowPetPrice();
  // The confirm button, by offerState: 1 the pet purchase; 2 closes; 3 to 5 set the offer's key to
  // 2 (the panel stays open) once LevelProgressKey reaches 4.0, and close otherwise; 0 nothing.
  void OnBuyConfirmed();
  void ClosePanel();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void SetOfferOpen(bool open) const;
  void BuyPet();
};

}  // namespace game
