// Copying one system's settings to another (snapshots hold their settings in such a copy).
#include <memory>

#include "effects/particle_engine_system.h"

namespace effects {

// The settings are copied in the two groups the copy has always had: the motion group always; the
// look group, the gradient's keys and the states only when this system has a lifetime gradient.
// Curves are shared, not copied. `velocityAxisLock`, `stretchStartDirection` and
// `turbulenceStrength` stay the target's own.
void ParticleEngineSystem::CopySettingsTo(ParticleEngineSystem& target) const {
  target.WaitIdle();
  const AxisFlags lock = target.velocityAxisLock;
  static_cast<ParticleMotionSettings&>(target) = *this;
  target.velocityAxisLock = lock;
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
  target.states.clear();
  for (const auto& state : states) target.states.push_back(std::make_shared<PointCloudSource>(*state));
  target.sourceTransform = sourceTransform;
}

}  // namespace effects
