#include "scenes/particles/particle_state_scene.h"

#include <fmt/format.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using engine::Vector3;

constexpr float kReportInterval = 1.0f;  // seconds between two report lines
constexpr int kSide = 24;                // pixels of the picture's side
constexpr float kPixelSize = 0.25f;      // world units per pixel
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

// Reports the drawn particles and how far the farthest is from its pixel.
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
    int drawn = 0;
    float farthest = 0;
    const auto& records = system->particleSystem->records();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Vector3 home = origin + state.GetPosition(static_cast<int>(i));
      const float distance = Vector3::Distance(records[i].position, home);
      if (records[i].startSize <= 0 || distance > kNearby) continue;
      ++drawn;
      farthest = std::max(farthest, distance);
    }
    engine::Debug::Log(fmt::format("Picture: {} of {} pixels drawn, the farthest {:.2f} from its pixel",
                                   drawn, state.pointCount(), farthest));
  }

 private:
  float next_ = kReportInterval;
};

}  // namespace

void BuildParticleStateScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({3.0f, 3.0f, -12.0f});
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
  system.turbulenceKind = 1;  // simplex
  system.turbulenceStrength = 4.0f;
  system.turbulenceScale = 0.5f;
  system.damping = 1.0f;

  Node("PictureReport").AddComponent<PictureReport>().system = &system;
  AddDemoSceneSwitcher("Particle picture", true);
}

}  // namespace scenes
