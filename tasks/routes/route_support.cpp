/*
 * Free functions that keep no state of their own: the countdown, the armed flag and the text all
 * live with the caller and are changed through references. StepCountdown expects one call per
 * frame, while PlayOnce can be called every frame because its flag blocks repeats. The energy step
 * goes from the image to the saved preferences.
 */
#include "tasks/routes/route_support.h"

#include <cmath>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/loop/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/text.h"
#include "tasks/common/task_names.h"

namespace tasks {

namespace {
constexpr float kCountdownRunsAbove = 1.0f;  // seconds
constexpr float kGoTextBelow = 1.5f;
constexpr float kEnergyStep = 0.25f;
}  // namespace

game::MainGameController& ControllerOn(const engine::Ref<engine::GameObject>& object) {
  return game::Require<game::MainGameController>(*object, "MainGameController");
}

void StepCountdown(float& countdown, std::string& countdownText, engine::Text& label,
                   std::string_view goText) {
  // The count is cut, not rounded: 4.5 less a 0.02 s frame is 4.48 and shows 4.
  if (countdown > kCountdownRunsAbove) {
    countdown -= engine::Time::deltaTime();
    countdownText = engine::Format(CountdownFormat, static_cast<int>(std::trunc(countdown)));
    label.text = countdownText;
  }
  // Runs after the number is written, so at 1.4 the go text replaces the 1 on the label, while
  // countdownText still holds the number.
  if (countdown < kGoTextBelow) label.text = std::string(goText);
  if (countdown <= kCountdownRunsAbove) label.gameObject().SetActive(false);
}

void PlayOnce(bool& armed, engine::Animator& animator, const std::string& petName, std::string_view suffix,
              std::optional<float> speed, float crossFadeTime) {
  if (!armed) return;
  armed = false;
  if (speed) animator.SetFloat(SpeedParam, *speed);
  animator.CrossFade(petName + std::string(suffix), crossFadeTime);
}

void ShowResultPanel(engine::GameObject& resultPanel, std::string_view countText, std::string_view linePrefix,
                     int count) {
  game::TextOf(game::Child(resultPanel, 0)).text = std::string(countText);
  // Both texts are filled before the panel is activated, so it never appears with an earlier
  // result.
  game::TextOf(game::Child(resultPanel, 1)).text =
      std::string(linePrefix) + std::to_string(count) + std::string(ResultLineSuffix);
  resultPanel.SetActive(true);
  game::AnimatorOf(resultPanel).SetBool(TaskBoolB, true);
}

void DecreaseSelectedEnergy(const game::MainGameController& controller) {
  engine::Image& fill = game::ImageOf(*controller.energyFill);
  fill.set_fillAmount(fill.fillAmount() - kEnergyStep);
  const int selected = engine::PlayerPrefs::GetInt(game::SelectedPetKey);
  // The fill is read back from the image: from 0.1 the step asks for -0.15, and the clamped 0 is
  // what gets saved.
  engine::PlayerPrefs::SetFloat(game::PetKey(game::EnergyKeyPrefix, selected), fill.fillAmount());
}

}  // namespace tasks
