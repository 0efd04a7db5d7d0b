#pragma once
// Small scripts of the particle demonstration scenes: a GUI button that steps a system through its
// snapshots, three rotators, a settings holder nothing reads, and two fades of a user-interface
// graphic reached by name (FadeGraphicMethodName).

#include <string>

#include "effects/core/particle_engine_system.h"
#include "effects/examples/demo_names.h"
#include "effects/examples/demo_scene_switcher.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"

namespace effects {

// A button at the top right (screen width - 160, 10; 150 x 32 pixels) named after the snapshot
// last asked for; each press loads the next one, wrapping after the last, and has the scene
// switcher rebuild its system list. No snapshots, no button.
class SnapshotListGui final : public engine::Script {
 public:
  ENGINE_COMPONENT(SnapshotListGui)

  engine::Ref<ParticleEngineSystem> system;      // the own object's, set at Start
  engine::Ref<DemoSceneSwitcher> sceneSwitcher;  // any one of the scene, found at Start; may be none

  void Start() override;
  void OnGUI() override;
};

// Turns about the world origin and the world up axis, `speed` degrees per second.
class ParticleRotator final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleRotator)

  float speed = 10.0f;
  engine::Ref<engine::Transform> ownTransform;

  void Start() override;
  void Update() override;
};

// Turns about the world origin by the horizontal and vertical axes, `speed` degrees per second at
// full input.
class AxisRotator final : public engine::Script {
 public:
  ENGINE_COMPONENT(AxisRotator)

  float speed = 200.0f;
  engine::Ref<engine::Transform> ownTransform;

  void Start() override;
  void Update() override;
};

// Wobbles by (sin t, cos t, sin t) degrees a frame in its own space, t the game time; the turn
// per frame does not scale with the frame time.
class TimeRotator final : public engine::Script {
 public:
  ENGINE_COMPONENT(TimeRotator)

  engine::Ref<engine::Transform> ownTransform;

  void Start() override;
  void Update() override;
};

class ParticleDemoSettings final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleDemoSettings)

  std::string settingsName{DemoSettingsName};
  float valueA = 1.0f;
  float valueB = 10000.0f;
  float valueC = 0.1f;
};

// FadeGraphic: the own object's graphic cross-fades its colour to blue over 2 s of game time.
class GraphicColorFade final : public engine::Script {
 public:
  ENGINE_COMPONENT(GraphicColorFade)

  static constexpr float kFadeSeconds = 2.0f;

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
  void FadeGraphic();
};

// FadeGraphic: the own object's graphic cross-fades its alpha to 0 over 1 s of game time.
class GraphicAlphaFade final : public engine::Script {
 public:
  ENGINE_COMPONENT(GraphicAlphaFade)

  static constexpr float kFadeSeconds = 1.0f;

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
  void FadeGraphic();
};

}  // namespace effects
