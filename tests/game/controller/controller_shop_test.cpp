// The controller's shop handlers and the shop content of the real game scene, driven through its
// buttons: the pet shop's popup, a purchase and the next start that brings the bought pet back,
// the video-reward popup's close; and the other screens' content the same builder places: the
// found item that lets the guest pet in on a first run, the stage menu and the daily reward.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/daily_reward/daily_reward_names.h"
#include "game/daily_reward/daily_reward_timer.h"
#include "game/shop/coin_shop_panel.h"
#include "game/shop/shop_names.h"
#include "game/stage/stage_menu.h"
#include "game/stage/stage_names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_log.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"

namespace game {
namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Ref;

// These tests drive a whole scene in a headless world, with the outcome read from the player
// prefs, the active flags and the animator bools. The shared state, the controller's statics and
// those of the ads, stage and daily reward classes live outside that world, so they would carry
// over into the next test or the next simulated run. This helper puts them back to their start
// values. It is called after the old world is gone, so that anything components write while being
// destroyed is wiped too.
void ResetStatics() {
  ResetSharedState();
  MainGameController::ResetStatics();
  RewardedAdManager::ResetStatics();
  StageMenu::ResetStatics();
  DailyRewardTimer::ResetStatics();
}

class ShopSceneTest : public ::testing::Test {
 protected:
  ShopSceneTest() { NewRun(); }
  // The world is destroyed by hand here because members are otherwise destroyed after this body,
  // which would put the teardown after the reset of the statics.
  ~ShopSceneTest() override {
    world.reset();
    ResetStatics();
  }

  // A new run of the program: a fresh engine and statics, the store as the last run left it.
  void NewRun(const engine::PrefsImage& store = {}) {
    // The old world goes before the store is read, so the argument has to be a copy and must not
    // point into that world.
    world.reset();
    ResetStatics();
    world.emplace();
    scenes::RegisterScenes();
    // The store is filled before any scene is loaded, because the controller reads its keys while
    // it starts.
    world->prefs().Restore(store);
  }
  // Loads the game scene and hands back its controller. Stored values that should shape the start
  // must be set before this call. The check is an EXPECT because gtest allows ASSERT only in
  // functions that return void.
  MainGameController& Load() {
    EXPECT_TRUE(world->LoadScene(std::string(GameSceneName)));
    return *GameObject::Find(MainControllerObjectName)->GetComponent<MainGameController>();
  }

  // A later run with one pet (slot 0) and `coins`.
  static void StoreLaterRun(int coins) {
    // Step 25 is past the tutorial stages that get normalised at start, so it stays 25 and the
    // controller takes its later-run path.
    PlayerPrefs::SetInt(TutorialStepKey, 25);
    // Day count and seen day are both 1, so no new-day message opens over the screen under test.
    for (std::string_view key : {LevelKey, DayCountKey, DayCountSeenKey, PetsOwnedKey})
      PlayerPrefs::SetInt(key, 1);
    // Slot 0 needs both marks: unlocked here and holding a pet in the next line. With the unlock
    // alone, the start would create a new pet instead of restoring this one.
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 0), 1);
    PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, 0), "Luna");
    PlayerPrefs::SetInt(CoinsKey, coins);
  }

  // A failed ASSERT leaves only this helper, not the calling test, so the name is printed to tell
  // which click went wrong.
  static void Click(std::string_view name) { ASSERT_TRUE(EventSystem::Click(name)) << name; }
  static bool TakesInput(std::string_view name) {
    return GameObject::Find(name)->GetComponent<engine::Button>()->TakesInput();
  }
  static GameObject& ChildOf(const Ref<GameObject>& object, int index) {
    return object->transform().GetChild(index).gameObject();
  }
  static bool GetBool(const Ref<GameObject>& object, std::string_view name) {
    return object->GetComponent<engine::Animator>()->GetBool(name);
  }
  // Counts the button sound's plays since the log was last cleared. The condition is a bool, so
  // each entry adds 0 or 1.
  static int ClicksPlayed() {
    int plays = 0;
    for (const engine::AudioLogEntry& e : engine::AudioLog::Entries())
      plays += e.kind == engine::AudioLogKind::Play && e.objectName == "ButtonSound";
    return plays;
  }
  // True only when the slot's object is active in all five parallel arrays. A false result
  // therefore means at least one of them is hidden, not that all are.
  static bool SlotShown(const MainGameController& c, int slot) {
    bool all = true;
    for (const auto* objects :
         {&c.petSlots, &c.slotObjectsA, &c.slotObjectsB, &c.slotObjectsC, &c.slotObjectsD})
      all = all && (*objects)[slot]->activeSelf();
    return all;
  }
  // Gathers errors first, then warnings. Tests compare the result with an empty list, so that a
  // failure prints the messages themselves.
  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world->log().Messages(LogLevel::Error);
    for (std::string& w : world->log().Messages(LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }

  // Optional, so that a test can end one world and start another. References taken from an earlier
  // Load are dead after NewRun.
  std::optional<engine::testing::HeadlessWorld> world;
};

