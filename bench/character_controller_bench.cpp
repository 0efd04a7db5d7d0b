// CharacterController::Move by (3, +-3, 3) among five colliders (a floor, a wall, a ceiling, a
// sphere and a capsule in the way), with the usual capsule (radius 0.5) and a degenerate one
// (radius 0). Goal: the degenerate capsule's move costs no more than a few times the usual one's.
#include <benchmark/benchmark.h>

#include "platform/physics/character_controller.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/testing/headless_world.h"

namespace {

void BM_ControllerMoveAmongFiveColliders(benchmark::State& state) {
  engine::testing::HeadlessWorld world;
  const auto box = [&](const char* name, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject& o = world.Create(name);
    o.transform().set_position(at);
    o.AddComponent<engine::BoxCollider>().size = size;
  };
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  box("Wall", {2.5f, 1, 0}, {0.5f, 4, 20});
  box("Ceiling", {0, 3.5f, 0}, {20, 1, 20});
  engine::GameObject& ball = world.Create("Ball");
  ball.transform().set_position({1, 1.5f, 1});
  ball.AddComponent<engine::SphereCollider>().radius = 0.6f;
  engine::GameObject& post = world.Create("Post");
  post.transform().set_position({0.5f, 1, 2});
  post.AddComponent<engine::CapsuleCollider>();
  engine::GameObject& player = world.Create("Player");
  auto& controller = player.AddComponent<engine::CharacterController>();
  controller.radius = static_cast<float>(state.range(0)) / 10.0f;
  const engine::Vector3 motion(3, static_cast<float>(state.range(1)), 3);
  world.Step();
  for (auto _ : state) {
    player.transform().set_position({0, 1, 0});
    benchmark::DoNotOptimize(controller.Move(motion));
  }
  state.counters["overlap tests"] = controller.overlapTests();
}
// Arguments: the radius in tenths, the motion's height.
BENCHMARK(BM_ControllerMoveAmongFiveColliders)
    ->Args({0, 3})
    ->Args({5, 3})
    ->Args({0, -3})
    ->Args({5, -3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
