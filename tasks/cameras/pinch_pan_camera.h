#pragma once
// PinchPanCamera: drives the orthographic camera on its object from the touches. One finger drags
// the view; two fingers (only the first two count) pan with their centre, pinch to zoom and twist
// to roll the view about its viewing axis, keeping the scene point under their centre in place.
// There is no limit on the orthographic size.
//
// A small state machine over the previous frame's number of fingers, kept in lastTouchPositions:
//   none   both entries empty
//   one    entry 0 only
//   two    both entries
// A change of the number of fingers costs one frame without movement, in which the stored
// positions are renewed. Fingers closer together than kMinimumPinchDistance (two touches at one
// point) have no usable distance or direction: such a frame pans but neither zooms nor rolls,
// and the positions are stored as usual.

#include <array>
#include <optional>

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace tasks {

class PinchPanCamera : public engine::Script {
 public:
  ENGINE_COMPONENT(PinchPanCamera)

  // Pixels below which two fingers count as one point (no real pair of fingertips is closer).
  static constexpr float kMinimumPinchDistance = 1.0f;

  // The first and second touch of the previous frame (screen pixels); entry 1 only after a
  // two-finger frame.
  std::array<std::optional<engine::Vector2>, 2> lastTouchPositions{};
  engine::Vector2 lastPinchVector{};  // first minus second touch, previous two-finger frame
  float lastPinchDistance = 0.0f;     // its length

  void Update() override;

 private:
  void OneFinger(const engine::Vector2& p);
  void TwoFingers(const engine::Vector2& p0, const engine::Vector2& p1);
  // The world offset of a screen offset: (v.x, v.y, 0) turned by the object's rotation.
  [[nodiscard]] engine::Vector3 WorldOffset(const engine::Vector2& v) const;
};

}  // namespace tasks
