#pragma once
// PetStatsPanel: the statistics panel's labels. Each field is a scene object carrying a Text.
// Start fills the record labels once; every frame the play-time label copies the controller's
// play-time text (MainGameController::playTimeText).

#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace game {

class PetStatsPanel : public engine::Script {
 public:
  ENGINE_COMPONENT(PetStatsPanel)

  engine::Ref<engine::GameObject> playTimeLabel;     // MainGameController::playTimeText
  engine::Ref<engine::GameObject> experienceLabel;   // ExperienceKey, with ExperienceFormat
  engine::Ref<engine::GameObject> levelLabel;        // LevelKey
  engine::Ref<engine::GameObject> dayLabel;          // DayCountKey
  engine::Ref<engine::GameObject> coinsEarnedLabel;  // CoinsEarnedTotalKey

  void Start() override;
  void Update() override;
};

}  // namespace game
