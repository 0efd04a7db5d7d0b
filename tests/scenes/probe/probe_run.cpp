/*
 * Forks a child that plays one scene, and gathers the names of the component types it meets and
 * the problems it runs into. In the child, Play fills a ProbeResult, partly through Watch and
 * partly from the world's log, and Encode writes it as lines into a pipe. The parent reads the
 * pipe to its end, reaps the child and has Decode rebuild the result, to which a bad exit status
 * adds one more problem.
 */
#include "tests/scenes/probe/probe_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/click.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "platform/input/application.h"
#include "platform/kits/kit_switches.h"
#include "platform/math/random.h"
#include "platform/object/component_watch.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "scenes/scenes.h"

namespace scenes::probe {
namespace {

constexpr int kFps = 60;
constexpr int kSeed = 1;

// The sets keep one entry per type name, however many objects carry it. `result` is a reference,
// so the ProbeResult must outlive the watch.
struct Watch final : engine::ComponentWatch {
  explicit Watch(ProbeResult& r) : result(r) {}
  void Attached(const engine::Component& component) override {
    result.attached.emplace(component.TypeName());
    if (component.isScript()) result.scripts.emplace(component.TypeName());
  }
  void Started(const engine::Script& script) override { result.started.emplace(script.TypeName()); }
  ProbeResult& result;
};

// The run as the program's `run` command sets it up and steps it, without its output.
void Play(const ProbeRun& run, ProbeResult& result) {
  std::vector<app::ScriptCommand> commands;
  if (!run.script.empty()) {
    app::InputScript script = app::LoadInputScript(run.script);
    for (const std::string& error : script.errors) result.problems.push_back(error);
    if (!script.ok()) return;
    commands = std::move(script.commands);
  }
  const double seconds = std::max(run.seconds, app::ScriptSeconds(commands));

  // Declared before the world, so it exists when the scene's components attach and is destroyed
  // after the world.
  Watch watch(result);
  engine::testing::HeadlessWorld world(kSeed);
  engine::SystemRandom::ReseedDefaults(kSeed);
  engine::PlayerPrefs::Bind(run.prefs);
  const std::int64_t start = run.clockTicks;
  // The game's clock follows the frames played, not the machine: at unscaledTime 0.5 it reads
  // start plus half of TicksPerSecond. The lambda refers to the local world, so the clock must not
  // be read once world is gone.
  engine::DateTime::SetClock([start, &world] {
    return start + std::llround(world.engine().time().unscaledTime * engine::TimeSpan::TicksPerSecond);
  });
  engine::KitSwitches::Current().videoPlaySeconds = engine::KitSwitches::kVideoPlaySeconds;
  RegisterScenes();
  const std::string scene = run.scene.empty() ? engine::SceneRegistry::NameAt(0) : run.scene;
  if (!engine::SceneManager::LoadSceneNow(scene)) {
    result.problems.push_back("no scene named " + scene);
    return;
  }

  app::ScriptPlayer player(std::move(commands), app::ClickObject);
  for (int frame = 0;; ++frame) {
    const double frameTime = static_cast<double>(frame + 1) / kFps;
    // With seconds at 3, frame 179 ends at 3.0 and still plays; frame 180 would end at 3.017 and
    // stops the loop. The 1e-9 absorbs rounding. An unfinished script keeps the loop going, while
    // a quit request ends it at once.
    if (engine::Application::quitRequested() || (frameTime > seconds + 1e-9 && player.Finished())) break;
    player.Advance(frameTime);
    world.Step(1.0f / kFps);
  }
  // Quit is announced before the save, so that preferences set in answer to it are written too.
  world.engine().NotifyQuit();
  engine::PlayerPrefs::Save();
  engine::DateTime::ResetClock();

  for (const std::string& error : world.log().Messages(engine::LogLevel::Error))
    result.problems.push_back("error: " + error);
  // Warnings alone are no problem; they are added only when a command failed, to help explain it.
  if (player.failedCommands() > 0) {
    result.problems.push_back(std::to_string(player.failedCommands()) + " script commands could not act");
    for (const std::string& warning : world.log().Messages(engine::LogLevel::Warning))
      result.problems.push_back("warning: " + warning);
  }
}

// One line a record: "a" attached, "s" a script, "S" started, "!" a problem (its line breaks
// made blanks).
std::string Encode(const ProbeResult& result) {
  std::string out;
  const auto add = [&out](char kind, std::string text) {
    // A line break inside a message would start a false record, so "x\ny" travels as "x y".
    for (char& c : text)
      if (c == '\n') c = ' ';
    out += kind;
    out += text;
    out += '\n';
  };
  for (const std::string& name : result.attached) add('a', name);
  for (const std::string& name : result.scripts) add('s', name);
  for (const std::string& name : result.started) add('S', name);
  for (const std::string& problem : result.problems) add('!', problem);
  return out;
}

ProbeResult Decode(const std::string& text) {
  ProbeResult result;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // substr(1) throws on an empty string, so blank lines are passed over first.
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    switch (line[0]) {
      case 'a': result.attached.insert(rest); break;
      case 's': result.scripts.insert(rest); break;
      case 'S': result.started.insert(rest); break;
      default: result.problems.push_back(rest); break;
    }
  }
  return result;
}

}  // namespace

ProbeResult PlayInChild(const ProbeRun& run) {
  int pipeEnds[2];
  ProbeResult failed;
  if (pipe(pipeEnds) != 0) {
    failed.problems.push_back("no pipe for the child");
    return failed;
  }
  const pid_t child = fork();
  if (child < 0) {
    failed.problems.push_back("no child process");
    return failed;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    ProbeResult result;
    try {
      Play(run, result);
    } catch (const std::exception& e) {
      result.problems.push_back(std::string("exception: ") + e.what());
    }
    const std::string report = Encode(result);
    for (std::size_t at = 0; at < report.size();) {
      // write may take only part of the report: if 4096 of 10000 bytes go, the next turn starts at
      // 4096.
      const ssize_t n = write(pipeEnds[1], report.data() + at, report.size() - at);
      if (n <= 0) _exit(1);
      at += static_cast<std::size_t>(n);
    }
    _exit(0);  // no exit handlers: they belong to the test process
  }
  // While the parent holds a write end, read would never see the end of the pipe and the loop
  // below would hang.
  close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after reading: a child blocked on a full pipe could not exit.
  waitpid(child, &status, 0);
  ProbeResult result = Decode(report);
  // A crash inside Play comes before Encode, so the report is then empty and this line is the only
  // problem.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    result.problems.push_back(WIFSIGNALED(status)
                                  ? "the run died of signal " + std::to_string(WTERMSIG(status))
                                  : "the run failed");
  return result;
}

}  // namespace scenes::probe
