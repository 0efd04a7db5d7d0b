// MainGameController: the pet shop's popup and the video-reward popup's close. The purchase is
// CoinShopPanel's (coin_shop_panel.h), which reads the selection stored here.

#include <string>

#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/shop_names.h"
#include "platform/audio/audio_source.h"

namespace game {

namespace {

// Scaled by nothing here: the delay between clearing the popup's open bool and deactivating its
// objects, which leaves the animator time to react.
constexpr float kPetShopHideSeconds = 1.0f;
constexpr int kPopupTextChild = 0;  // of the message popup

}  // namespace

void MainGameController::OpenPetShop(int pet) {
  // Stored before the check below, so a number that is no shop pet still replaces the selection
  // although no popup opens.
  petShopSelection = pet;
  PlayClick(*this);
  if (!IsShopPet(pet)) return;
  messageBackdrop->SetActive(true);
  messagePopup->SetActive(true);
  petShopPanelA->SetActive(true);
  petShopPanelB->SetActive(true);
  AnimatorOf(*messagePopup).SetBool(MainPopupOpenBool, true);
  // Pet numbers start at 1 and captions at 0: pet 1 shows PetShopCaptions[0]. The check above has
  // to keep 0 out, since 0 - 1 cast to size_t becomes a huge index.
  TextOf(messagePopup->transform().GetChild(kPopupTextChild).gameObject()).text =
      std::string(PetShopCaptions[static_cast<std::size_t>(pet - 1)]);
}

void MainGameController::ClosePetShop() {
  PlayClick(*this);
  AnimatorOf(*messagePopup).SetBool(MainPopupOpenBool, false);
  Invoke(&MainGameController::HidePetShopPanels, kPetShopHideSeconds);
}

// Second half of ClosePetShop, run by its timed invocation; petShopPanelA and petShopPanelB keep
// their own active flags.
void MainGameController::HidePetShopPanels() {
  messagePopup->SetActive(false);
  messageBackdrop->SetActive(false);
}

void MainGameController::CloseRewardPopup() {
  PlayClick(*this);
  AnimatorOf(*rewardPopup).SetBool(RewardPopupOpenBool, false);
  // Deactivated in the same call, with no delay as in ClosePetShop.
  rewardPopup->SetActive(false);
  rewardBackdrop->SetActive(false);
}

const engine::MethodTable& MainGameController::ShopMethods() {
  using C = MainGameController;
  // Built once, on the first call; later calls return the same table.
  static const engine::MethodTable table =
      engine::MethodTable::Of<C>()
          .Add("OpenPetShop", &C::OpenPetShop)
          .Add("ClosePetShop", &C::ClosePetShop)
          .Add(std::string(HidePetShopPanelsMethodName), &C::HidePetShopPanels)
          .Add("CloseRewardPopup", &C::CloseRewardPopup);
  return table;
}

}  // namespace game
