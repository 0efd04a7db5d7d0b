// MainGameController: construction, the engine's Awake and Start, the per-frame tick, the resume
// handler, the statics' reset and the table of methods callable by name.
//
// Start brings the scene up from the record: the tutorial stage decides between the first run
// (the guest pet arrives) and a later run (owned pets are restored or a new one is created), then
// the new-day greeting, the labels, the first-run values, the mode keys, the sound switches, the
// stage objects and the idle animations.

#include <fmt/format.h>

#include <optional>
#include <string>

#include "game/ads/ad_manager_lookup.h"
#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/coin_shop_panel.h"
#include "game/stage/stage_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/input/screen.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/kits/ads/video_ads.h"
#include "platform/loop/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kPetsArrayLength = kPetSlots;
constexpr int kPlacedItemsLength = 10;

// Delays of the start-up's timed invocations, scaled seconds.
constexpr float kFirstRunLoadingToggleSeconds = 1.75f;
constexpr float kGuestArrivalSeconds = 1.5f;
constexpr float kLoadingToggleSeconds = 1.0f;
constexpr float kOwnedPetsRestoreSeconds = 2.0f;
constexpr float kIdleFirstSeconds = 2.0f;
constexpr float kIdlePeriodSeconds = 2.0f;

// The new-day greeting shows these children of each created pet's slot set (its three spots).
constexpr int kSlotSpotChildren[] = {3, 4, 5};

// The pet shop panel's component that holds its offers.
constexpr std::string_view kCoinShopPanelType = "CoinShopPanel";
// Stages 1 to 3, each with one element in the stage menu's two object sets.
constexpr int kStages = 3;

// Hides the offer of an owned slot on the pet shop panel's CoinShopPanel. A missing panel or
// offer ends Awake as any missing scene reference does (the steps before it stay done).
void HideShopOffer(const MainGameController& c, int slot) {
  Require<CoinShopPanel>(*c.petShopPanel, kCoinShopPanelType).shopItems[slot]->SetActive(false);
}

// Shows stage n's element of the stage menu's first set (hiding the other two) and hides the
// whole second set.
void ShowStageObjects(const MainGameController& c, int stage) {
  const StageMenu& menu = Require<StageMenu>(*c.stageMenu, "StageMenu");
  for (int i = 0; i < kStages; ++i) menu.stageObjectsA[i]->SetActive(i == stage - 1);
  for (int i = 0; i < kStages; ++i) menu.stageObjectsB[i]->SetActive(false);
}

// Later runs: the pet mover follows its second point, the tick runs from the start.
void EnterLaterRun(MainGameController& c) {
  WaypointState::followSecond = true;
  WaypointState::waypointIndex = 0;
  c.guestPetOn = false;
  c.tickOn = true;
}

// The run the stored tutorial step calls for; a later run's step is normalised to the first
// step of its tutorial stage.
void DispatchTutorialStep(MainGameController& c) {
  const TutorialStep step = StoredTutorialStep();
  if (step == TutorialStep::NotBegun) {
    WaypointState::followSecond = false;
    c.Invoke(&MainGameController::ToggleLoadingPanel, kFirstRunLoadingToggleSeconds);
    c.Invoke(&MainGameController::SpawnGuestPet, kGuestArrivalSeconds);
    c.guestPetOn = true;
    c.tickOn = false;
    engine::Transform& camera = c.mainCamera->transform();
    const engine::Transform& start = c.cameraStartPoint->transform();
    camera.set_position(start.position());
    camera.set_rotation(start.rotation());
    return;
  }
  std::optional<TutorialStep> normalised;  // none: the step stays as stored
  if (step >= TutorialStep::Welcomed && step <= TutorialStep::HomeTour)
    normalised = TutorialStep::PetIntroduced;
  else if (step == TutorialStep::TopBarTour || step == TutorialStep::TapPetPrompt)
    normalised = TutorialStep::AwaitsArea;
  else if (step >= TutorialStep::AreaTour && step <= TutorialStep::CareItemsTour)
    normalised = TutorialStep::AreaTour;
  else if (step >= TutorialStep::ShopTour && step <= TutorialStep::SecondStageLast)
    normalised = TutorialStep::ShopTour;
  if (!normalised) {
    EnterLaterRun(c);
    c.gameUi->SetActive(true);
    c.Invoke(&MainGameController::ToggleLoadingPanel, kLoadingToggleSeconds);
    return;
  }
  StoreTutorialStep(*normalised);
  EnterLaterRun(c);
  // The interface is shown before the tutorial tap, which slides in bars that live under it.
  c.gameUi->SetActive(true);
  if (normalised == TutorialStep::PetIntroduced) c.OnTutorialTap();
  c.Invoke(&MainGameController::ToggleLoadingPanel, kLoadingToggleSeconds);
}

