#pragma once
// ViewportScaler: stretches its object, once at start, to fill the main camera's view at a
// distance. The stored distance first moves forward by half the depth (10 becomes 8 with the
// defaults); the scale is then (lower x - upper x, lower y - upper y, depth) from the world
// points of the viewport's corners (0, 0) and (1, 1) at that distance. For a camera looking along
// +z both first components are negative: the object is mirrored on x and y, which for a box is
// half a turn about z.

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace tasks {

class ViewportScaler : public engine::Script {
 public:
  ENGINE_COMPONENT(ViewportScaler)

  float distance = 10.0f;  // world units in front of the camera
  float depth = 4.0f;      // the object's z scale
  engine::Vector3 viewportPoint{};
  engine::Vector3 lowerCorner{};  // world points
  engine::Vector3 upperCorner{};

  // Each call moves the distance forward by half the depth again. Needs a main camera.
  void FitToView();

  void Start() override { FitToView(); }
};

}  // namespace tasks
