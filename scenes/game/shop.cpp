// Game scene: the pet shop and the coin shop, and the content of the other screens that live in
// the game scene: the stage menu, the found items with their unlock zone, the daily reward.
//
// Pet shop panel (interface.cpp) children added here: 2 the pet offers (shopItems, entry s for
// slot s: entry 0 stays hidden, slot 0 being owned from the start; entries 1 to 8 open the pet
// shop's popup for pet s), 3 the offer panel. The coin shop's other offers go on its child 1.

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/daily_reward/daily_reward_names.h"
#include "game/daily_reward/daily_reward_panel.h"
#include "game/daily_reward/daily_reward_timer.h"
#include "game/shop/coin_shop_panel.h"
#include "game/shop/shop_names.h"
#include "game/stage/found_item_unlocker.h"
#include "game/stage/stage_menu.h"
#include "game/stage/stage_names.h"
#include "platform/display/world_label.h"
#include "platform/input/screen.h"
#include "platform/object/layer_mask.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/exceptions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game/interface_animators.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kStages = 3;
constexpr int kShopOffersChild = 1;  // of the pet shop panel: the coin shop's offers
// The offer panel's canvas sorts above the interface canvas (order 0).
constexpr int kOfferSortingOrder = 1;

// The found items lie behind the slots' row, out of the pets' way; item 1 lies in the unlock
// zone from the start, so the first fixed step of a first run sets its flag. They and the zone
// are on the layer raycasts ignore, so the pointer ray never stops on them.
constexpr Vector3 kFoundItemZone = kWorldOrigin + Vector3{30.0f, 0.0f, 16.0f};
constexpr Vector3 kFoundItemZoneSize{2.0f, 2.0f, 2.0f};
constexpr float kFoundItemRadius = 0.25f;
constexpr Vector3 kFirstFoundItem = kFoundItemZone;
// Items 2 to 10 in a row along x, this far apart, starting here.
constexpr Vector3 kOtherFoundItemsStart{-24.0f, 0.0f, 16.0f};
constexpr float kFoundItemSpacing = 5.0f;

GameObject& ChildOf(const Ref<GameObject>& object, int index) {
  return object->transform().GetChild(index).gameObject();
}

GameObject& ChildNamed(const GameObject& parent, std::string_view name) {
  const Ref<engine::Transform> child = parent.transform().Find(name);
  if (!child)
    throw engine::MissingReferenceError("game scene: no child '" + std::string(name) + "' of " + parent.name);
  return child->gameObject();
}

// A button whose click calls `method` of `target` with a fixed string.
engine::Button& AddStringButton(GameObject& object, engine::Component& target, std::string_view method,
                                std::string_view argument) {
  object.AddComponent<engine::RectTransform>();
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.AddPersistentCall(Ref<engine::Component>(target), std::string(method),
                                   std::string(argument));
  return button;
}

// --- pet shop and coin shop

void BuildOfferPanel(game::CoinShopPanel& shop, GameObject& panel) {
  // 0 and 1 the frame, 2 the caption, then the price, the notice and the two buttons.
  // Its bool slides it in and out: a closed offer takes no further confirm. An offer covers the
  // shop, and the popup of the pet it offers too: a canvas of its own puts it above the rest.
  GameObject& offer = Node("OfferPanel", &panel, {}, false);
  AddSlide(offer, game::ShopOfferOpenBool, false);
  AddShade(offer);
  offer.AddComponent<engine::Canvas>().sortingOrder = kOfferSortingOrder;
  Node("OfferFrame", &offer);
  Node("OfferIcon", &offer);
  AddText(Node("OfferCaption", &offer));
  shop.priceText = AddText(Node("OfferPrice", &offer));
  GameObject& notice = Node("NotEnoughNotice", &offer, {}, false);
  AddText(Node("NotEnoughText", &notice));
  AddButton(Node("OfferConfirmButton", &offer), shop, "OnBuyConfirmed");
  AddButton(Node("OfferCloseButton", &offer), shop, "ClosePanel");
  shop.offerPanel = offer;
  shop.notEnoughNotice = notice;
}