// Once the pet is introduced: the first slot with a created pet restores every owned pet later;
// otherwise the first unlocked slot without one gets a new pet now.
void RestorePets(MainGameController& c) {
  if (StoredTutorialStep() <= TutorialStep::Welcomed) return;
  for (int slot = 0; slot < kPetSlotsSearched; ++slot) {
    const int created = SavedPetCreated(slot);
    const int unlocked = SavedPetUnlocked(slot);
    if (created == 1 && unlocked == 1) {
      c.Invoke(&MainGameController::SpawnOwnedPets, kOwnedPetsRestoreSeconds);
      return;
    }
    if (created != 0) continue;
    if (unlocked == 1) {
      c.lastPrefabIndex = SavedPrefabIndex(slot, c.petPrefabs.Length());
      c.SpawnPet(c.lastPrefabIndex);
      return;
    }
  }
}

// The start-of-day message, once per day.
void GreetNewDay(MainGameController& c) {
  if (StoredInt(DayCountSeenKey) >= StoredInt(DayCountKey)) return;
  c.messageBackdrop->SetActive(true);
  c.messagePopup->SetActive(true);
  AnimatorOf(*c.messagePopup).SetBool(MainPopupOpenBool, true);
  engine::Debug::Log(std::to_string(StoredInt(DayCountKey)));
  engine::Debug::Log(std::to_string(StoredInt(DayCountSeenKey)));
  TextOf(Child(c.messagePopup, 0)).text =
      fmt::format("{}{}{}", DayMessagePrefix, StoredInt(DayCountKey), DayMessageSuffix);
  for (int slot = 0; slot < kPetSlotsSearched; ++slot) {
    if (SavedPetCreated(slot) != 1) continue;
    engine::Debug::Log(NewDayLogText);
    const engine::Transform& set = c.petSlots[slot]->transform();
    for (int child : kSlotSpotChildren) set.GetChild(child).gameObject().SetActive(true);
  }
  PlayerPrefs::SetInt(DayCountSeenKey, StoredInt(DayCountKey));
}

// 0 and 1 switch a sound; any other stored value leaves it as it is.
void ApplySoundSwitches(const MainGameController& c) {
  const int soundOn = StoredInt(SoundOnKey);
  if (soundOn == 0 || soundOn == 1) AudioOf(*c.buttonSound).mute = soundOn == 0;
  const int musicMuted = StoredInt(MusicMutedKey);
  if (musicMuted == 0 || musicMuted == 1) AudioOf(*c.mainCamera).mute = musicMuted == 1;
}

}  // namespace

RosterState::RosterState()
    : pets(kPetsArrayLength),
      petNames{std::string(PetName1), std::string(PetName2), std::string(PetName3), std::string(PetName4),
               std::string(PetName5), std::string(PetName6), std::string(PetName7)},
      idleStates{std::string(IdleStateSuffix), std::string(StateSuffixB), std::string(StateSuffixC),
                 std::string(StateSuffixA),    std::string(StateSuffixD), std::string(StateSuffixE)},
      taskAverages(kPetSlotsSearched) {}

CareItemState::CareItemState()
    : placedItemsA(kPlacedItemsLength), placedItemsB(kPlacedItemsLength), placedItemsC(kPlacedItemsLength) {}

void MainGameController::Awake() {
  // A missing manager is one error line (FindAdManager): the rest of Awake must still restore
  // the play-time clock before the tick writes it back.
  if (!engine::ads::MobileServicesAds::IsAdRemoved())
    if (Ref<RewardedAdManager> manager = FindAdManager()) manager->RequestInterstitial();
  GameFlags::busy = false;
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  // A stored clock that is no time (NaN, infinite, negative) starts again from zero.
  const float savedPlayTime = PlayerPrefs::GetFloat(PlayTimeKey);
  playTimeSeconds =
      std::isfinite(savedPlayTime) && savedPlayTime >= 0.0f ? static_cast<double>(savedPlayTime) : 0.0;
  // Slot 0 is always shown; owned slots above it are shown and their shop offers hidden.
  for (int slot = 1; slot <= SavedPetsOwned() - 1; ++slot) {
    petSlots[slot]->SetActive(true);
    slotObjectsC[slot]->SetActive(true);
    slotObjectsD[slot]->SetActive(true);
    slotObjectsA[slot]->SetActive(true);
    slotObjectsB[slot]->SetActive(true);
    HideShopOffer(*this, slot);
  }
}

