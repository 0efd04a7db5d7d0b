/*
 * Sets the scene order of the particle demonstrations and supplies two steps their scenes share:
 * making a configured system from the prefab and adding the switcher. A scene makes its systems
 * first and adds the switcher at the end, because the switcher's list is filled once, from the
 * systems that exist at that moment.
 */
#include "scenes/particles/particle_demo_build.h"

#include "effects/core/particle_engine_names.h"
#include "effects/core/particle_engine_system.h"
#include "platform/object/transform.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/particles/particle_events_scene.h"
#include "scenes/particles/particle_examples_scene.h"
#include "scenes/particles/particle_fountain_scene.h"
#include "scenes/particles/particle_mesh_scene.h"
#include "scenes/particles/particle_paint_scene.h"
#include "scenes/particles/particle_rings_scene.h"
#include "scenes/particles/particle_snapshots_scene.h"
#include "scenes/particles/particle_state_scene.h"

namespace scenes {

void UseParticleDemoBuild() {
  // Replaces the whole list, so a second call leaves the same eight entries instead of doubling
  // them.
  effects::DemoSceneSwitcher::build = {
      std::string(ParticleFountainSceneName),  std::string(ParticleStateSceneName),
      std::string(ParticleExamplesSceneName),  std::string(ParticleRingsSceneName),
      std::string(ParticleSnapshotsSceneName), std::string(ParticleMeshSceneName),
      std::string(ParticlePaintSceneName),     std::string(ParticleEventsSceneName)};
}

effects::DemoSceneSwitcher& AddDemoSceneSwitcher(std::string title, bool clickToAdvance) {
  auto& switcher = kit::Node("DemoSceneSwitcher").AddComponent<effects::DemoSceneSwitcher>();
  switcher.titleText = std::move(title);
  switcher.clickToAdvance = clickToAdvance;
  // Snapshot systems are passed over, and a system made after this loop is not picked up.
  for (const auto& system : engine::Object::FindObjectsOfType<effects::ParticleEngineSystem>())
    if (!system->isSnapshot) switcher.systems.push_back(system);
  return switcher;
}

effects::ParticleEngineSystem& PrefabSystem(std::string name, const engine::Vector3& position, int count,
                                            float lifetime) {
  engine::GameObject& object = engine::Resources::Load(effects::SystemPrefabName).build();
  object.name = std::move(name);
  object.transform().set_position(position);
  // The prefab has to carry this component, since the result is dereferenced at once.
  auto& system = *object.GetComponent<effects::ParticleEngineSystem>();
  system.particleCount = count;
  system.lifetime = lifetime;
  return system;
}

}  // namespace scenes
