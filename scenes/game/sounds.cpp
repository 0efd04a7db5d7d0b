// Game scene: the interface sounds, each an audio source that plays when a script asks.

#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

void BuildSounds(game::SoundRefs& c) {
  GameObject& sounds = Node("Sounds");
  const auto sound = [&sounds](std::string name, std::string clip, float seconds) -> GameObject& {
    GameObject& object = Node(std::move(name), &sounds);
    AddSound(object, std::move(clip), seconds);
    return object;
  };
  c.buttonSound = sound("ButtonSound", "click", 0.2f);
  c.dayCounterSound = sound("DayCounterSound", "day_counter", 1.5f);
  c.rewardSound = sound("RewardSound", "reward", 1.0f);
  c.taskStartSound = sound("TaskStartSound", "task_start", 0.8f);
  c.tutorialSound = sound("TutorialSound", "tutorial", 0.6f);
}

}  // namespace scenes::game_scene
