// Finding an object by name walks the active objects in creation order: the cost of a find that
// matches the last of n objects, and of one that matches nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace {

void BM_FindLastByName(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.Create("Object " + std::to_string(i));
  const std::string last = "Object " + std::to_string(count - 1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::Find(last));
  state.SetComplexityN(count);
}
BENCHMARK(BM_FindLastByName)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

void BM_FindMissingPath(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.Create("Object " + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::Find("Missing/Child"));
  state.SetComplexityN(count);
}
BENCHMARK(BM_FindMissingPath)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

}  // namespace