// --- the pet shop's popup

TEST_F(ShopSceneTest, OpenPetShopShowsThePopupWithThePetsCaptionForOneToNineOnly) {
  StoreLaterRun(0);
  MainGameController& c = Load();
  world->Step();
  // Drops the sounds of the start, so the counts below begin at 0.
  engine::AudioLog::Clear();

  c.OpenPetShop(3);
  EXPECT_EQ(MainGameController::petShopSelection, 3);
  EXPECT_EQ(ClicksPlayed(), 1);
  for (const Ref<GameObject>* shown :
       {&c.messageBackdrop, &c.messagePopup, &c.petShopPanelA, &c.petShopPanelB})
    EXPECT_TRUE((*shown)->activeSelf()) << (*shown)->name;
  EXPECT_TRUE(GetBool(c.messagePopup, MainPopupOpenBool));
  // Selections count from 1 and captions from 0, so selection 3 shows the caption at index 2.
  EXPECT_EQ(ChildOf(c.messagePopup, 0).GetComponent<engine::Text>()->text, PetShopCaptions[2]);

  // 0 and 10 are the nearest values outside the range. The popup and panel are still active from
  // selection 3, so they are put away by hand to show that these calls do not bring them back. The
  // selection is stored all the same.
  for (int outside : {0, 10}) {
    c.messagePopup->SetActive(false);
    c.petShopPanelA->SetActive(false);
    c.OpenPetShop(outside);
    EXPECT_EQ(MainGameController::petShopSelection, outside);
    EXPECT_FALSE(c.messagePopup->activeSelf());
    EXPECT_FALSE(c.petShopPanelA->activeSelf());
  }
  // One click for selection 3 and one for each of the two values out of range.
  EXPECT_EQ(ClicksPlayed(), 3);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ShopSceneTest, ClosePetShopHidesThePopupAndBackdropOneSecondLater) {
  StoreLaterRun(0);
  MainGameController& c = Load();
  world->Step();
  c.OpenPetShop(1);
  Click("PetShopCloseButton");
  EXPECT_FALSE(GetBool(c.messagePopup, MainPopupOpenBool));
  // Closing clears the bool at once, but the objects stay active for a second. The two runs end
  // 0.95 and 1.05 seconds after the click, on either side of the switch.
  world->RunFor(0.95);
  EXPECT_TRUE(c.messagePopup->activeSelf());
  world->RunFor(0.1);
  EXPECT_FALSE(c.messagePopup->activeSelf());
  EXPECT_FALSE(c.messageBackdrop->activeSelf());
  EXPECT_TRUE(c.petShopPanelA->activeSelf());  // the shop panels stay as they are
  EXPECT_TRUE(c.petShopPanelB->activeSelf());
}

TEST_F(ShopSceneTest, TheNewDaysMessageHasACloseButton) {
  StoreLaterRun(0);
  PlayerPrefs::SetInt(DayCountKey, 2);  // a day the player has not seen yet
  MainGameController& c = Load();
  world->Step();
  // The message opens by itself because the day count of 2 differs from the seen day of 1 that
  // StoreLaterRun wrote.
  ASSERT_TRUE(c.messagePopup->activeSelf());
  Click("MessageCloseButton");
  EXPECT_FALSE(GetBool(c.messagePopup, MainPopupOpenBool));
  world->RunFor(1.1);
  EXPECT_FALSE(c.messagePopup->activeSelf());
  EXPECT_FALSE(c.messageBackdrop->activeSelf());
}

TEST_F(ShopSceneTest, CloseRewardPopupClosesAndHidesItWithItsBackdrop) {
  StoreLaterRun(0);
  MainGameController& c = Load();
  world->Step();
  // The popup is opened by hand, with its bool set, so that the close has something to undo. No
  // time passes between the click and the checks: unlike the message popup, this one is hidden at
  // once.
  c.rewardBackdrop->SetActive(true);
  c.rewardPopup->SetActive(true);
  c.rewardPopup->GetComponent<engine::Animator>()->SetBool(RewardPopupOpenBool, true);
  engine::AudioLog::Clear();
  Click("RewardCloseButton");
  EXPECT_FALSE(GetBool(c.rewardPopup, RewardPopupOpenBool));
  EXPECT_FALSE(c.rewardPopup->activeSelf());
  EXPECT_FALSE(c.rewardBackdrop->activeSelf());
  EXPECT_EQ(ClicksPlayed(), 1);
}

