#pragma once
// MenuMapScroller: drags the menu backdrop's camera rig (this object; child 0 carries the
// orthographic camera) with one finger, each frame while no area is focused (GameFlags::busy
// clear) and the tutorial has begun (TutorialStepKey not 0).
//
// Frame by frame (p: the pointer of the frame):
//   no touch          both drag points cleared
//   one touch         p = the touch; the first frame only records p, later frames drag
//   two or more       the same with p = the mouse, while its primary button is held
//   drag              the rig moves by (previous p - p) * orthographic size * 6 / camera pixel
//                     height along its own x and y axes; then x is clamped to [kMinX, kMaxX] and
//                     z to [kMinZ, kMaxZ]
// So with no touch a held mouse only records its point (the points were just cleared).

#include <array>
#include <optional>

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace game {

class MenuMapScroller : public engine::Script {
 public:
  ENGINE_COMPONENT(MenuMapScroller)

  static constexpr float kMinX = 177.0f;
  static constexpr float kMaxX = 350.0f;
  static constexpr float kMinZ = 105.0f;
  static constexpr float kMaxZ = 238.5f;
  // Screen pixels to world units: orthographic size * kDragScale / pixel height.
  static constexpr float kDragScale = 3.0f * 2.0f;

  // Entry 0: the pointer of the previous frame while a drag is under way; entry 1 is only ever
  // cleared (a value there restarts the drag).
  std::array<std::optional<engine::Vector2>, 2> dragPoints{};

  void Update() override;

 private:
  void Follow(const engine::Vector2& pointer);
};

}  // namespace game
