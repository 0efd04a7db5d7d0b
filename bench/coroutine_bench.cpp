// One frame with n coroutines waiting many seconds on one script, and one frame with n timed
// calls held on an inactive object: what waiting costs per frame.
// Goal: the cost at 10,000 waiting within 2x of the cost at 1.
#include <benchmark/benchmark.h>

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace {

class Sleeper final : public engine::Script {
 public:
  ENGINE_COMPONENT(Sleeper)

  static engine::Coroutine Sleep() { co_await engine::WaitForSeconds{1e6f}; }
  void Wake() {}
  static const engine::MethodTable& Table() {
    static const engine::MethodTable t = engine::MethodTable::Of<Sleeper>().Add("Wake", &Sleeper::Wake);
    return t;
  }
  const engine::MethodTable& Methods() const override { return Table(); }
};

void BM_FrameWithWaitingCoroutines(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  auto& sleeper = world.Create("Sleeper").AddComponent<Sleeper>();
  for (int i = 0; i < state.range(0); ++i) sleeper.StartCoroutine(Sleeper::Sleep());
  world.Step();
  for (auto _ : state) world.Step();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithWaitingCoroutines)->Arg(1)->Arg(100)->Arg(10000);

void BM_FrameWithHeldCalls(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  auto& sleeper = world.Create("Sleeper").AddComponent<Sleeper>();
  for (int i = 0; i < state.range(0); ++i) sleeper.Invoke("Wake", 0.0f);
  sleeper.gameObject().SetActive(false);
  world.Step();
  for (auto _ : state) world.Step();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithHeldCalls)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
