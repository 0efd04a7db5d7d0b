#pragma once
// The event system: turns the frame's touches (or, with no touch reported, the mouse's left
// button) into pointer events for the user-interface elements under them (event_handlers.h).
//
// One is current at a time: the first enabled on an active object. Another one enabled while a
// current exists logs a warning and waits inactive; it becomes current when the current one is
// disabled or destroyed. Without a current event system no pointer events are sent.
//
// Each frame, the ui.events service (InstallUi; after the input snapshot, before Start and
// Update) routes every pointer of the current system, in the order Input reports them:
//   touch Began        pointer down on the topmost element under it (the touch's tap count is
//                      the click count)
//   Moved, Stationary  drag handling (a touch first seen already moving is not a press)
//   Ended              pointer up, then a click (released over the element that took the press,
//                      without a drag) or the end of the drag
//   Canceled           as Ended, but never a click
// A finger that vanishes without an Ended report is released like Canceled. The mouse (pointer
// id -1) is routed the same way from button 0's down, held and up edges, only in frames with no
// touch (on the touch device the mouse only echoes the primary touch).
// A drag begins once the pointer is more than `pixelDragThreshold` pixels from where it went down;
// a drag cancels the click. The StandaloneInputModule component is not needed for routing.

#include <map>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

class EventSystem final : public Behaviour {
 public:
  ENGINE_COMPONENT(EventSystem)

  static constexpr int kDefaultDragThreshold = 10;  // pixels
  // The pointer id of the driver helpers' synthetic pointer.
  static constexpr int kDriverPointerId = -100;

  EventSystem() = default;
  ~EventSystem() override;

  int pixelDragThreshold = kDefaultDragThreshold;

  // The current event system, or none.
  [[nodiscard]] static Ref<EventSystem> current();

  // Every element under eventData.position, topmost first (see ui_raycast.h); clears `results`
  // first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Whether an element is under the mouse (pointer id -1) or under the touch of that finger id.
  [[nodiscard]] bool IsPointerOverGameObject() const;
  [[nodiscard]] bool IsPointerOverGameObject(int pointerId) const;

  // Driver helpers (tests, the program's input script), no event system needed:
  // Click runs the Button of an active object as a click would; it logs a warning and returns
  // false when the object is inactive, has no Button, or its Button does not take input.
  static bool Click(GameObject& object);
  // The same for the first active object of that name; a warning when there is none.
  static bool Click(std::string_view objectName);
  // Presses the Button of an active object as a tap at the centre of its rectangle would (see
  // ui_raycast.h): down, up and click by the bubbling rules. A warning and false when Click would
  // refuse, when a canvas group lets taps pass through the object, and when an element drawn
  // above it covers that point (the warning names it).
  static bool Tap(GameObject& object);
  // A pointer goes down at `from` on the object, moves to `to` in `steps` equal moves (a drag
  // begins with the first move) and goes up: down, begin-drag, drag events, up and end-drag, by
  // the bubbling rules, never a click. A warning and false when the object is inactive or no
  // object from it upward takes drag events.
  static bool Drag(GameObject& object, const Vector2& from, const Vector2& to, int steps = 1);

  // One frame of routing (the ui.events service calls it for the current system).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ProcessTouch(const Touch& touch, float now);
  void ProcessMouse(float now);
  void ReleaseVanishedTouches(const std::vector<Touch>& touches);
  [[nodiscard]] bool Routing() const noexcept;

  std::map<int, PointerEventData> touches_;  // by finger id, while the finger is down
  PointerEventData mouse_;
  bool mouseHeld_ = false;
};

// Kept so scenes can add the module scripts expect beside the event system; routing does not need it.
class StandaloneInputModule final : public Behaviour {
 public:
  ENGINE_COMPONENT(StandaloneInputModule)

  bool forceModuleActive = false;
};

namespace detail {
// One frame of pointer routing by the current event system.
void RoutePointerEvents();
void ResetEventSystemsForTests() noexcept;
}  // namespace detail

}  // namespace engine
