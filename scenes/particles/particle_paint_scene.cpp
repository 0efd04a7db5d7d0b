#include "scenes/particles/particle_paint_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/examples/movers.h"
#include "effects/examples/paint_on_click.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr int kSlideWidth = 16;
constexpr int kSlideHeight = 12;

// A ring on a transparent ground, blue outside and yellow inside.
engine::AssetRef<engine::Texture2D> Slide() {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(kSlideWidth, kSlideHeight);
  texture->name = "Ring";
  for (int y = 0; y < kSlideHeight; ++y)
    for (int x = 0; x < kSlideWidth; ++x) {
      const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 5.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const engine::Color c = r > 5.5f   ? engine::Color(0, 0, 0, 0)
                              : r > 3.5f ? engine::Color(0.2f, 0.4f, 1, 1)
                                         : engine::Color(1, 0.9f, 0.2f, 1);
      texture->SetPixel(x, y, c);
    }
  texture->Apply();
  return texture;
}

ParticleEngineSystem& System(std::string name, int count) {
  auto& system = PrefabSystem(std::move(name), Vector3::zero, count, 2.0f);
  system.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  system.lifetimeOrdering = effects::LifetimeOrdering::Random;
  system.colorSource = effects::ColorSource::Source;
  system.sizeMin = system.sizeMax = 0.15f;
  system.useSizeOverLifetime = false;
  return system;
}

// Reports the painted positions and the projector's hits.
class PaintReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(PaintReport)

  engine::Ref<ParticleEngineSystem> painted;
  engine::Ref<ParticleEngineSystem> projected;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    const effects::ProjectionSource& projection = *projected->projection;
    int hits = 0;
    for (int i = 0; i < projection.positionCount(); ++i) hits += projection.GetHit(i) ? 1 : 0;
    engine::Debug::Log(fmt::format("Paint: {} positions painted; projection: {} of {} rays on a collider",
                                   painted->paint ? painted->paint->paintPositionCount : 0, hits,
                                   projection.positionCount()));
  }

 private:
  float next_ = kReportInterval;
};

}  // namespace

void BuildParticlePaintScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 0.0f, -10.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();
  Cube("Wall", {0.0f, 0.0f, 3.0f}, 1.0f, engine::Color::grey).transform().set_localScale({12.0f, 8.0f, 1.0f});
  auto& turn = Cube("Turner", {0.0f, 0.0f, 0.0f}, 2.0f).AddComponent<effects::FixedAxisRotator>();
  turn.xSpeed = 0.0f;
  turn.ySpeed = 30.0f;

  ParticleEngineSystem& painted = System("Paint", 400);
  auto& painter = painted.gameObject().AddComponent<effects::PaintOnClick>();
  painter.color = engine::Color(1.0f, 0.5f, 0.1f, 1.0f);

  ParticleEngineSystem& projected = System("Slide", kSlideWidth * kSlideHeight);
  engine::GameObject& projector = Node("Projector", nullptr, {-3.5f, -1.0f, -4.0f});
  auto projection = effects::ParticleEngineApi::CreateProjection(projected);
  projection->texture = Slide();
  projection->transform = &projector.transform();
  projection->spacing = 0.2f;
  projection->surfaceOffset = 0.05f;
  projected.sourceMode = effects::ParticleSourceMode::Projection;

  auto& report = Node("PaintReport").AddComponent<PaintReport>();
  report.painted = painted;
  report.projected = projected;
  AddDemoSceneSwitcher("Particle paint", false);  // a click paints; Return goes on
}

}  // namespace scenes
