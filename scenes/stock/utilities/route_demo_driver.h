#pragma once
// RouteDemoDriver: the demonstration's steering for a car with a RouteProgressTracker. It turns
// the car toward the tracker's target (at most turnRate degrees a second) and drives it forward
// at `speed`, and logs each lap the tracker completes, as "<car> lap <n>".

#include "platform/object/component.h"
#include "stock/route/route_progress_tracker.h"

namespace scenes {

class RouteDemoDriver final : public engine::Script {
 public:
  ENGINE_COMPONENT(RouteDemoDriver)

  engine::Ref<stock::RouteProgressTracker> tracker;
  float speed = 6.0f;       // units per second
  float turnRate = 180.0f;  // degrees per second
  int laps = 0;

  void Update() override;
};

}  // namespace scenes
