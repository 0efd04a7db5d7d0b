/*
 * Registers two builder functions under their prefab names, so that the resources registry can
 * make a particle system object or a manager object from code. The system builder adds the
 * engine's particle components before the particle engine's own, then gives it fresh curve and
 * gradient objects, so those settings are not null on a newly built system.
 */
#include "effects/core/particle_resources.h"

#include <memory>
#include <string>

#include "effects/core/particle_engine_api.h"
#include "platform/scene/resources.h"

namespace effects {
namespace {

engine::GameObject& BuildSystem() {
  engine::GameObject& go = engine::GameObject::Create(std::string(SystemPrefabName));
  go.AddComponent<engine::ParticleSystem>();
  go.AddComponent<engine::ParticleSystemRenderer>();
  auto& system = go.AddComponent<ParticleEngineSystem>();
  system.hasParticles = true;  // a saved system has its (empty) record array
  system.lifetimeColor = std::make_shared<engine::Gradient>();
  // Rises from 0 to 1 over the unit range, so halfway through it reads 0.5.
  system.lifetimeOrderingCurve =
      std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
  system.sizeOverLifetime =
      std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
  // Flat at 1 from time 0 to 1, so as a factor it changes nothing.
  system.followCurve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Constant(0, 1, 1));
  system.stretchOverLifetime =
      std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Constant(0, 1, 1));
  system.turbulenceCurve =
      std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Constant(0, 1, 1));
  system.velocityOverLifetime = std::make_shared<AxisCurveSet>();
  system.velocityShape = std::make_shared<AxisCurveSet>();
  return go;
}

engine::GameObject& BuildManager() {
  engine::GameObject& go = engine::GameObject::Create(std::string(ManagerPrefabName));
  go.AddComponent<ParticleEngineApi>();
  return go;
}

}  // namespace

void RegisterParticleResources() {
  engine::Resources::Register(std::string(SystemPrefabName), {std::string(SystemPrefabName), BuildSystem});
  engine::Resources::Register(std::string(ManagerPrefabName), {std::string(ManagerPrefabName), BuildManager});
}

}  // namespace effects