void MainGameController::Start() {
  DispatchTutorialStep(*this);

  engine::Time::set_timeScale(1.0f);
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::SystemSetting);
  engine::ads::VideoAds::Initialize(engine::ads::VideoAdsGameId, engine::ads::VideoAdsTestMode);

  RestorePets(*this);
  GreetNewDay(*this);

  ImageOf(*energyFill).set_fillAmount(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, SelectedPet())));
  TextOf(*coinsText).text = std::to_string(CoinWallet::Balance());

  if (StoredInt(LevelKey) == 0 && StoredInt(DayCountKey) == 0) {
    PlayerPrefs::SetInt(LevelKey, 1);
    PlayerPrefs::SetInt(DayCountKey, 1);
    PlayerPrefs::SetInt(DayCountSeenKey, 1);
  }

  level = StoredInt(LevelKey);
  TextOf(FindRequired(PetNameLabelName)).text = std::to_string(StoredInt(DayCountKey));
  levelText->text = std::to_string(StoredInt(LevelKey));

  PlayerPrefs::SetInt(TrainingModeKey, 0);
  PlayerPrefs::SetInt(BathingModeKey, 0);
  PlayerPrefs::SetInt(TrackingModeKey, 0);
  PlayerPrefs::SetInt(DragTaskModeKey, 0);

  ApplySoundSwitches(*this);

  if (const int stage = StoredInt(CurrentStageKey); stage >= 1 && stage <= kStages)
    ShowStageObjects(*this, stage);

  if (StoredInt(FreePlayModeReader) == 1)
    InvokeRepeating(&MainGameController::PlayRandomIdle, kIdleFirstSeconds, kIdlePeriodSeconds);
}

void MainGameController::LateUpdate() {
  if (routeWalkOn && routeIndex >= 0 && routeIndex <= kPetSlotsSearched - 1) MovePetAlongRoute(routeIndex);
  if (guestPetOn) TickGuestPet();
  if (!tickOn || StoredTutorialStep() == TutorialStep::NotBegun) return;
  TickTasks();
  UpdatePlayTimeClock();
  if (StoredInt(FreePlayModeReader) == 1 && !taskHintLocked) HintRandomTaskButton();
}

void MainGameController::ResumeFromMenu() {
  interstitialDone = false;
  if (StoredTutorialStep() == TutorialStep::NotBegun) {
    WaypointState::followSecond = false;
    engine::Time::set_timeScale(1.0f);
    return;
  }
  WaypointState::followSecond = true;
  AnimatorOf(FindRequired(MenuSceneName)).SetBool(FreePlayModeKey, true);
  AnimatorOf(FindRequired(ButtonBarObjectName)).SetBool(PanelBoolB, true);
  AnimatorOf(FindRequired(SharedObjectNameB)).SetBool(PanelBoolA, true);
  engine::Time::set_timeScale(1.0f);
}

void MainGameController::ResetStatics() {
  uiRequestA = false;
  uiRequestB = false;
  uiRequestC = false;
  itemPicked = false;
  interstitialDone = false;
  playTimeSeconds = 0.0;
  playTimeText.clear();
  itemATouched = false;
  itemBTouched = false;
  dragTaskArmedA = false;
  dragTaskArmedB = false;
  itemATilted = false;
  itemBTilted = false;
  petShopSelection = 1;
}

// Every method reached by a timed invocation or wired to a user-interface handler.
const engine::MethodTable& MainGameController::Table() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&TaskMethods())
                                               // start-up and resume
                                               .Add("ResumeFromMenu", &C::ResumeFromMenu)
                                               // roster
                                               .Add("SpawnOwnedPets", &C::SpawnOwnedPets)
                                               .Add("PlayRandomIdle", &C::PlayRandomIdle)
                                               .Add("PlacePetAtRouteStart", &C::PlacePetAtRouteStart)
                                               .Add("ShowPetsOwnedPanel", &C::ShowPetsOwnedPanel)
                                               .Add("HidePetsOwnedPanel", &C::HidePetsOwnedPanel)
                                               // walks and the guest pet
                                               .Add("SpawnGuestPet", &C::SpawnGuestPet)
                                               .Add("TickRouteA", &C::TickRouteA)
                                               .Add("TickRouteB", &C::TickRouteB)
                                               // day cycle
                                               .Add("AdvanceDay", &C::AdvanceDay)
                                               .Add("OnDayResultNext", &C::OnDayResultNext)
                                               .Add("OpenDayResultPanel", &C::OpenDayResultPanel)
                                               // advertisement points
                                               .Add("OnTaskFinishedShowAd", &C::OnTaskFinishedShowAd)
                                               .Add("OnWatchAdForCoinsClicked", &C::OnWatchAdForCoinsClicked)
                                               // loading overlay and reload
                                               .Add("ToggleLoadingPanel", &C::ToggleLoadingPanel)
                                               .Add("ReloadGameScene", &C::ReloadGameScene)
                                               // tutorial and care items
                                               .Add("OnTutorialTap", &C::OnTutorialTap)
                                               .Add("OnItemATaskDone", &C::OnItemATaskDone)
                                               .Add("OnItemBTaskDone", &C::OnItemBTaskDone)
                                               .Add("PlaceItemA", &C::PlaceItemA)
                                               .Add("PlaceItemB", &C::PlaceItemB);
  return table;
}

}  // namespace game
