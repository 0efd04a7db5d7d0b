#pragma once
// What the event system tells a handler about one pointer (a finger, or the mouse's left button),
// and one hit of a user-interface raycast. Positions are screen pixels, origin bottom-left.

#include "platform/math/vector.h"
#include "platform/object/game_object.h"

namespace engine {

class EventSystem;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One element under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Vector2 screenPosition{};
  int sortingOrder = 0;  // of the nearest enclosing Canvas (0 without one)
  int index = 0;         // place in hierarchy order (later is drawn on top)

  [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  // The mouse pointer; a touch uses its finger id.
  static constexpr int kMousePointerId = -1;

  PointerEventData() = default;
  // As scripts build one to raycast with; the event system is not needed to do so.
  explicit PointerEventData(const Ref<EventSystem>& eventSystem);

  int pointerId = kMousePointerId;
  Vector2 position{};
  Vector2 delta{};          // pixels moved since the previous event of this pointer
  Vector2 pressPosition{};  // where the pointer went down
  PointerButton button = PointerButton::Left;

  Ref<GameObject> pointerPress;     // the object that took the pointer-down (or would take the click)
  Ref<GameObject> rawPointerPress;  // the topmost object hit at the press
  Ref<GameObject> lastPress;        // the previous press target of this pointer
  Ref<GameObject> pointerDrag;      // the object that takes the drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  int clickCount = 0;      // 1, 2, ... for quick repeated presses (a touch's tap count)
  float clickTime = 0.0f;  // unscaled seconds of the last press
  bool dragging = false;
  bool eligibleForClick = false;  // a release on the press target clicks; cleared when a drag begins

  [[nodiscard]] bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