void BuildShops(game::MainGameController& c) {
  GameObject& panel = *c.petShopPanel;
  auto& shop = panel.AddComponent<game::CoinShopPanel>();

  GameObject& petOffers = Node("PetOffers", &panel);
  shop.shopItems = game::Array<Ref<GameObject>>(game::kPetSlots);
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    GameObject& entry = Node("PetOffer" + std::to_string(slot), &petOffers, {}, slot != 0);
    if (slot != 0) AddButton(entry, c, "OpenPetShop", slot);
    shop.shopItems[slot] = entry;
  }
  BuildOfferPanel(shop, panel);

  GameObject& offers = ChildOf(c.petShopPanel, kShopOffersChild);
  for (std::string_view id : {game::ShopOfferId2, game::ShopOfferId3, game::ShopOfferId4, game::ShopOfferId5})
    AddStringButton(Node(std::string(id) + "Button", &offers), shop, "OnOfferClicked", id);

  // The pet shop's popup: panel A adopts (the pet offer), panel B closes the popup.
  AddStringButton(Node("AdoptButton", c.petShopPanelA.Get()), shop, "OnOfferClicked", game::ShopOfferId1);
  AddButton(Node("PetShopCloseButton", c.petShopPanelB.Get()), c, "ClosePetShop");
  AddButton(Node("RewardCloseButton", c.rewardPopup.Get()), c, "CloseRewardPopup");
  // The message popup also opens on its own for the new day's greeting: its own close button
  // closes it the way the pet shop's does.
  AddButton(Node("MessageCloseButton", c.messagePopup.Get()), c, "ClosePetShop");
}

// --- stage menu

// The stage menu's object, shown while bathing, is made after the interface canvas, so that it is
// drawn above the interface: its popups cover the bath's tools and buttons.
void BuildStageMenu(game::MainGameController& c) {
  GameObject& object = Node("StageMenu", nullptr, {}, false);
  c.stageMenu = object;
  auto& menu = object.AddComponent<game::StageMenu>();
  // The per-stage sets stand in the bath area (world_items.cpp), outside the menu's object, so
  // they show while the menu is hidden.
  const Ref<GameObject> bathArea = GameObject::Find("BathArea");
  if (!bathArea) throw engine::MissingReferenceError("game scene: no BathArea for the stage sets");
  const GameObject& bath = *bathArea;
  const GameObject& setsA = ChildNamed(bath, "StageSetsA");
  const GameObject& setsB = ChildNamed(bath, "StageSetsB");
  menu.stageObjectsA = game::Array<Ref<GameObject>>(kStages);
  menu.stageObjectsB = game::Array<Ref<GameObject>>(kStages);
  menu.stageButtons = game::Array<Ref<GameObject>>(kStages);

  AddButton(Node("StageToggleButton", &object), menu, "Toggle");
  for (int i = 0; i < kStages; ++i) {
    const int stage = i + 1;
    // The scenery the bath shows for this stage, named for the screen.
    GameObject& scenery = setsA.transform().GetChild(i).gameObject();
    scenery.AddComponent<engine::WorldLabel>().text = "stage " + std::to_string(stage);
    menu.stageObjectsA[i] = scenery;
    GameObject& hint = setsB.transform().GetChild(i).gameObject();
    AddAnimator(hint, {game::StageHintBool});
    Node("StageHint" + std::to_string(stage), &hint, {}, false);
    menu.stageObjectsB[i] = hint;

    // Slid in and out by the toggle; away at first.
    GameObject& button = Node("StageButton" + std::to_string(stage), &object);
    AddButton(button, menu, "SelectStage", stage);
    AddSlide(button, game::StageButtonsBool, false);
    Node("StageLock" + std::to_string(stage), &button, {}, stage != 1);  // stage 1 is always open
    menu.stageButtons[i] = button;
  }

  // The menu's two popups stand on a canvas of their own, in the menu's draw order (sorting
  // order 0, as the interface's): the screen reports them as panels when they open and close.
  GameObject& popups = Node("StagePopups", &object);
  popups.AddComponent<engine::Canvas>();

  GameObject& unlock = Node("StageUnlockPanel", &popups, {}, false);
  AddShade(unlock);
  AddButton(Node("StageUnlockConfirmButton", &unlock), menu, "TryUnlockStage");
  AddButton(Node("StageUnlockCloseButton", &unlock), menu, "HidePanel");
  menu.unlockPanel = unlock;

  // Slid in by its bool, away until a message opens it. It covers nothing: the bath shows its
  // half-way messages on it while the player goes on scrubbing.
  GameObject& message = Node("StageMessagePopup", &popups);
  AddSlide(message, game::MessagePopupBool, false);
  // It waits where its slide leaves it, so it does not show for the slide's length each time the
  // bath brings the menu.
  message.GetComponent<engine::CanvasGroup>()->set_alpha(0.0f);
  auto& messageRect = *message.GetComponent<engine::RectTransform>();
  messageRect.set_anchoredPosition(messageRect.anchoredPosition() -
                                   engine::Vector2{0.0f, static_cast<float>(engine::Screen::height())});
  AddText(Node("StageMessageText", &message));
  AddButton(Node("StageMessageCloseButton", &message), menu, "HideHint");
  menu.messagePopup = message;

  // The hint button; its child 0 is the pointer the bathing task shows.
  GameObject& hint = Node("StageHintButton", &object);
  Node("StageHintPointer", &hint, {}, false);
  AddButton(hint, menu, "ShowHint");
  menu.hintObject = hint;
}

