/*
 * Gathers the program's scene lines into one vector that both registration and the help text read,
 * so the two hold the same scenes in the same order. SceneTable fills it on first use, one family
 * after another. SceneHelpText joins neighbouring entries with equal words into a group and lays
 * it out in two columns with Wrap. It works without a prior registration, as it reads the table
 * and not the engine's registry.
 */
#include "scenes/scenes.h"

#include <array>
#include <string>
#include <vector>

#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/scene/scene_manager.h"
#include "scenes/game/game_scene.h"
#include "scenes/game/loading_scene.h"
#include "scenes/game/menu_scene.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"
#include "scenes/screens/screen_demo_scenes.h"
#include "scenes/stock/characters/stock_demo_scenes.h"
#include "scenes/stock/utilities/stock_utility_scenes.h"
#include "scenes/tasks/showcase_scene.h"
#include "scenes/tasks/task_components_scene.h"
#include "scenes/touch/touch_demo_scenes.h"
#include "tasks/scene/object_spawner.h"

namespace scenes {
namespace {

constexpr std::string_view kGame = "the game's scenes (Loading is the first)";

constexpr auto kGameScenes = std::to_array<SceneEntry>({
    {game::LoadingSceneName, BuildLoadingScene, kGame, true},
    {game::MenuSceneName, BuildMenuScene, kGame, true},
    {game::GameSceneName, BuildGameScene, kGame, true},
});

constexpr auto kTaskScenes = std::to_array<SceneEntry>({
    {ShowcaseSceneName, BuildShowcaseScene,
     "the dog showcase: the models, their mode, speed, material and shape buttons and the orbit camera"},
    {TaskComponentsSceneName, BuildTaskComponentsScene,
     "the task scripts the game scene does not carry: the selected slot's dog at a marker, a "
     "checkpoint counting riders, a spinner to drag, a screen fade a click starts, a fitted "
     "backdrop, touch pan and look cameras, a stroke surface, a dog steered by the joystick at 130 "
     "130",
     true},
});

// Breaks `text` into lines of at most `width` characters at spaces.
std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // The 1 is the space before the word: at width 10, "brown" and "puppy" need 11 and are split.
    // An empty line skips the check, so a word longer than `width` stays whole on its own line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::span<const SceneEntry> SceneTable() {
  // Built once, on the first call, and constant afterwards, so returned spans stay valid until the
  // program ends. The copied entries still view their texts, which must live as long.
  static const std::vector<SceneEntry> table = [] {
    const std::span<const SceneEntry> families[] = {
        kGameScenes,           TouchDemoSceneTable(),    ParticleSceneTable(),
        StockDemoSceneTable(), StockUtilitySceneTable(), ScreenDemoSceneTable(),
        kTaskScenes,
    };
    std::vector<SceneEntry> all;
    for (const std::span<const SceneEntry> family : families)
      all.insert(all.end(), family.begin(), family.end());
    return all;
  }();
  return table;
}

void RegisterScenes() {
  UseParticleDemoBuild();
  RegisterScenes(SceneTable());
  // Every scene gets one event system: its own, or one added when its build ends.
  engine::SceneRegistry::SetClosingStep(tasks::ObjectSpawner::EnsureEventSystem);
}

std::string SceneHelpText() {
  constexpr std::size_t kIndent = 26;  // where the words about a group start
  constexpr std::size_t kWidth = 100;
  const std::span<const SceneEntry> table = SceneTable();
  std::string text = "Scenes (run --scene NAME):\n";
  for (std::size_t i = 0; i < table.size();) {
    std::string names;
    std::size_t j = i;
    // Compares neighbours only, so entries with the same words must stand together in the table to
    // share a group.
    for (; j < table.size() && table[j].about == table[i].about; ++j)
      names += (names.empty() ? "" : ", ") + std::string(table[j].name);
    const std::vector<std::string> nameLines = Wrap(names, kWidth - 2);
    const std::vector<std::string> about = Wrap(table[i].about, kWidth - kIndent);
    std::size_t first = 0;
    for (std::size_t n = 0; n < nameLines.size(); ++n) {
      text += "  " + nameLines[n];
      // The words start beside the last line of names if two spaces or more fit between them: 10
      // characters are padded with 14 spaces, and 22 is the longest that fits. From 23 on, the
      // words begin on the next line. `about[0]` needs a text with at least one word.
      if (n + 1 == nameLines.size() && nameLines[n].size() + 2 < kIndent - 1) {
        text += std::string(kIndent - 2 - nameLines[n].size(), ' ') + about[0];
        first = 1;
      }
      text += '\n';
    }
    for (std::size_t a = first; a < about.size(); ++a) text += std::string(kIndent, ' ') + about[a] + '\n';
    i = j;
  }
  return text;
}

}  // namespace scenes
