#pragma once
// AdaptiveShadowDistance: draws shadows farther, with less bias and fainter, the higher the main
// camera is above the ground below it (the first collider straight down; this object's height
// when there is none). The height is smoothed over adaptTime and only followed once it is more
// than 1 unit off; between minHeight and maxHeight the quality settings' shadow distance and the
// sun's bias and strength move from their min values (and the sun's own strength) to their max
// values (and no shadow). The quality setting stays changed after the component is gone.

#include "platform/object/component.h"
#include "platform/render/light.h"

namespace stock {

class AdaptiveShadowDistance final : public engine::Script {
 public:
  ENGINE_COMPONENT(AdaptiveShadowDistance)

  static constexpr float kFollowGap = 1.0f;  // world units

  engine::Ref<engine::Light> sunLight;
  float minHeight = 10.0f;
  float minShadowDistance = 80.0f;
  float minShadowBias = 1.0f;
  float maxHeight = 1000.0f;
  float maxShadowDistance = 10000.0f;
  float maxShadowBias = 0.1f;
  float adaptTime = 1.0f;  // seconds
  float smoothHeight = 0.0f;
  float changeSpeed = 0.0f;  // units per second, of the smoothing
  float originalStrength = 1.0f;

  void Start() override;
  void Update() override;
};

}  // namespace stock
