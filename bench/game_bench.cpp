// The whole game's cost: a frame of the game scene with nine pets in free play, and a scripted
// nine-pet session played by the built program (simulated seconds per wall second). The save and
// the script are bench/nine_pets.prefs and bench/nine_pets_session.txt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/controller/controller_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBenchDir = PETCARE_BENCH_DIR;
const fs::path kSave = kBenchDir / "nine_pets.prefs";
const fs::path kScript = kBenchDir / "nine_pets_session.txt";
// The script's length: the sum of its waits and drags.
constexpr double kScriptSeconds = 5 + 20 + 1.5 + 60 + 30 + 2 + 120 + 360;

// A frame of the game scene once the nine pets are back and the loading overlay is gone.
void BM_GameFrameNinePetsFreePlay(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  scenes::RegisterScenes();
  if (!world.prefs().Load(kSave).ok() || !world.LoadScene(std::string(game::GameSceneName))) {
    state.SkipWithError("cannot load the save or the game scene");
    return;
  }
  world.RunUntil(3.0);
  for (auto _ : state) world.Step(engine::testing::kFrame);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameNinePetsFreePlay);

// The program plays the session on a copy of the save, quietly; the counter is simulated seconds
// per wall second (how many times real time the session runs).
void BM_ScriptedSessionNinePets(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("petcare-game-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path save = dir / "prefs.txt";
  const std::string command = std::string("'") + PETCARE_PROGRAM + "' run --scene Game --quiet --seed 7" +
                              " --clock 2026-01-01T00:00:00Z --workers 0 --script '" + kScript.string() +
                              "' --prefs '" + save.string() + "'";
  double wall = 0.0;
  for (auto _ : state) {
    fs::copy_file(kSave, save, fs::copy_options::overwrite_existing);
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  fs::remove_all(dir);
  if (wall > 0.0)
    state.counters["times_real_time"] = static_cast<double>(state.iterations()) * kScriptSeconds / wall;
}
BENCHMARK(BM_ScriptedSessionNinePets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
