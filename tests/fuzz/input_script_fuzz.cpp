// The input script reader on any text, and a script that reads well played on a scene:
//   - parsing gives either commands or errors, never both, at most the reported number of error
//     lines, each naming the file;
//   - played on one of a few scenes (the controls, a touch demonstration, the menu) for at most
//     a few simulated seconds, its taps, drags, touches, keys and clicks never crash the game.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/click.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/scenes.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char* kScenes[] = {"JoystickDemo", "TouchPhysicsDemo", "Menu", "ParticleExamples"};
constexpr int kFrames = 180;  // three seconds at 60 frames a second

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    scenes::RegisterScenes();
    engine::WorkerPool::Configure(0);  // the particle work on this thread: runs repeat exactly
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  app::InputScript script = app::ParseInputScript(text, "fuzz.txt");
  FUZZ_CHECK(script.errors.empty() || script.commands.empty());
  FUZZ_CHECK(script.errors.size() <= app::kMaxReportedErrors + 1);
  for (const std::string& error : script.errors) FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
  if (!script.ok()) return 0;

  {
    engine::testing::HeadlessWorld world(1);
    world.LoadScene(kScenes[data[0] % std::size(kScenes)]);
    app::ScriptPlayer player(std::move(script.commands), app::ClickObject);
    for (int frame = 0; frame < kFrames && !player.Finished(); ++frame) {
      player.Advance(static_cast<double>(frame + 1) / 60.0);
      world.Step(1.0f / 60.0f);
    }
  }
  return 0;
}
