#pragma once
// FocusRetargeter (a plain object): aims one transform at the point a ray from another hits. Probe
// casts from the source's position plus `offset` along the source's forward axis (100 units,
// default layers) and keeps the hit point (a miss keeps the last one, marked as no hit); Aim
// turns the pivot to look at it while there is a hit.

#include <utility>

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace stock {

class FocusRetargeter {
 public:
  static constexpr float kProbeLength = 100.0f;

  FocusRetargeter(engine::Ref<engine::Component> pivotPoint, engine::Ref<engine::Component> sourcePoint,
                  const engine::Vector3& focusOffset)
      : pivot(std::move(pivotPoint)), source(std::move(sourcePoint)), offset(focusOffset) {}

  engine::Ref<engine::Component> pivot;
  engine::Vector3 hitPoint;
  engine::Ref<engine::Component> source;
  engine::Vector3 offset;
  bool hasHit = false;

  void Probe();
  void Aim();
};

}  // namespace stock
