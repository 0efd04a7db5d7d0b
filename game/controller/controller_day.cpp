// MainGameController: the end of the day (evaluation, rewards, daily reset, result panels), the
// task reward of a finished bath or training, the play-time clock and the day counter view.
//
// A pet's day is complete when its task average (food + training + bathing) / 3 reaches 1.0; a
// pet whose energy is used up ends its day without reward. Each pet that ends its day advances
// DayCountKey by one; the game scene is then reloaded and greets the new day. The result panel
// shows each complete pet's result in turn.

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/ads/ad_manager_lookup.h"
#include "game/common/format_memo.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using engine::Animator;
using engine::PlayerPrefs;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
// Rewards of one completed pet day.
constexpr std::int32_t kDayCoins = 250;
constexpr std::int32_t kDayExperience = 100;
constexpr float kDayLevelProgress = 1.0f;
// A care value at or above this is full: a complete day, a rested pet.
constexpr float kFull = 1.0f;
// Food after the daily reset: a complete pet whose food was full (1.0 or more), and a tired pet.
constexpr float kFullFoodRedrawMin = 0.5f;
constexpr float kTiredFoodRedrawMin = 0.25f;
// Energy and care spent by one finished bath or training.
constexpr float kTaskEnergyCost = 0.25f;
constexpr float kTaskCareGain = 0.25f;
// Delays of the day's end, in scaled seconds.
constexpr float kTiredLoadingToggleSeconds = 3.0f;
constexpr float kTiredReloadSeconds = 3.0f;
constexpr float kResultReopenSeconds = 1.5f;
constexpr float kResultsDoneLoadingToggleSeconds = 5.0f;
constexpr float kResultsDoneReloadSeconds = 3.0f;
// The day-result panel's texts, by child index.
constexpr int kResultTextChild = 1;
constexpr int kProgressTextChild = 2;
constexpr int kPetNameTextChild = 3;

// The pets of the day: the live pets the controller created, counted afresh at each index. Their
// tag, CollectibleTag, is not counted: the scene gives it to more than the pets (the slots' pick
// areas, the collectibles, a task's copy of a pet), which must not be judged as pets.
int PetsOfTheDay(const MainGameController& c) {
  int count = 0;
  for (const Ref<GameObject>& pet : c.pets)
    if (pet) ++count;
  return count;
}

// (food + training + bathing) / 3 of a slot, from the store.
float StoredTaskAverage(int slot) {
  return (PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, slot)) +
          PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, slot)) +
          PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, slot))) /
         3.0f;
}

void SetChildText(const Ref<GameObject>& object, int child, std::string_view text) {
  Require<engine::Text>(object->transform().GetChild(child)).text = text;
}

// The task-average image of a task bar: child 0 of its child 1.
engine::Image& TaskAverageImage(const Ref<GameObject>& bar) {
  return Require<engine::Image>(bar->transform().GetChild(1).GetChild(0));
}

// The care-item flags of a pet are daily: deleted at its day change.
void DeleteCareItemFlags(int slot) {
  PlayerPrefs::DeleteKey(PetKey(CareItemBKeyPrefix, slot));
  PlayerPrefs::DeleteKey(PetKey(CareItemAName, slot));
}

// Training and bathing carry over to the next day, but a surplus above full does not: a day is
// complete again only after new care, never on what was done before.
void DropCareSurplus(int slot) {
  for (std::string_view prefix : {TrainingKeyPrefix, BathingKeyPrefix}) {
    const std::string key = PetKey(prefix, slot);
    if (PlayerPrefs::GetFloat(key) > kFull) PlayerPrefs::SetFloat(key, kFull);
  }
}

void RestEnergy(int slot) {
  const std::string key = PetKey(EnergyKeyPrefix, slot);
  if (PlayerPrefs::GetFloat(key) < kFull) PlayerPrefs::SetFloat(key, kFull);
}

void CountDayChange() {
  PlayerPrefs::SetInt(DayCountSeenKey, PlayerPrefs::GetInt(DayCountKey));
  AddToStoredInt(DayCountKey, 1);
}

}  // namespace

// --- the end of the day

