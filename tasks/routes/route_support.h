#pragma once
// What the two route movers share: the start countdown on the controller's countdown label, the
// one-shot animation changes of the dog, the result panel's texts and the energy step.

#include <optional>
#include <string>
#include <string_view>

#include "game/controller/main_game_controller.h"
#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace tasks {

// Both movers' start countdown, seconds. They count down from the same start on their two labels,
// so the labels agree: each shows its go text in the last half second before the walk begins.
inline constexpr float kStartCountdown = 4.5f;

// The controller on `object` (a missing one ends the caller's message).
[[nodiscard]] game::MainGameController& ControllerOn(const engine::Ref<engine::GameObject>& object);

// One frame of a start countdown on `label`. While above 1 s it runs down and shows its whole
// seconds; below 1.5 s the label shows `goText`; at or below 1 s the label hides (a countdown
// landing exactly on 1.0 would otherwise show `goText` for ever).
void StepCountdown(float& countdown, std::string& countdownText, engine::Text& label,
                   std::string_view goText);

// A one-shot change: only while `armed`; clears it, sets SpeedParam when given and cross-fades
// to petName + suffix.
void PlayOnce(bool& armed, engine::Animator& animator, const std::string& petName, std::string_view suffix,
              std::optional<float> speed, float crossFadeTime);

// The result panel: child 0 "<count><ResultCountSuffix>", child 1 "<prefix><count><ResultLineSuffix>";
// shown, with TaskBoolB raised.
void ShowResultPanel(engine::GameObject& resultPanel, std::string_view countText, std::string_view linePrefix,
                     int count);

// Lowers the selected dog's energy fill by 0.25 (clamped by the image) and saves it.
void DecreaseSelectedEnergy(const game::MainGameController& controller);

}  // namespace tasks
