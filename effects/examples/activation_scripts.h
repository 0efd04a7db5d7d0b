#pragma once
// Activation and placement: DelayedActivator activates its target (with every descendant) once
// `delay` seconds have passed, and again every frame after; TimedDestroyer destroys its object
// `lifetime` seconds after it starts; ScreenEdgePlacer puts its object at the bottom-left
// (side 1) or bottom-right (side 2) corner of the screen, 8 units in front of the player camera.

#include "effects/examples/language_script.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"

namespace effects {

class DelayedActivator final : public LanguageScript {
 public:
  ENGINE_COMPONENT(DelayedActivator)

  engine::Ref<engine::GameObject> target;
  float delay = 2.0f;
  float elapsed = 0.0f;

  void Update() override;
};

class TimedDestroyer final : public LanguageScript {
 public:
  ENGINE_COMPONENT(TimedDestroyer)

  float lifetime = 5.0f;

  void Start() override;
  void Update() override {}
};

class ScreenEdgePlacer final : public LanguageScript {
 public:
  ENGINE_COMPONENT(ScreenEdgePlacer)

  int side = 0;  // 1 left edge, 2 right edge, otherwise nothing
  engine::Ref<engine::Camera> viewCamera;

  void Start() override;
  // Placed once, when the script starts; scenes may call it again by name.
  void Place();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace effects
