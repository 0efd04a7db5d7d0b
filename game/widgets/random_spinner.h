#pragma once
// RandomSpinner: spins about its own z axis at a speed drawn at Start, from -60 to 60 degrees per
// second (both ends included).

#include "platform/object/component.h"

namespace game {

class RandomSpinner : public engine::Script {
 public:
  ENGINE_COMPONENT(RandomSpinner)

  static constexpr float kMaxSpinSpeed = 60.0f;  // degrees per second, either way

  float spinSpeed = 0.0f;  // degrees per second

  void Start() override;
  void Update() override;
};

}  // namespace game
