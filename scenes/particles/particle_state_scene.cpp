#include "scenes/particles/particle_state_scene.h"

#include <fmt/format.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/examples/orbit_cameras.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr int kSide = 24;                // pixels of the picture's side
constexpr float kPixelSize = 0.2f;       // world units per pixel
constexpr float kNearby = 1000.0f;       // particles farther away wait for their next life

// A paw print: a pad and four toes, brown on a transparent ground.
engine::AssetRef<engine::Texture2D> PawPicture() {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(kSide, kSide);
  texture->name = "PawPrint";
  const auto inside = [](int x, int y, float cx, float cy, float r) {
    const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
    return dx * dx + dy * dy <= r * r;
  };
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool paw = inside(x, y, 12, 8, 6) || inside(x, y, 4, 15, 2.5f) || inside(x, y, 9, 19, 2.5f) ||
                       inside(x, y, 15, 19, 2.5f) || inside(x, y, 20, 15, 2.5f);
      texture->SetPixel(x, y, paw ? engine::Color(0.55f, 0.35f, 0.2f, 1) : engine::Color(0, 0, 0, 0));
    }
  texture->Apply();
  return texture;
}

// Reports the drawn particles, how far the farthest is from its pixel, and how large the picture
// shows on the screen (the box its drawn particles fill, in pixels), which the orbiting camera
// changes: turned to the side the picture narrows, looked at from above or below it flattens.
class PictureReport final : public engine::Script {
 public:
  ENGINE_COMPONENT(PictureReport)

  engine::Ref<effects::ParticleEngineSystem> system;

  void Update() override {
    next_ -= engine::Time::deltaTime();
    if (next_ > 0 || !system || system->states.empty()) return;
    next_ += kReportInterval;
    const auto& state = *system->states.front();
    const Vector3 origin = system->transform().position();
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    int drawn = 0;
    float farthest = 0;
    engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    const auto& records = system->particleSystem->records();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Vector3 home = origin + state.GetPosition(static_cast<int>(i));
      const float distance = Vector3::Distance(records[i].position, home);
      if (records[i].startSize <= 0 || distance > kNearby) continue;
      ++drawn;
      farthest = std::max(farthest, distance);
      const Vector3 at = camera->WorldToScreenPoint(records[i].position);
      low = {std::min(low.x, at.x), std::min(low.y, at.y)};
      high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    const std::string shown =
        drawn == 0 ? std::string()
                   : fmt::format(", {:.0f} x {:.0f} px on the screen", high.x - low.x, high.y - low.y);
    engine::Debug::Log(fmt::format("Picture: {} of {} pixels drawn, the farthest {:.2f} from its pixel{}",
                                   drawn, state.pointCount(), farthest, shown));
  }

 private:
  float next_ = kReportInterval;
};

}  // namespace

void BuildParticleStateScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  engine::Camera& camera = MainCamera({3.0f, 3.0f, -12.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();

  GameObject& picture = engine::Resources::Load(effects::SystemPrefabName).build();
  picture.name = "Picture";
  picture.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  auto& system = *picture.GetComponent<effects::ParticleEngineSystem>();
  effects::ParticleEngineApi::AddTextureState(system, PawPicture(), "Paw", kPixelSize, Vector3::zero);
  system.sourceMode = effects::ParticleSourceMode::State;
  system.particleCount = system.states.front()->pointCount();
  system.lifetime = 3.0f;
  system.lifetimeOrdering = effects::LifetimeOrdering::Random;
  system.colorSource = effects::ColorSource::Source;
  system.sizeMin = system.sizeMax = 0.2f;
  system.useSizeOverLifetime = false;
  // Perlin noise: each velocity axis is pushed by the noise of one other coordinate and the clock,
  // so the rows and columns of the picture ripple together, like a flag in the wind.
  system.turbulenceKind = 2;
  system.turbulenceStrength = 1.5f;
  system.turbulenceScale = 0.5f;
  system.damping = 1.0f;

  // The camera orbits the picture's centre as the mouse moves (no button), 5 units away.
  const float half = kPixelSize * (kSide - 1) / 2;
  camera.gameObject().AddComponent<effects::MouseOrbitScript>().target =
      &Node("PictureCentre", nullptr, {half, half, 0.0f}).transform();

  Node("PictureReport").AddComponent<PictureReport>().system = &system;
  AddDemoSceneSwitcher("Particle picture", true);
}

}  // namespace scenes
