// `petcare run`: checks the input script, loads the start scene and steps the engine on simulated
// time, then saves the preference store as the engine does when a game quits.
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "app/click.h"
#include "app/commands.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "platform/host/host.h"
#include "platform/input/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_path.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/workers/worker_pool.h"
#include "scenes/scenes.h"

namespace app {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnSignal(int) { interrupted = true; }

// Prints the log to standard output; --quiet keeps only warnings and errors.
class ProgramLog final : public engine::LogSink {
 public:
  explicit ProgramLog(bool quiet) : quiet_(quiet), previous_(engine::SetLogSink(this)) {}
  ~ProgramLog() override { engine::SetLogSink(previous_); }
  ProgramLog(const ProgramLog&) = delete;
  ProgramLog& operator=(const ProgramLog&) = delete;

  void Write(const engine::LogEntry& entry) override {
    if (quiet_ && entry.level == engine::LogLevel::Info) return;
    std::fprintf(stdout, "%s: %s\n", engine::LogLevelName(entry.level).data(), entry.message.c_str());
    std::fflush(stdout);
  }

 private:
  bool quiet_;
  engine::LogSink* previous_;
};

std::optional<std::string> StartScene(const RunOptions& options) {
  if (options.scene) {
    if (engine::SceneRegistry::IndexOf(*options.scene) >= 0) return options.scene;
    std::fprintf(stderr, "petcare: there is no scene named '%s'\n", options.scene->c_str());
    return std::nullopt;
  }
  return engine::SceneRegistry::NameAt(0);  // empty when the build has no scene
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

  scenes::RegisterScenes();
  std::optional<std::string> scene = StartScene(options);
  if (!scene) return kExitUsage;

  ProgramLog log(options.quiet);
  engine::Random::InitState(options.seed ? *options.seed : static_cast<int>(std::random_device{}()));
  if (options.seed) engine::SystemRandom::ReseedDefaults(*options.seed);
  engine::PlayerPrefs::Bind(options.prefsPath ? std::filesystem::path(*options.prefsPath)
                                              : engine::DefaultPrefsPath());

  if (options.workers) engine::WorkerPool::Configure(*options.workers);
  engine::Host host;
  if (scene->empty())
    engine::Debug::LogWarning("the build has no scene: running an empty world");
  else
    engine::SceneManager::LoadSceneNow(*scene);

  std::optional<ScriptPlayer> player;
  if (options.scriptPath) player.emplace(std::move(commands), ClickObject);

  // With neither a duration nor a script the game runs in real time until it quits or is
  // interrupted; otherwise as fast as it can.
  const bool realTime = !options.seconds && !options.scriptPath;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const float dt = 1.0f / static_cast<float>(options.fps);
  const long frames =
      options.seconds ? static_cast<long>(std::ceil(*options.seconds * options.fps - 1e-9)) : -1;
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (interrupted || engine::Application::quitRequested()) break;
    if (player) player->Advance(static_cast<float>((frame + 1) * static_cast<double>(dt)));
    host.Step(dt);
    if (player && player->Finished()) break;
    if (realTime)
      std::this_thread::sleep_until(start +
                                    std::chrono::duration<double>((frame + 1) * static_cast<double>(dt)));
  }

  host.engine().NotifyQuit();
  engine::PlayerPrefs::Save();
  return engine::PlayerPrefs::LastSaveFailed() ? kExitFailure : kExitSuccess;
}

}  // namespace app
