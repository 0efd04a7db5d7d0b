// Every script component class of the game, input, task, particle and stock code runs in the
// program. The probe plays every scene of the program's table, each driven by its input script
// (probe/scripts/SCENE.txt) so that its controls are used, and the game from its default start
// (Loading, Menu, Game) through the runs of probe/game_path.txt; it fails naming each class
// declared in those folders that no run both constructed and, for a script, started, except the
// classes listed below with the reason no scene can run them today.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "scenes/scenes.h"
#include "tests/platform/prefs/prefs_test_files.h"
#include "tests/scenes/probe/declared_components.h"
#include "tests/scenes/probe/game_path.h"
#include "tests/scenes/probe/probe_run.h"

namespace scenes::probe {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolders[] = {"game", "input", "tasks", "effects", "stock"};

// Classes no scene can run today, each with the reason. A class listed here that a run does use,
// or that the sources no longer declare, fails the test too, so the list only shrinks.
const std::map<std::string_view, std::string_view> kNotInAnyScene = {
    // Abstract bases: only their derived classes are ever components.
    {"DemoPanelBehaviour", "abstract base of the touch demonstrations' text panels"},
    {"GestureDemoBehaviour", "abstract base of the touch demonstrations' gesture scripts"},
    // A subtype with no field or operation of its own; the engine's system prefab, which every
    // particle scene builds from, makes systems of the base type.
    {"DerivedParticleEngineSystem", "no particle scene builds a system of this type"},
};

// How long a scene plays when its script is shorter (or it has none).
constexpr double kSceneSeconds = 5.0;

std::int64_t Clock(int year, int month, int day, int hour, int minute) {
  return engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc).Ticks();
}

// A scene's input script: the one the program tests already play it with, else its own in
// probe/scripts/ (none: the scene plays untouched).
fs::path SceneScript(const std::string& scene) {
  if (scene == "TaskComponents") return fs::path(APP_SCRIPTS_DIR) / "task_components.txt";
  const fs::path own = fs::path(PROBE_SCRIPTS_DIR) / (scene + ".txt");
  return fs::exists(own) ? own : fs::path();
}

// The runs of the probe: every scene of the table on a fresh save, then the game.
std::vector<ProbeRun> Runs(const fs::path& dir) {
  std::vector<ProbeRun> runs;
  for (const SceneEntry& entry : SceneTable()) {
    const std::string scene(entry.name);
    runs.push_back({.label = scene,
                    .scene = scene,
                    .script = SceneScript(scene),
                    .seconds = kSceneSeconds,
                    .clockTicks = Clock(2026, 1, 1, 8, 0),
                    .prefs = dir / (scene + ".prefs")});
  }
  // The game from its default start, played through as a player would (game_path.txt).
  const std::vector<GameRun> game = ReadGamePath(GamePathFile(PETCARE_SOURCE_DIR));
  EXPECT_GE(game.size(), 10U) << "the game path reads whole";
  for (const GameRun& step : game) {
    const fs::path save = dir / (step.save + ".prefs");
    if (!step.fixture.empty() && !fs::exists(save))
      fs::copy_file(fs::path(APP_SCRIPTS_DIR) / step.fixture, save);
    runs.push_back({.label = "game " + step.script,
                    .scene = step.scene,
                    .script = fs::path(APP_SCRIPTS_DIR) / step.script,
                    .seconds = 0.0,
                    .clockTicks = Clock(step.year, step.month, step.day, step.hour, step.minute),
                    .prefs = save});
  }
  return runs;
}

TEST(ComponentProbe, TheSourceScanFindsTheDeclaredClasses) {
  const auto declared = DeclaredComponents(PETCARE_SOURCE_DIR, kFolders);
  // One class of each folder, and no mention of the macro in a comment.
  for (const char* name :
       {"MainGameController", "VirtualButton", "TaskSceneController", "ParticleEngineSystem", "RollingBall"})
    EXPECT_TRUE(declared.contains(name)) << name;
  EXPECT_FALSE(declared.contains("Type"));
}

TEST(ComponentProbe, TheScenesConstructAndStartEveryComponentClass) {
  const engine::testing_prefs::TempDir dir;
  std::set<std::string> attached;
  std::set<std::string> scripts;
  std::set<std::string> started;
  for (const ProbeRun& run : Runs(dir.path())) {
    const ProbeResult result = PlayInChild(run);
    for (const std::string& problem : result.problems) ADD_FAILURE() << run.label << ": " << problem;
    attached.insert(result.attached.begin(), result.attached.end());
    scripts.insert(result.scripts.begin(), result.scripts.end());
    started.insert(result.started.begin(), result.started.end());
  }

  const auto declared = DeclaredComponents(PETCARE_SOURCE_DIR, kFolders);
  std::string missing;
  for (const auto& [name, where] : declared) {
    const bool seen = attached.contains(name) && (!scripts.contains(name) || started.contains(name));
    const bool excused = kNotInAnyScene.contains(name);
    if (seen && excused) ADD_FAILURE() << name << " now runs: take it off the list of classes no scene runs";
    if (seen || excused) continue;
    missing += "\n  " + name + " (" + where +
               "): " + (attached.contains(name) ? "constructed, never started" : "never constructed");
  }
  EXPECT_TRUE(missing.empty()) << "component classes no scene runs:" << missing;
  for (const auto& [name, reason] : kNotInAnyScene)
    EXPECT_TRUE(declared.contains(std::string(name))) << name << " is no longer declared";
}

}  // namespace
}  // namespace scenes::probe
