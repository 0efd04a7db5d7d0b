// Frame dispatch and timed invocations: the cost the engine adds to every frame.
#include <benchmark/benchmark.h>

#include "platform/testing/headless_world.h"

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

}  // namespace
}  // namespace engine
