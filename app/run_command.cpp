// `petcare run`: checks the input script and the save, loads the start scene and steps the engine
// on simulated time, then saves the preference store as the engine does when a game quits.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "app/click.h"
#include "app/commands.h"
#include "app/input_script.h"
#include "app/program_output.h"
#include "app/script_player.h"
#include "app/stop_signal.h"
#include "platform/display/screen_display.h"
#include "platform/display/world_view.h"
#include "platform/host/host.h"
#include "platform/input/application.h"
#include "platform/kits/kit_switches.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_lock.h"
#include "platform/prefs/prefs_path.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"
#include "platform/scene/scene_manager.h"
#include "platform/workers/worker_pool.h"
#include "scenes/scenes.h"

namespace app {
namespace {

void Fail(std::string_view message) {
  std::fprintf(stderr, "petcare: %s\n", engine::Printable(message).c_str());
}

std::optional<std::string> StartScene(const RunOptions& options) {
  if (options.scene) {
    if (engine::SceneRegistry::IndexOf(*options.scene) >= 0) return options.scene;
    Fail(fmt::format("there is no scene named '{}'", *options.scene));
    return std::nullopt;
  }
  return engine::SceneRegistry::NameAt(0);  // empty when the build has no scene
}

// The game's wall clock: from the start moment, it follows simulated time in a run that is not
// real time, and the steady clock in one that is. It stops at the last moment a date can hold
// (9999-12-31 23:59:59.9999999), with one warning, rather than pass it.
void SetWallClock(const RunOptions& options, bool realTime, const engine::Engine& engine) {
  if (!options.clockTicks && realTime) return;  // the system's own clock
  const std::int64_t start = options.clockTicks ? *options.clockTicks : engine::DateTime::UtcNow().Ticks();
  auto stopped = std::make_shared<std::atomic<bool>>(false);
  const auto limited = [stopped](std::int64_t ticks) {
    if (ticks <= engine::DateTime::MaxTicks) return ticks;
    if (!stopped->exchange(true))
      engine::Debug::LogWarning(
          "the game's clock has reached 9999-12-31 23:59:59, the last date it can hold, and stays there");
    return engine::DateTime::MaxTicks;
  };
  if (realTime) {
    const auto began = std::chrono::steady_clock::now();
    engine::DateTime::SetClock([start, began, limited] {
      const auto elapsed = std::chrono::steady_clock::now() - began;
      return limited(
          start +
          std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(elapsed)
              .count());
    });
    return;
  }
  engine::DateTime::SetClock([start, &engine, limited] {
    return limited(start + std::llround(engine.time().unscaledTime * engine::TimeSpan::TicksPerSecond));
  });
}

// The engine counts frames in an int: no run may take more.
constexpr std::int64_t kMaxFrames = std::numeric_limits<int>::max() - 1;

// The frame count of a run of `seconds` (a year at most, so it always fits an int64).
std::int64_t FramesFor(double seconds, int fps) {
  return static_cast<std::int64_t>(std::ceil(seconds * fps - 1e-9));
}

// What --list-buttons prints: the buttons the screen offers, then what in the world takes a touch.
std::vector<std::string> OfferedPresses() {
  std::vector<std::string> lines{"buttons:"};
  for (const std::string& line : engine::ListButtons(engine::CaptureScreen())) lines.push_back("  " + line);
  lines.emplace_back("touchable:");
  for (const std::string& line : engine::ListTouchables()) lines.push_back("  " + line);
  return lines;
}

}  // namespace

int RunGame(const RunOptions& options) {
  // The whole script is checked before anything runs or is saved.
  std::vector<ScriptCommand> commands;
  if (options.scriptPath) {
    InputScript script = LoadInputScript(*options.scriptPath);
    if (!script.ok()) {
      for (const auto& error : script.errors) std::fprintf(stderr, "%s\n", error.c_str());
      return kExitUsage;
    }
    commands = std::move(script.commands);
  }

  // A script alone runs for its own length.
  const double runSeconds = options.seconds ? *options.seconds : ScriptSeconds(commands);
  if (FramesFor(runSeconds, options.fps) > kMaxFrames) {
    Fail(fmt::format(
        "a run of {} s at {} frames per second takes more than {} frames; lower --fps or the time",
        runSeconds, options.fps, kMaxFrames));
    return kExitUsage;
  }

  scenes::RegisterScenes();
  std::optional<std::string> scene = StartScene(options);
  if (!scene) return kExitUsage;

  // A save that could not be written is found now, before anything is played and lost.
  const std::filesystem::path prefsPath =
      options.prefsPath ? std::filesystem::path(*options.prefsPath) : engine::DefaultPrefsPath();
  engine::PrefsLock lock;
  if (!prefsPath.empty()) {
    std::string problem = engine::SaveWriteProblem(prefsPath);
    if (problem.empty()) problem = lock.Acquire(prefsPath);
    if (!problem.empty()) {
      Fail(problem);
      return kExitFailure;
    }
  }

  InstallStopSignals();
  ProgramOutput output(options.quiet, options.timestamps);
  engine::Random::InitState(options.seed ? *options.seed : static_cast<int>(std::random_device{}()));
  if (options.seed) engine::SystemRandom::ReseedDefaults(*options.seed);
  // A save that could not be read (or a corrupt one that could not be copied aside) would be lost
  // by the save at the end: nothing is played on it. The load has said why.
  if (engine::PlayerPrefs::Bind(prefsPath).FileLeftInPlace()) {
    output.Report(engine::Printable(prefsPath.string()) + " is kept as it is, and nothing is played");
    return kExitFailure;
  }
  if (options.workers) engine::WorkerPool::Configure(*options.workers);

  // With neither a duration nor a script the game runs in real time until it quits or is
  // interrupted; otherwise as fast as it can.
  const bool realTime = !options.seconds && !options.scriptPath;
  engine::Host host;
  SetWallClock(options, realTime, host.engine());
  engine::KitSwitches::Current().videoPlaySeconds = engine::KitSwitches::kVideoPlaySeconds;
  // A quiet run prints none of the screen's lines, so nothing is watched for them; the listing
  // at the end captures the screen afresh.
  if (!options.quiet)
    engine::InstallScreenDisplay(host.engine(), [&output](std::string_view line) { output.Screen(line); });
  if (scene->empty())
    engine::Debug::LogWarning("the build has no scene: running an empty world");
  else
    engine::SceneManager::LoadSceneNow(*scene);

  std::optional<ScriptPlayer> player;
  if (options.scriptPath) player.emplace(std::move(commands), ClickObject);

  // --seconds is the run's length; a script alone runs until its time is used up.
  const std::int64_t frames = options.seconds ? FramesFor(*options.seconds, options.fps) : -1;
  const float dt = 1.0f / static_cast<float>(options.fps);
  const auto start = std::chrono::steady_clock::now();
  // A run that a script's time ends closes with the frame its last wait reaches; a command added
  // after the script would act before that frame is stepped, so the listing is taken there: every
  // press it offers is one such a command can make.
  std::optional<std::vector<std::string>> listing;
  for (std::int64_t frame = 0; (frames < 0 || frame < frames) && frame < kMaxFrames; ++frame) {
    if (StopRequested() || engine::Application::quitRequested()) break;
    if (!options.seconds && player && player->Finished()) break;
    const double frameTime = static_cast<double>(frame + 1) / options.fps;
    output.SetTime(frameTime);
    if (player) player->Advance(frameTime);
    if (options.listButtons && !options.seconds && player && player->Finished() && !listing)
      listing = OfferedPresses();
    host.Step(dt);
    if (realTime) std::this_thread::sleep_until(start + std::chrono::duration<double>(frameTime));
  }

  host.engine().NotifyQuit();
  engine::PlayerPrefs::Save();
  output.Flush();
  if (options.listButtons) {
    if (!listing) listing = OfferedPresses();
    for (const std::string& line : *listing) output.Print(line);
  }
  engine::DateTime::ResetClock();

  int status = engine::PlayerPrefs::LastSaveFailed() ? kExitFailure : kExitSuccess;
  if (player && player->failedCommands() > 0) {
    output.Report(fmt::format("{} input-script command{} could not act", player->failedCommands(),
                              player->failedCommands() == 1 ? "" : "s"));
    status = kExitFailure;
  }
  // Errors end no run, but a run that logged any has failed; so has a run on simulated time whose
  // standard output was lost part way.
  if (const int errors = output.errorsLogged(); errors > 0) {
    output.Report(errors == 1 ? "1 error was logged" : fmt::format("{} errors were logged", errors));
    status = kExitFailure;
  }
  if (output.outputLost() && !realTime) status = kExitFailure;
  return status;
}

}  // namespace app
