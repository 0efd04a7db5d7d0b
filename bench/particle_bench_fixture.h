// The particle benches' fixture: a world with one particle manager, the fountain systems made in
// it, the work item of a calculation pass and the attraction manipulators of
// BM_PassWithManipulators. Shared by particle_bench.cpp and the peer comparison (bench/peers/).
#pragma once

#include <memory>
#include <vector>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"

namespace effects {

inline constexpr float kStep = 1.0f / 60.0f;

// A world with one manager: systems made in it are Transform-mode fountains with the prefab's
// white-to-clear gradient and linear size curve.
class Bench {
 public:
  explicit Bench(int workers) : workers_(Setup(workers)) {
    world_.Create("ParticleManager").AddComponent<ParticleEngineApi>();
  }
  ~Bench() { engine::WorkerPool::Configure(0); }

  ParticleEngineSystem& Fountain(int count) {
    ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
    s.particleCount = count;
    s.lifetime = 2.0f;
    s.gravity = {0, 9.81f, 0};
    s.applyInitialVelocity = true;
    s.initialVelocityMin = {-1, 6, -1};
    s.initialVelocityMax = {1, 8, 1};
    s.lifetimeColor->SetKeys({{engine::Color::white, 0}, {engine::Color::white, 1}}, {{1, 0}, {0, 1}});
    for (int frame = 0; frame < 12; ++frame) world_.Step();
    s.WaitIdle();
    return s;
  }

  // The work item a preparation would queue for `s` (Transform mode at the origin).
  static std::shared_ptr<CalculationWorkItem> Item(ParticleEngineSystem& s) {
    auto item = std::make_shared<CalculationWorkItem>();
    item->system = &s;
    item->settings = s;
    item->settings.DetachShared();
    item->step = kStep;
    item->prepareDeltaTime = kStep;
    item->engineTime = ParticleEngineApi::engineTime;
    item->parkingPosition = ParticleEngineApi::parkingPosition;
    return item;
  }

  // An object at `position`, for planes and manipulators to sit on.
  engine::Transform& Place(engine::Vector3 position) {
    engine::Transform& t = world_.Create("Place").transform();
    t.set_position(position);
    return t;
  }

  void Step() { world_.Step(); }

  static void Pass(CalculationWorkItem& item) {
    item.system->calculationIdle = false;
    ParticleEngineSystem::CalculateParticles(item);
    item.engineTime += kStep;
  }

 private:
  static int Setup(int workers) {
    engine::WorkerPool::Configure(workers);
    ParticleEngineApi::ResetStatics();
    RegisterParticleResources();
    engine::SystemRandom::ReseedDefaults(3);
    return workers;
  }
  int workers_;
  engine::testing::HeadlessWorld world_;
};

// `count` attraction manipulators (strength 1, size 2) spread through the fountain: four a row
// across x = -1.5 to 1.5, a row every 0.5 up from y = 1.
inline std::shared_ptr<std::vector<ParticleManipulator>> Attractors(int count) {
  auto manipulators = std::make_shared<std::vector<ParticleManipulator>>();
  for (int k = 0; k < count; ++k) {
    ParticleManipulator m;
    m.kind = ManipulatorKind::Attraction;
    m.strength = 1;
    m.size = 2;
    m.transformSnapshot.hasTransform = true;
    m.transformSnapshot.position = {static_cast<float>(k % 4) - 1.5f, 1.0f + static_cast<float>(k / 4) * 0.5f,
                                    0};
    manipulators->push_back(m);
  }
  return manipulators;
}

}  // namespace effects
