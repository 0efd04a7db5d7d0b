#pragma once
// Texts and prices of the pet shop and the coin shop: offer identifiers and captions, the offer
// panel's animator bool, the per-pet captions and price captions, the not-enough-coins notices and
// the price table. The offers' keys are in pet_care_record.h; the popups' bools in
// controller_names.h.

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// The identifiers the offer buttons pass to CoinShopPanel::OnOfferClicked.
inline constexpr std::string_view ShopOfferId1 = "PetOffer";  // the pet purchase
inline constexpr std::string_view ShopOfferId2 = "CoinPackOffer";
inline constexpr std::string_view ShopOfferId3 = "ToyBoxOffer";
inline constexpr std::string_view ShopOfferId4 = "TreatBagOffer";
inline constexpr std::string_view ShopOfferId5 = "BathSetOffer";

// Offer captions: each is followed directly by the offer's number.
inline constexpr std::string_view ShopOffer1Caption = "Pets owned: ";
inline constexpr std::string_view ShopOffer2Caption = "Coin pack #";
inline constexpr std::string_view ShopOffer3Caption = "Toy box #";
inline constexpr std::string_view ShopOffer4Caption = "Treat bag #";
inline constexpr std::string_view ShopOffer5Caption = "Bath set #";

// On the offer panel's animator: true opens it, false closes it.
inline constexpr std::string_view ShopOfferOpenBool = "OfferOpen";

// The number of pets the shop sells (pet numbers and price tiers 1 to 9).
inline constexpr int kShopPets = 9;

// The message popup's caption for pet 1 to 9 (index pet - 1).
inline constexpr std::array<std::string_view, kShopPets> PetShopCaptions = {
    "Adopt pet 1?", "Adopt pet 2?", "Adopt pet 3?", "Adopt pet 4?", "Adopt pet 5?",
    "Adopt pet 6?", "Adopt pet 7?", "Adopt pet 8?", "Adopt pet 9?"};

// The price caption for selection 1 to 9 (index selection - 1): texts of their own.
inline constexpr std::array<std::string_view, kShopPets> PetPriceCaptions = {
    "500 coins",  "1000 coins", "1500 coins", "1800 coins", "2200 coins",
    "2500 coins", "2800 coins", "3000 coins", "3500 coins"};

// The notice when the coins do not reach the selected pet's price (selection 7 has its own).
inline constexpr std::string_view NotEnoughCoinsText = "Not enough coins yet. Keep caring for your pets!";
inline constexpr std::string_view NotEnoughCoinsText7 = "This pet needs more coins. Keep saving!";

// Price in coins of tier 1 to 9 (index tier - 1); a coin count equal to the price is enough.
inline constexpr std::array<int, kShopPets> PetPrices = {500, 1000, 1500, 1800, 2200, 2500, 2800, 3000, 3500};

// The price of `tier` (1 to 9).
[[nodiscard]] constexpr int PetPrice(int tier) { return PetPrices.at(static_cast<std::size_t>(tier - 1)); }
[[nodiscard]] constexpr bool IsShopPet(int number) { return number >= 1 && number <= kShopPets; }

// Run by name 1 s after the pet shop's popup starts closing.
inline constexpr std::string_view HidePetShopPanelsMethodName = "HidePetShopPanels";

}  // namespace game
