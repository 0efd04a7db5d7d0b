#pragma once
// SplashLoader: the loading screen, on the program's start scene. Start prepares the run (normal
// time, a screen that never sleeps) and asks the advertisement manager for the first interstitial
// (whether or not advertisements have been removed: every show point tests that itself). Update
// then advances the progress by `speed` units per second of scaled time, setting the loading
// animation's PlayTransitionTrigger every frame; once the progress is 100 or more it asks for the
// menu scene every frame until the scene is replaced. The progress is not clamped.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

namespace game {

class SplashLoader : public engine::Script {
 public:
  ENGINE_COMPONENT(SplashLoader)

  static constexpr float kDoneProgress = 100.0f;
  static constexpr float kSpeed = 15.0f;  // progress units per second

  // --- fields (Start gives the numbers their values)
  float progress = 0.0f;  // from 0 toward kDoneProgress
  float speed = 0.0f;     // progress units per second
  // Carries the Animator of the loading animation (scene reference).
  engine::Ref<engine::GameObject> animatedObject;

  // --- engine messages
  void Start() override;
  void Update() override;
};

}  // namespace game
