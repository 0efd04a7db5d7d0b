#pragma once
// AutoMover: translates and turns its object at constant rates, each in its own space (the
// object's own axes or the world's), on scaled time or, with ignoreTimescale, on real time (so
// it keeps moving while the game is paused).

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"

namespace stock {

struct MotionVector {
  engine::Vector3 value;  // per second
  engine::Space space = engine::Space::Self;
};

class AutoMover final : public engine::Script {
 public:
  ENGINE_COMPONENT(AutoMover)

  MotionVector moveUnitsPerSecond;
  MotionVector rotateDegreesPerSecond;
  bool ignoreTimescale = false;
  float lastRealTime = 0.0f;  // seconds since start-up at the previous frame

  void Start() override;
  void Update() override;
};

// OffsetFollower: keeps its object at a target's position plus a fixed world offset, after every
// Update of the frame (so it does not lag a target moved in its own Update); the rotation is its own.
class OffsetFollower final : public engine::Script {
 public:
  ENGINE_COMPONENT(OffsetFollower)

  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0.0f, 7.5f, 0.0f};

  void LateUpdate() override;
};

}  // namespace stock