void MainGameController::AdvanceDay() {
  routeWalkOn = true;
  // The averages of slots above the selected one are stale between refreshes: judge every pet
  // by its stored care values (the bars are left as they are).
  for (int slot = 0; slot < taskAverages.Length(); ++slot) taskAverages[slot] = StoredTaskAverage(slot);

  // One day end shows one interstitial at most, however many pets end their day in it.
  bool interstitialShown = false;
  // The panel shows the first complete pet's result; the next button steps through the others.
  bool resultShown = false;
  for (int i = 0; i < PetsOfTheDay(*this); ++i) {
    const float average = taskAverages[i];
    if (average >= kFull) {
      if (!engine::ads::MobileServicesAds::IsAdRemoved() && !interstitialDone && !interstitialShown &&
          ShowThenRequestInterstitial()) {
        interstitialDone = true;
        interstitialShown = true;
        engine::Debug::Log(InterstitialShownLogText);
      }
      dayResultPanel->SetActive(true);
      SetAnimatorBool(dayResultPanel, DayResultOpenBool, true);
      AddExperience();
      AddCoins250();
      SetChildText(dayResultPanel, kResultTextChild, DayCompleteText);
      if (!resultShown) {
        dayResultIndex = i + 1;
        resultShown = true;
      }
      RefreshPetLabels();

      DeleteCareItemFlags(i);
      const std::string foodKey = PetKey(FoodKeyPrefix, i);
      if (PlayerPrefs::GetFloat(foodKey) >= kFull)
        PlayerPrefs::SetFloat(foodKey, engine::Random::Range(kFullFoodRedrawMin, kFull));
      DropCareSurplus(i);
      RestEnergy(i);
      CountDayChange();
    } else if (PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, i)) < kFull) {
      // Tired: the day ends without reward. This interstitial ignores the scene's once-flag
      // (and leaves it), but not the day end's.
      RefreshPetLabels();
      if (!engine::ads::MobileServicesAds::IsAdRemoved() && !interstitialShown &&
          ShowThenRequestInterstitial()) {
        interstitialShown = true;
        engine::Debug::Log(InterstitialShownLogText);
      }
      if (PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, i)) != 1) continue;

      DeleteCareItemFlags(i);
      PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, i), engine::Random::Range(kTiredFoodRedrawMin, kFull));
      DropCareSurplus(i);
      RestEnergy(i);
      SetAnimatorBool(loadingScreen, LoadingScreenOpenBool, true);
      Invoke(&MainGameController::ToggleLoadingPanel, kTiredLoadingToggleSeconds);
      Invoke(&MainGameController::ReloadGameScene, kTiredReloadSeconds);
      CountDayChange();
    } else {
      hintPointer->SetActive(true);
      SetAnimatorBool(hintPointer, HintPointerBool, true);
      SetChildText(hintPointer, 0, DayNotDoneHintText);
    }
  }
}

void MainGameController::AddExperience() {
  PlayerPrefs::SetFloat(LevelProgressKey, PlayerPrefs::GetFloat(LevelProgressKey) + kDayLevelProgress);
  AddToStoredInt(ExperienceKey, kDayExperience);
  levelProgress = PlayerPrefs::GetFloat(LevelProgressKey);
  SetChildText(dayResultPanel, kProgressTextChild,
               engine::Format(ProgressFormat, PlayerPrefs::GetFloat(LevelProgressKey) * 100.0f));
  // levelProgress keeps the value before the reset until the scene reloads.
  if (levelProgress >= levelUpThreshold) {
    AddToStoredInt(LevelKey, 1);
    PlayerPrefs::SetFloat(LevelProgressKey, 0.0f);
  } else {
    PlayerPrefs::SetFloat(LevelProgressKey, levelProgress);
  }
  ImageOf(experienceFill).set_fillAmount(PlayerPrefs::GetFloat(LevelProgressKey));
}

void MainGameController::AddCoins250() { CoinWallet::Earn(kDayCoins); }

// The result panel names the pet whose result it shows, the slot before dayResultIndex; the last
// complete created pet walks its end-of-day route.
void MainGameController::RefreshPetLabels() {
  if (!routeWalkOn) return;
  const int shown = dayResultIndex - 1;  // -1 before any result
  if (shown >= 0)
    SetChildText(dayResultPanel, kPetNameTextChild, PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, shown)));
  for (int i = 0; i < PetsOfTheDay(*this); ++i) {
    if (PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, i)) != 1) continue;
    if (TaskAverageImage(totalTasksBar).fillAmount() >= kFull && taskAverages[i] >= kFull) {
      routeIndex = i;
      routeDoneFlag = 1.0f;
    }
  }
}

