#include "scenes/particles/particle_paint_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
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
constexpr float kSprayInterval = 0.2f;  // seconds between two paint rays of the sprayer
constexpr float kSpraySweep = 30.0f;    // degrees either way
constexpr float kSprayPeriod = 4.0f;    // seconds of one sweep there and back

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

// A sprayer that sweeps from side to side and, every few tenths of a second, casts a paint ray
// along its forward axis into the scene: its system's paint source paints where the ray lands, so
// a stripe of particles grows across the wall.
class RaySprayer final : public engine::Script {
 public:
  ENGINE_COMPONENT(RaySprayer)

  engine::Ref<ParticleEngineSystem> system;
  engine::Color color = engine::Color::white;

  void Update() override {
    const float t = engine::Time::timeSinceLevelLoad();  // the same sweep at every load
    const float yaw = kSpraySweep * std::sin(2.0f * std::numbers::pi_v<float> * t / kSprayPeriod);
    transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));
    next_ -= engine::Time::deltaTime();
    if (next_ > 0 || !system->paint) return;
    next_ += kSprayInterval;
    system->paint->PaintByRay(engine::Ray(transform().position(), transform().forward()),
                              engine::Color32(color));
  }

 private:
  float next_ = kSprayInterval;
};

// Reports the painted positions, the sprayer's, and the projector's hits.
class PaintReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(PaintReport)

  engine::Ref<ParticleEngineSystem> painted;
  engine::Ref<ParticleEngineSystem> sprayed;
  engine::Ref<ParticleEngineSystem> projected;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0) return;
    next_ += kReportInterval;
    const effects::ProjectionSource& projection = *projected->projection;
    int hits = 0;
    for (int i = 0; i < projection.positionCount(); ++i) hits += projection.GetHit(i) ? 1 : 0;
    const effects::PaintSource& spray = *sprayed->paint;
    const Vector3 last = spray.lastPaintPosition;
    const std::string sprayedText = spray.paintPositionCount == 0
                                        ? std::string("none")
                                        : fmt::format("{}, the last at ({:.1f}, {:.1f}, {:.1f})",
                                                      spray.paintPositionCount, last.x, last.y, last.z);
    engine::Debug::Log(fmt::format(
        "Paint: {} positions painted; by the sprayer's ray {}; projection: {} of {} rays on a collider",
        painted->paint ? painted->paint->paintPositionCount : 0, sprayedText, hits,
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

  // The sprayer above the box paints a stripe across the upper wall.
  ParticleEngineSystem& sprayed = System("Spray", 200);
  sprayed.sourceMode = effects::ParticleSourceMode::Paint;
  sprayed.inheritSourceVelocity = false;
  effects::ParticleEngineApi::CreatePaint(sprayed);
  auto& sprayer = Node("Sprayer", nullptr, {0.0f, 2.5f, -6.0f}).AddComponent<RaySprayer>();
  sprayer.system = sprayed;
  sprayer.color = engine::Color(0.3f, 1.0f, 0.4f, 1.0f);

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
  report.sprayed = sprayed;
  report.projected = projected;
  AddDemoSceneSwitcher("Particle paint", false);  // a click paints; Return goes on
}

}  // namespace scenes
