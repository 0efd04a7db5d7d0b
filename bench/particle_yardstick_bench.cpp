// The yardstick of the calculation pass: the per-particle update of a simple CPU particle engine
// of the kind a user could pick instead, written here. An array of structs; each frame every
// particle ages, gravity pulls its velocity, its velocity moves it and its colour fades linearly
// from a start to an end colour over its life; one past its life starts again at the emitter with
// a random velocity. Particles per second at 10k, 100k and 1M particles, to set beside
// BM_CalculationPass of the same run (goal: the pass at least as fast per particle, on to twice).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace {

using engine::Color;
using engine::Vector3;

struct SimpleParticle {
  Vector3 position;
  Vector3 velocity;
  Color color;
  float age = 0;
  float lifetime = 2;
};

class SimpleEngine {
 public:
  explicit SimpleEngine(std::size_t count) : particles_(count) {
    std::uniform_real_distribution<float> age(0.0f, 2.0f);
    for (SimpleParticle& p : particles_) {
      Spawn(p);
      p.age = age(random_);  // spread the births over a life, as a running engine has them
    }
  }

  void Update(float dt) {
    for (SimpleParticle& p : particles_) {
      p.age += dt;
      if (p.age >= p.lifetime) Spawn(p);
      p.velocity += gravity_ * dt;
      p.position += p.velocity * dt;
      p.color = Color::LerpUnclamped(start_, end_, p.age / p.lifetime);
    }
  }

  [[nodiscard]] const SimpleParticle& front() const { return particles_.front(); }

 private:
  void Spawn(SimpleParticle& p) {
    p.age = 0;
    p.position = Vector3::zero;
    p.velocity = {spread_(random_), rise_(random_), spread_(random_)};
  }

  std::vector<SimpleParticle> particles_;
  std::mt19937 random_{7};
  std::uniform_real_distribution<float> spread_{-1.0f, 1.0f};
  std::uniform_real_distribution<float> rise_{6.0f, 8.0f};
  Vector3 gravity_{0, -9.81f, 0};
  Color start_ = Color::white;
  Color end_{1, 1, 1, 0};
};

void BM_YardstickEngine(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  SimpleEngine engine(count);
  for (auto _ : state) {
    engine.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(engine.front());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_YardstickEngine)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
