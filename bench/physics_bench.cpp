// The physics step with n colliders: a field of static boxes with one dynamic sphere in ten
// resting among them, spread so that each collider has a few neighbours whatever n is. Goal: the
// step grows no faster than n log n. And the step alone in the game scene with nine pets in free
// play (110 colliders, 20 of them on bodies, 11 open trigger pairs): its cost should follow what
// moves, not the scene's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "game/controller/controller_names.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "scenes/scenes.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    auto& object = world.Create(std::string("C").append(std::to_string(i)));
    object.transform().set_position(
        {1.5f * static_cast<float>(i % side), 0.0f, 1.5f * static_cast<float>(i / side)});
    if (i % 10 == 0) {
      object.AddComponent<engine::SphereCollider>();
      object.AddComponent<engine::Rigidbody>().useGravity = false;
    } else {
      object.AddComponent<engine::BoxCollider>();
    }
  }
  world.Step();
  for (auto _ : state) engine::Physics::Simulate(0.02f);
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStep)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

void BM_PhysicsStepGameScene(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  scenes::RegisterScenes();
  if (!world.prefs().Load(PETCARE_BENCH_DIR "/nine_pets.prefs").ok() ||
      !world.LoadScene(std::string(game::GameSceneName))) {
    state.SkipWithError("cannot load the save or the game scene");
    return;
  }
  world.RunUntil(3.0);
  for (auto _ : state) engine::Physics::Simulate(0.02f);
}
BENCHMARK(BM_PhysicsStepGameScene);

}  // namespace
