#pragma once
// TouchSpawnDemo: a touch that begins on empty space (FingerBegan with nothing picked) spawns a
// ball 8 units in front of the picking camera under the finger:
//   1. SpawnBallResource at that point, scaled by a random size from 0.5 to 0.8 on every axis;
//   2. SpawnChildResource at the same point, scaled half the ball, made the ball's child;
//   3. one random colour (kind t from 1 to 6, channels r from 0 to 0.8, alpha from 0.3 to 0.9,
//      drawn in the order of the colour's channels) on both objects' ColorPropertyName;
//   4. the ball goes on layer 8, gets a DemoLifetime, and its rigid body's mass = size.

#include "input/demos/demo_support.h"
#include "platform/math/color.h"

namespace input {

class TouchSpawnDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(TouchSpawnDemo)

  static constexpr float kSpawnDepth = 8.0f;  // world units in front of the camera
  static constexpr float kSmallestSize = 0.5f;
  static constexpr float kLargestSize = 0.8f;
  static constexpr int kBallLayer = 8;

  // The colour of kind t (1..6), drawing its random channels in order.
  [[nodiscard]] static engine::Color RandomBallColor();

 protected:
  void Subscribe(bool add) override;

 private:
  void OnFingerBegan(const GestureInfoPtr& info);
};

}  // namespace input