// --- a purchase and the next start

TEST_F(ShopSceneTest, BuyingSlotOneFor500RaisesTheOwnedCountAndTheNextStartBringsItsPet) {
  StoreLaterRun(500);
  MainGameController& c = Load();
  // Stored pets come back two seconds after the start, so 2.5 is late enough for slot 0. Slot 1 is
  // not owned yet and has to stay empty.
  world->RunUntil(2.5);
  ASSERT_TRUE(c.pets[0]);
  EXPECT_FALSE(c.pets[1]);

  Click("ShopOpenButton");
  Click("PetOffer1");
  EXPECT_EQ(MainGameController::petShopSelection, 1);
  Click("AdoptButton");
  const CoinShopPanel& shop = *c.petShopPanel->GetComponent<CoinShopPanel>();
  EXPECT_TRUE(GetBool(shop.offerPanel, ShopOfferOpenBool));
  // The offer for selection 1 takes the price caption at index 0. The 500 coins cover it exactly,
  // so the not-enough notice stays hidden.
  EXPECT_EQ(shop.priceText->text, PetPriceCaptions[0]);
  EXPECT_FALSE(shop.notEnoughNotice->activeSelf());
  Click("OfferConfirmButton");

  // The purchase takes the owned count from 1 to 2 and the coins from 500 to 0, and sets slot 1's
  // unlock mark. The slot, the removed offer and the new pet show without a restart.
  EXPECT_EQ(PlayerPrefs::GetInt(PetsOwnedKey), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, 1)), 1);
  EXPECT_TRUE(SlotShown(c, 1));
  EXPECT_FALSE(shop.shopItems[1]->activeSelf());
  EXPECT_FALSE(GetBool(shop.offerPanel, ShopOfferOpenBool));
  ASSERT_TRUE(c.pets[1]);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // The snapshot is taken while the old world still lives. From here on c and shop refer to
  // destroyed objects, so only next and nextShop may be used.
  NewRun(world->prefs().Snapshot());
  MainGameController& next = Load();
  // Checked before any step: the slots are shown while the scene loads, from an owned count of 2,
  // which covers slot 1 but not slot 2.
  EXPECT_TRUE(SlotShown(next, 1));
  EXPECT_FALSE(SlotShown(next, 2));
  const CoinShopPanel& nextShop = *next.petShopPanel->GetComponent<CoinShopPanel>();
  EXPECT_FALSE(nextShop.shopItems[1]->activeSelf());
  EXPECT_TRUE(nextShop.shopItems[2]->activeSelf());
  world->RunUntil(2.5);
  ASSERT_TRUE(next.pets[1]);
  // The prefab is looked up through the stored index rather than a fixed name, so the check holds
  // whichever prefab the purchase picked.
  EXPECT_EQ(next.pets[1]->name, next.petPrefabs[PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 1))].name);
  EXPECT_EQ(next.pets[1]->transform().position(), next.petSpawnPoints[1]->transform().position());
  EXPECT_TRUE(next.pets[0]);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// --- the other screens' content

