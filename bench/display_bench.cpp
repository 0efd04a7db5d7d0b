// The screen display's cost per frame when nothing on the screen changed: in the game scene with
// nine pets, and in a small user interface beside many objects that show nothing (the cost should
// not grow with them). The full capture, as a one-off listing makes it, for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/controller/controller_names.h"
#include "platform/display/screen_watch.h"
#include "platform/display/world_changes.h"
#include "platform/display/world_view.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"

namespace {

const std::filesystem::path kSave = std::filesystem::path(PETCARE_BENCH_DIR) / "nine_pets.prefs";

// The game scene with nine pets, 3 s in; its information popup closed, as a player closes it
// first, unless `popupOpen` (then it covers every button of the game behind it).
bool LoadGameScene(engine::testing::HeadlessWorld& world, benchmark::State& state, bool popupOpen = false) {
  scenes::RegisterScenes();
  if (!world.prefs().Load(kSave).ok() || !world.LoadScene(std::string(game::GameSceneName)) ||
      (!popupOpen && !engine::EventSystem::Click("InfoCloseButton"))) {
    state.SkipWithError("cannot load the save or the game scene");
    return false;
  }
  world.RunUntil(3.0);
  return true;
}

// What the display service does on a frame that changed nothing.
void UnchangedFrames(benchmark::State& state) {
  engine::ScreenWatch watch;
  engine::ScreenView shown;
  watch.Capture(shown);
  for (auto _ : state) benchmark::DoNotOptimize(watch.Shows(shown));
}

void BM_DisplayUnchangedGameScene(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  if (LoadGameScene(world, state)) UnchangedFrames(state);
}
BENCHMARK(BM_DisplayUnchangedGameScene);

void BM_DisplayUnchangedGameSceneUnderAPopup(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  if (LoadGameScene(world, state, /*popupOpen=*/true)) UnchangedFrames(state);
}
BENCHMARK(BM_DisplayUnchangedGameSceneUnderAPopup);

// The world's part of the display on a frame: where the named objects (the nine pets, the care
// items' spots) show, compared with the frame before.
void BM_WorldDisplayGameScene(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  if (!LoadGameScene(world, state)) return;
  engine::WorldWatch watch;
  engine::WorldView view;
  engine::WorldChanges changes;
  float seconds = 0.0f;
  for (auto _ : state) {
    watch.Capture(view);
    benchmark::DoNotOptimize(changes.Update(view, seconds += 1.0f / 60.0f));
  }
}
BENCHMARK(BM_WorldDisplayGameScene);

// The touchable listing of the game scene, made once when a run ends.
void BM_TouchableListingGameScene(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  if (!LoadGameScene(world, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ListTouchables());
}
BENCHMARK(BM_TouchableListingGameScene);

// Ten texts and five buttons on a canvas, beside `range(0)` objects with no text or button.
void BM_DisplayUnchangedBesideObjects(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  engine::GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& panel = world.Create("Panel", &canvas);
  for (int i = 0; i < 10; ++i)
    world.Create("Text" + std::to_string(i), &panel).AddComponent<engine::Text>().text = "label";
  for (int i = 0; i < 5; ++i)
    world.Create("Button" + std::to_string(i), &panel).AddComponent<engine::Button>();
  for (int64_t i = 0; i < state.range(0); ++i) world.Create("Prop");
  world.Step();
  UnchangedFrames(state);
}
BENCHMARK(BM_DisplayUnchangedBesideObjects)->Arg(0)->Arg(1000)->Arg(10000);

void BM_CaptureScreenGameScene(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  if (!LoadGameScene(world, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(engine::CaptureScreen());
}
BENCHMARK(BM_CaptureScreenGameScene);

}  // namespace
