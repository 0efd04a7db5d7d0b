#pragma once
// Lights, headless: their settings, stored only.

#include "platform/math/color.h"
#include "platform/object/component.h"
#include "platform/object/layer_mask.h"

namespace engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

class Light final : public Behaviour {
 public:
  ENGINE_COMPONENT(Light)

  LightType type = LightType::Point;
  Color color = Color::white;
  float intensity = 1.0f;
  float range = 10.0f;      // world units (point and spot lights)
  float spotAngle = 30.0f;  // degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;  // 0..1
  float shadowBias = 0.05f;
  int cullingMask = kAllLayers;
};

}  // namespace engine
