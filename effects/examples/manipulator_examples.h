#pragma once
// Scripts around one manipulator. ManipulatorContentsLogger writes, every frame, the index of each
// particle inside a local manipulator of its system or a global one of the manager.
// ManipulatorStrengthRamp blends the first local manipulator of its own object's system toward
// `targetStrength` while the primary mouse button is held, and back toward 0 otherwise.

#include <memory>
#include <string_view>

#include "effects/core/particle_engine_system.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/object/component.h"

namespace effects {

inline constexpr std::string_view ContainedParticlePrefix = "Particle ";
inline constexpr std::string_view ContainedParticleSuffix = " is inside the manipulator";

class ManipulatorContentsLogger final : public engine::Script {
 public:
  ENGINE_COMPONENT(ManipulatorContentsLogger)

  int manipulatorIndex = 0;
  engine::Ref<ParticleEngineSystem> system;
  bool useLocalManipulator = false;
  std::shared_ptr<ParticleManipulator> manipulator;

  void Start() override;
  void Update() override;
};

class ManipulatorStrengthRamp final : public engine::Script {
 public:
  ENGINE_COMPONENT(ManipulatorStrengthRamp)

  float targetStrength = 3.0f;
  float blendRate = 2.0f;
  std::shared_ptr<ParticleManipulator> manipulator;

  void Start() override;
  void Update() override;
};

}  // namespace effects
