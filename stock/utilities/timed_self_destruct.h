#pragma once
// TimedSelfDestruct: destroys its object `lifetime` seconds (scaled) after it wakes, by a timed
// call of DestroyNowMethodName; with detachChildren its children are let go first and stay in the
// scene where they are.

#include "platform/object/component.h"

namespace stock {

class TimedSelfDestruct final : public engine::Script {
 public:
  ENGINE_COMPONENT(TimedSelfDestruct)

  float lifetime = 1.0f;  // seconds
  bool detachChildren = false;

  void Awake() override;
  void DestroyNow();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace stock
