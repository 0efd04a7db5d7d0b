// The whole game's cost, as the program runs it: a frame of the game scene with nine pets in free
// play, and a scripted nine-pet session played by the built program (simulated seconds per wall
// second). The save and the script are bench/nine_pets.prefs and bench/nine_pets_session.txt.
//
// The frame is measured with the screen display as `petcare run` has it: not installed under
// --quiet (which prints none of its lines), else installed with its lines written out. The
// session runs the built
// program with and without --quiet; PETCARE_REFERENCE_PROGRAM, when set, names a second build
// (one without the world's part of the display, say) whose session is timed in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/controller/controller_names.h"
#include "platform/display/screen_display.h"
#include "platform/kits/kit_switches.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/datetime.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBenchDir = PETCARE_BENCH_DIR;
const fs::path kSave = kBenchDir / "nine_pets.prefs";
const fs::path kScript = kBenchDir / "nine_pets_session.txt";
// The script's length: the sum of its waits and drags.
constexpr double kScriptSeconds = 5 + 20 + 1.5 + 60 + 30 + 2 + 120 + 360;
constexpr int kSeed = 7;

enum class Display { Quiet, Printed };

// A frame of the game scene once the nine pets are back and the loading overlay is gone, set up
// as `petcare run --seed 7 --clock 2026-01-01T00:00:00Z --workers 0` sets up a run on simulated
// time.
void GameFrame(benchmark::State& state, Display display) {
  engine::testing::HeadlessWorld world(kSeed);
  engine::SystemRandom::ReseedDefaults(kSeed);
  engine::WorkerPool::Configure(0);
  engine::KitSwitches::Current().videoPlaySeconds = engine::KitSwitches::kVideoPlaySeconds;
  const std::int64_t start = engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
  engine::Engine& engine = world.engine();
  engine::DateTime::SetClock([start, &engine] {
    return start + std::llround(engine.time().unscaledTime * engine::TimeSpan::TicksPerSecond);
  });
  // The program's writer: a flushed line each (to nowhere here).
  std::FILE* sink = display == Display::Printed ? std::fopen("/dev/null", "w") : nullptr;
  std::size_t lines = 0;
  if (sink)
    engine::InstallScreenDisplay(engine, [sink, &lines](std::string_view line) {
      std::string text(line);
      text += '\n';
      std::fwrite(text.data(), 1, text.size(), sink);
      std::fflush(sink);
      ++lines;
    });
  scenes::RegisterScenes();
  if (!world.prefs().Load(kSave).ok() || !world.LoadScene(std::string(game::GameSceneName))) {
    state.SkipWithError("cannot load the save or the game scene");
  } else {
    world.RunUntil(3.0);
    for (auto _ : state) world.Step(engine::testing::kFrame);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (sink) state.counters["lines"] = static_cast<double>(lines);
  }
  engine::DateTime::ResetClock();
  engine::KitSwitches::Current().videoPlaySeconds = 0.0;
  if (sink) std::fclose(sink);
}
// Ten minutes of play each time, from the same start, so that every run measures the same frames
// (the game's state moves on as it plays).
constexpr int kFrames = 10 * 60 * 60;
BENCHMARK_CAPTURE(GameFrame, NinePetsFreePlayQuiet, Display::Quiet)->Iterations(kFrames)->Repetitions(5);
BENCHMARK_CAPTURE(GameFrame, NinePetsFreePlayPrinted, Display::Printed)->Iterations(kFrames)->Repetitions(5);

// The program plays the session on a copy of the save, its output thrown away; the counters are
// simulated seconds per wall second (how many times real time the session runs) and the wall
// time per simulated frame (the scene's loading included).
void Session(benchmark::State& state, const char* program, bool quiet) {
  if (!program) {
    state.SkipWithError("PETCARE_REFERENCE_PROGRAM is not set");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("petcare-game-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path save = dir / "prefs.txt";
  const std::string command = std::string("'") + program + "' run --scene Game" + (quiet ? " --quiet" : "") +
                              " --seed 7 --clock 2026-01-01T00:00:00Z --workers 0 --script '" +
                              kScript.string() + "' --prefs '" + save.string() + "' >/dev/null";
  double wall = 0.0;
  for (auto _ : state) {
    fs::copy_file(kSave, save, fs::copy_options::overwrite_existing);
    const auto began = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  fs::remove_all(dir);
  if (wall > 0.0) {
    const double sessions = static_cast<double>(state.iterations());
    state.counters["times_real_time"] = sessions * kScriptSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (sessions * kScriptSeconds * 60.0);
  }
}
BENCHMARK_CAPTURE(Session, NinePetsQuiet, PETCARE_PROGRAM, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Session, NinePetsPrinted, PETCARE_PROGRAM, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Session, NinePetsQuietReference, std::getenv("PETCARE_REFERENCE_PROGRAM"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Session, NinePetsPrintedReference, std::getenv("PETCARE_REFERENCE_PROGRAM"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