TEST_F(ShopSceneTest, AFirstStartFindsTheFirstItemAndTheGuestPetArrives) {
  MainGameController& c = Load();
  world->RunUntil(0.1);
  EXPECT_EQ(PlayerPrefs::GetInt(FoundItemKey(1)), 1);
  for (int n = 2; n <= kFoundItems; ++n) EXPECT_FALSE(PlayerPrefs::HasKey(FoundItemKey(n))) << n;
  // The guest pet is due 1.5 seconds after a first start, so this stops just past that moment.
  world->RunUntil(1.52);
  ASSERT_TRUE(c.pets[0]);
  EXPECT_TRUE(c.guestCompanion);
  EXPECT_EQ(c.guestPetState, 1.0f);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ShopSceneTest, TheStageMenuSwitchesTheStoredStageAndUnlocksStageTwoAt500Coins) {
  StoreLaterRun(500);
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  MainGameController& c = Load();
  world->Step();
  const StageMenu& menu = *c.stageMenu->GetComponent<StageMenu>();
  for (int i = 0; i < 3; ++i) {
    // Stage 2 sits at index 1. The check uses activeInHierarchy because the stage objects must be
    // truly visible, which they would not be under an inactive menu; the parent check below guards
    // the same point.
    EXPECT_EQ(menu.stageObjectsA[i]->activeInHierarchy(), i == 1) << i;
    EXPECT_FALSE(menu.stageObjectsB[i]->activeSelf()) << i;
    EXPECT_FALSE(menu.stageObjectsA[i]->transform().IsChildOf(c.stageMenu->transform()));
  }
  EXPECT_TRUE(c.IsInvoking("PlayRandomIdle"));  // Start ran to its end

  // Bathing mode brings the menu up: back to stage 1, then stage 2 once unlocked.
  PlayerPrefs::SetInt(BathingModeKey, 1);
  c.stageMenu->SetActive(true);
  world->Step();
  EXPECT_TRUE(ChildOf(menu.stageButtons[1], 0).activeSelf());  // stage 2's lock mark
  // The stage buttons are out of reach until the toggle brings them.
  EXPECT_FALSE(TakesInput("StageButton1"));
  Click("StageToggleButton");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(GetBool(menu.stageButtons[i], StageButtonsBool)) << i;
  // The toggle only sets the bools. The buttons can be clicked after a step has let the animation
  // move them.
  world->Step();
  Click("StageButton1");
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 1);
  // While stage 2 is locked, its button opens the unlock panel and leaves the stored stage at 1.
  Click("StageButton2");
  EXPECT_TRUE(menu.unlockPanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 1);
  Click("StageUnlockConfirmButton");
  EXPECT_EQ(PlayerPrefs::GetInt(Stage2UnlockedKey), 1);
  // The 500 coins are a threshold and not a price: unlocking leaves them untouched.
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 500);
  EXPECT_FALSE(menu.unlockPanel->activeSelf());
  Click("StageButton2");
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 2);
  EXPECT_TRUE(menu.stageObjectsA[1]->activeInHierarchy());
  EXPECT_FALSE(ChildOf(menu.stageButtons[1], 0).activeSelf());

  Click("StageToggleButton");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(GetBool(menu.stageButtons[i], StageButtonsBool)) << i;
  // The message popup's close button is in reach only while a message is open.
  EXPECT_FALSE(TakesInput("StageMessageCloseButton"));
  Click("StageHintButton");  // outside the hint step: the not-ready message
  EXPECT_TRUE(GetBool(menu.messagePopup, MessagePopupBool));
  EXPECT_EQ(ChildOf(menu.messagePopup, 0).GetComponent<engine::Text>()->text, StageHintNotReadyText);
  world->Step();  // the popup slides in
  Click("StageMessageCloseButton");
  EXPECT_FALSE(GetBool(menu.messagePopup, MessagePopupBool));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ShopSceneTest, TheDailyRewardIsReadyOnAFreshStoreAndAClaimPaysAndRestartsIt) {
  Load();
  // The countdown text and the ready bool are read only after the timer has had frames to run.
  world->StepFrames(2);
  const Ref<DailyRewardTimer> timer = DailyRewardTimer::Instance();
  ASSERT_TRUE(timer);
  EXPECT_EQ(GameObject::Find("DailyRewardCountdown")->GetComponent<engine::Text>()->text,
            DailyRewardReadyText);
  EXPECT_TRUE(GetBool(GameObject::Find("DailyRewardClaimButton"), DailyRewardReadyBool));

  Click("DailyRewardClaimButton");
  const int coins = PlayerPrefs::GetInt(CoinsKey);
  // The store began without coins, so the balance is the reward itself: a multiple of 5 from 20 to
  // 50, such as 20, 25 or 50.
  EXPECT_TRUE(coins >= 20 && coins <= 50 && coins % 5 == 0) << coins;
  EXPECT_TRUE(PlayerPrefs::HasKey(NextRewardTimeKey));
  EXPECT_FALSE(GameObject::Find("DailyRewardClaimPanel"));
  world->Step();
  EXPECT_GT(timer->Remaining().Ticks(), 0);

  Click("DailyRewardGift");
  EXPECT_TRUE(GameObject::Find("DailyRewardGiftOpened"));
  // The amount is shown some time after the gift opens, so the test waits before looking for it.
  // Its text must name the same sum that was paid at the claim.
  world->RunFor(2.6);
  const Ref<GameObject> amount = GameObject::Find("DailyRewardAmount");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->GetComponent<engine::Text>()->text,
            std::string(DailyRewardTextPrefix) + std::to_string(coins) + std::string(DailyRewardTextSuffix));

  // The presentation closes and the claim panel comes back, counting down.
  Click("DailyRewardCloseButton");
  EXPECT_FALSE(GameObject::Find("DailyRewardPopup"));
  EXPECT_FALSE(GameObject::Find("DailyRewardAmount"));
  ASSERT_TRUE(GameObject::Find("DailyRewardClaimPanel"));
  world->Step();
  EXPECT_NE(GameObject::Find("DailyRewardCountdown")->GetComponent<engine::Text>()->text,
            DailyRewardReadyText);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
