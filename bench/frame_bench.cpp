// Frame dispatch and timed invocations: the cost the engine adds to every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "scenes/scenes.h"

namespace engine {
namespace {

class Empty : public Script {
 public:
  void Update() override {}
};

class Ticker : public Script {
 public:
  ENGINE_COMPONENT(Ticker)
  int ticks = 0;
  void Tick() { ++ticks; }
  static const MethodTable& Table() {
    static const MethodTable t = MethodTable::Of<Ticker>().Add("Tick", &Ticker::Tick);
    return t;
  }
  const MethodTable& Methods() const override { return Table(); }
};

// A frame of 1,000 scripts with an empty Update; reported per script.
void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  testing::HeadlessWorld world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.Create("B").AddComponent<Empty>();
  world.Step();
  for (auto _ : state) world.Step(0.001f);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(1000);

// The same frame with 100 timed invocations falling due every frame; reported per invocation.
void BM_FrameWithDueInvocations(benchmark::State& state) {
  testing::HeadlessWorld world;
  for (int i = 0; i < 1000; ++i) world.Create("B").AddComponent<Empty>();
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 100; ++i) tickers.push_back(&world.Create("T").AddComponent<Ticker>());
  world.Step();
  for (auto _ : state) {
    for (Ticker* t : tickers) t->Invoke("Tick", 0);
    world.Step(0.001f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameWithDueInvocations);

// Scheduling n invocations then firing them all: O(n log n) in total.
void BM_ScheduleAndFire(benchmark::State& state) {
  testing::HeadlessWorld world;
  Ticker& t = world.Create("T").AddComponent<Ticker>();
  world.Step();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) t.Invoke("Tick", 0.001f * static_cast<float>(i % 1000));
    world.Step(2.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ScheduleAndFire)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);

// A frame of the game scene in free play with nine pets, the task scripts present (the pick, the
// route movers and the course waiting for the training, the walk, the collectibles). Goal: at
// most 20 us a frame on one core.
void BM_GameSceneFreePlayNinePets(benchmark::State& state) {
  testing::HeadlessWorld world;
  scenes::RegisterScenes();
  PlayerPrefs::SetInt(game::TutorialStepKey, 25);
  PlayerPrefs::SetInt(game::LevelKey, 1);
  PlayerPrefs::SetInt(game::DayCountKey, 1);
  PlayerPrefs::SetInt(game::DayCountSeenKey, 1);
  PlayerPrefs::SetInt(game::PetsOwnedKey, game::kPetSlots);
  for (int slot = 0; slot < game::kPetSlots; ++slot) {
    PlayerPrefs::SetInt(game::PetKey(game::PetFlagKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(game::PetKey(game::CollectibleFoundKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(game::PetKey(game::PetCounterKeyPrefix, slot), slot % 3);
    PlayerPrefs::SetString(game::PetKey(game::PetNameKeyPrefix, slot), "Pet" + std::to_string(slot));
    for (std::string_view prefix : {game::FoodKeyPrefix, game::TrainingKeyPrefix, game::BathingKeyPrefix})
      PlayerPrefs::SetFloat(game::PetKey(prefix, slot), 0.5f);
    PlayerPrefs::SetFloat(game::PetKey(game::EnergyKeyPrefix, slot), 1.0f);
  }
  if (!world.LoadScene(std::string(game::GameSceneName))) {
    state.SkipWithError("no game scene");
    return;
  }
  world.RunUntil(3.0);  // the owned pets are back and the loading overlay is gone
  for (auto _ : state) world.Step(testing::kFrame);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameSceneFreePlayNinePets);

}  // namespace
}  // namespace engine
