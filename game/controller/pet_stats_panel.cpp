/*
 * Copies saved totals into the panel's labels once at start, so later changes to them do not reach
 * these labels, while the play time is copied again every frame.
 */
#include "game/controller/pet_stats_panel.h"

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/text.h"
#include "platform/ui/text.h"

namespace game {

namespace {

void SetLabel(const engine::Ref<engine::GameObject>& label, std::string text) {
  Require<engine::Text>(label).text = std::move(text);
}

}  // namespace

void PetStatsPanel::Start() {
  using engine::PlayerPrefs;
  SetLabel(experienceLabel, engine::Format(ExperienceFormat, PlayerPrefs::GetInt(ExperienceKey)));
  SetLabel(levelLabel, engine::ToText(PlayerPrefs::GetInt(LevelKey)));
  SetLabel(dayLabel, engine::ToText(PlayerPrefs::GetInt(DayCountKey)));
  // The earned total comes through CoinWallet, while the three values above are read straight from
  // the store.
  SetLabel(coinsEarnedLabel, engine::ToText(CoinWallet::EarnedTotal()));
}

void PetStatsPanel::Update() { SetLabel(playTimeLabel, MainGameController::playTimeText); }

}  // namespace game