// --- found items

void BuildFoundItems() {
  GameObject& zone = Node("FoundItemZone", nullptr, kFoundItemZone);
  zone.layer = engine::kIgnoreRaycastLayer;
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.size = kFoundItemZoneSize;
  box.isTrigger = true;
  zone.AddComponent<game::FoundItemUnlocker>();

  GameObject& items = Node("FoundItems");
  for (int n = 1; n <= game::kFoundItems; ++n) {
    const Vector3 at =
        n == 1 ? kFirstFoundItem
               : kOtherFoundItemsStart + Vector3{static_cast<float>(n - 2) * kFoundItemSpacing, 0, 0};
    GameObject& item = Node(std::string(game::FoundItemName(n)), &items, at);
    item.tag = std::string(game::FoundItemTag);
    item.layer = engine::kIgnoreRaycastLayer;
    item.AddComponent<engine::SphereCollider>().radius = kFoundItemRadius;
    item.AddComponent<engine::Rigidbody>().isKinematic = true;
  }
}

// --- daily reward

// The timer is a root object (it outlives the scene); its panel stands on the interface canvas
// right after the in-game interface, before the popups: an open popup covers the claim button,
// and the reward's own popup covers the game behind it.
void BuildDailyReward(game::MainGameController& c) {
  auto& timer = Node("DailyRewardTimer").AddComponent<game::DailyRewardTimer>();

  engine::Transform& canvas = *c.gameUi->transform().parent();
  GameObject& root = Node("DailyRewardPanel", &canvas.gameObject());
  root.transform().SetSiblingIndex(c.gameUi->transform().GetSiblingIndex() + 1);
  auto& panel = root.AddComponent<game::DailyRewardPanel>();

  // The claim button takes a tap only while the reward is ready: a claim during the countdown
  // would pay nothing. Its popup covers the game and no task holds behind it, so, as the shop's,
  // it is offered only while no task is under way.
  GameObject& claimPanel = Node("DailyRewardClaimPanel", &root);
  OfferOutsideTasks(claimPanel, c);
  GameObject& claim = Node("DailyRewardClaimButton", &claimPanel);
  AddReadySwitch(claim, game::DailyRewardReadyBool);
  AddButton(claim, panel, "OnClaimClicked");
  GameObject& countdown = Node("DailyRewardCountdown", &claim);

  // 0 the gift (tapped to open), 1 the opened gift.
  GameObject& popup = Node("DailyRewardPopup", &root, {}, false);
  AddShade(popup);
  GameObject& gift = Node("DailyRewardGift", &popup);
  AddSound(gift, "gift_open", 1.0f);
  AddAnimator(gift, {game::DailyRewardGiftBool});
  AddButton(gift, panel, "CloseClaimedPopup");
  Node("DailyRewardGiftOpened", &popup, {}, false);

  GameObject& rewardText = Node("DailyRewardText", &root, {}, false);
  AddShade(rewardText);
  AddText(Node("DailyRewardAmount", &rewardText));
  // Shown with the amount: closes the presentation and brings the claim panel back.
  auto& close = Node("DailyRewardCloseButton", &rewardText).AddComponent<engine::Button>();
  close.onClick.AddListener([popupRef = engine::Ref<GameObject>(popup),
                             textRef = engine::Ref<GameObject>(rewardText),
                             claimRef = engine::Ref<GameObject>(claimPanel)] {
    popupRef->SetActive(false);
    popupRef->transform().GetChild(0).gameObject().SetActive(true);
    popupRef->transform().GetChild(1).gameObject().SetActive(false);
    textRef->SetActive(false);
    claimRef->SetActive(true);
  });

  panel.timer = timer;
  panel.countdownText = AddText(countdown);
  panel.countdownObject = countdown;
  panel.claimButton = claim;
  panel.rewardTextObject = rewardText;
  panel.rewardPopup = popup;
  panel.claimPanel = claimPanel;
}

}  // namespace

void BuildShopContent(game::MainGameController& c) {
  BuildShops(c);
  BuildStageMenu(c);
  BuildFoundItems();
  BuildDailyReward(c);
}

}  // namespace scenes::game_scene