// Steps to the next complete created pet's result, after the one shown, or, when none is left,
// reloads the scene. Pets whose day is not complete are passed over, so the flow always ends in a
// reload.
// A press while the panel is already closing (a second finger in the same frame) is ignored: it
// would skip the next pet's result.
void MainGameController::OnDayResultNext() {
  if (!AnimatorOf(dayResultPanel).GetBool(DayResultOpenBool)) return;
  Require<engine::AudioSource>(buttonSound).Play();
  SetAnimatorBool(dayResultPanel, DayResultOpenBool, false);
  GameObject::Find(ResultScreenObjectName)->transform().GetChild(2).gameObject().SetActive(true);

  for (int n = dayResultIndex; n < PetsOfTheDay(*this); ++n) {
    if (PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, n)) == 1 && taskAverages[n] >= kFull) {
      dayResultIndex = n + 1;
      Invoke(&MainGameController::OpenDayResultPanel, kResultReopenSeconds);
      return;
    }
  }
  SetAnimatorBool(loadingScreen, LoadingScreenOpenBool, false);
  Invoke(&MainGameController::ToggleLoadingPanel, kResultsDoneLoadingToggleSeconds);
  Invoke(&MainGameController::ReloadGameScene, kResultsDoneReloadSeconds);
}

// The panel comes back with the next pet's name (the closing panel keeps the one it showed).
void MainGameController::OpenDayResultPanel() {
  RefreshPetLabels();
  SetAnimatorBool(dayResultPanel, DayResultOpenBool, true);
}

// --- task reward

namespace {

// One finished task: the energy image drops by the cost and its (clamped) fill becomes the
// selected pet's energy; the care value rises without a cap and its bar shows it (full above 1).
void PayTask(MainGameController& controller, std::string_view carePrefix, const Ref<GameObject>& careBar) {
  const int slot = SelectedPet();
  engine::Image& energy = ImageOf(controller.energyFill);
  energy.set_fillAmount(energy.fillAmount() - kTaskEnergyCost);
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, slot), energy.fillAmount());
  const std::string careKey = PetKey(carePrefix, slot);
  PlayerPrefs::SetFloat(careKey, PlayerPrefs::GetFloat(careKey) + kTaskCareGain);
  ImageOf(careBar).set_fillAmount(PlayerPrefs::GetFloat(careKey));
}

}  // namespace

void MainGameController::ApplyTaskReward() {
  if (StoredInt(BathingModeReader) == 1 && StoredInt(BathDoneReader) == 1)
    PayTask(*this, BathingKeyPrefix, bathingBar);
  if (StoredInt(TrainingModeReader) == 1 && PetRouteMoverAltStatics::routeDone)
    PayTask(*this, TrainingKeyPrefix, trainingBar);
}

// --- play-time clock and day counter

// The running clock is a double so it keeps growing after days of play; the store keeps a float.
// The text shows hours (whole days dropped), minutes and seconds, so only the time within the day
// is converted to an integer (a clock of 1e30 s still has a text).
void MainGameController::UpdatePlayTimeClock() {
  playTimeSeconds += static_cast<double>(engine::Time::deltaTime());
  PlayerPrefs::SetFloat(PlayTimeKey, static_cast<float>(playTimeSeconds));
  const auto total = static_cast<std::int64_t>(std::fmod(playTimeSeconds, kSecondsPerDay));
  const auto hours = static_cast<int>(total / 3600 % 24);
  const auto minutes = static_cast<int>(total / 60 % 60);
  const auto seconds = static_cast<int>(total % 60);
  // Formatted once a second; the frames in between copy the text.
  static FormatMemo<std::int64_t> shown;
  playTimeText = shown.Text(total, [&] { return engine::Format(PlayTimeFormat, hours, minutes, seconds); });
}

void MainGameController::ShowDayCounter() {
  energyBar->SetActive(false);
  totalTasksBar->SetActive(false);
  experienceBar->SetActive(true);
  coinsText->SetActive(true);
  statisticsPanel->SetActive(false);
  GameObject::Find(SharedObjectNameA)->transform().GetChild(1).gameObject().SetActive(true);
  Require<engine::Text>(GameObject::Find(PetNameLabelName)).text =
      engine::ToText(PlayerPrefs::GetInt(DayCountKey));
  SetAnimatorBool(GameObject::Find(SharedObjectNameB), PanelBoolA, true);
  Require<engine::AudioSource>(dayCounterSound).Play();
}

}  // namespace game
