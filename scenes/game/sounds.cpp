// Game scene: the interface sounds, each an audio source that plays when a script asks.

#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

void BuildSounds(game::MainGameController& c) {
  GameObject& sounds = Node("Sounds");
  GameObject& click = Node("ButtonSound", &sounds);
  AddSound(click, "click", 0.2f);
  c.buttonSound = click;
  GameObject& day = Node("DayCounterSound", &sounds);
  AddSound(day, "day_counter", 1.5f);
  c.dayCounterSound = day;
  GameObject& reward = Node("RewardSound", &sounds);
  AddSound(reward, "reward", 1.0f);
  c.rewardSound = reward;
  GameObject& taskStart = Node("TaskStartSound", &sounds);
  AddSound(taskStart, "task_start", 0.8f);
  c.taskStartSound = taskStart;
  GameObject& tutorial = Node("TutorialSound", &sounds);
  AddSound(tutorial, "tutorial", 0.6f);
  c.tutorialSound = tutorial;
}

}  // namespace scenes::game_scene
