// Copying one system's settings to another (snapshots hold their settings in such a copy).
#include <memory>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_system.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/mesh_source_preparation.h"

namespace effects {

namespace {

// The lists a system owns, deep-copied: states, collision planes, manipulators and events.
void CopyLists(const ParticleEngineSystem& from, ParticleEngineSystem& to) {
  to.states.clear();
  for (const auto& state : from.states) to.states.push_back(std::make_shared<PointCloudSource>(*state));
  to.sourceTransform = from.sourceTransform;
  to.paint = from.paint ? from.paint->Clone() : nullptr;
  to.projection = from.projection ? from.projection->Clone() : nullptr;
  CopyMeshSources(from, to);
  to.collisionPlanes.clear();
  for (const auto& p : from.collisionPlanes)
    to.collisionPlanes.push_back(std::make_shared<ParticleCollisionPlane>(p->Clone()));
  to.manipulators.clear();
  for (const auto& m : from.manipulators)
    to.manipulators.push_back(std::make_shared<ParticleManipulator>(m->Clone()));
  to.events.clear();
  for (const auto& e : from.events) to.events.push_back(std::make_shared<ParticleEvent>(e->Clone()));
  if (!to.events.empty()) InstallEventSink(to);
}

}  // namespace

// The settings are copied in the two groups the copy has always had: the motion group always; the
// look group and the gradient's keys only when this system has a lifetime gradient. The lists are
// always copied: a system without a gradient keeps its states, planes, manipulators and events in
// the copy (a snapshot of it would lose them otherwise). Curves are shared, not copied.
// `velocityAxisLock`, `stretchStartDirection` and `turbulenceStrength` stay the target's own.
void ParticleEngineSystem::CopySettingsTo(ParticleEngineSystem& target) const {
  target.WaitIdle();
  const AxisFlags lock = target.velocityAxisLock;
  static_cast<ParticleMotionSettings&>(target) = *this;
  target.velocityAxisLock = lock;
  CopyLists(*this, target);
  if (!lifetimeColor) return;
  const std::shared_ptr<engine::Gradient> gradient =
      target.lifetimeColor ? target.lifetimeColor : std::make_shared<engine::Gradient>();
  const engine::Vector3 stretchStart = target.stretchStartDirection;
  const float strength = target.turbulenceStrength;
  static_cast<ParticleLookSettings&>(target) = *this;
  gradient->SetKeys(lifetimeColor->colorKeys(), lifetimeColor->alphaKeys());
  target.lifetimeColor = gradient;
  target.stretchStartDirection = stretchStart;
  target.turbulenceStrength = strength;
}

}  // namespace effects
