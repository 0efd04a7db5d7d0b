#pragma once
// The device state scripts read: touches, mouse, keys, named axes and buttons, acceleration.
// Everything reads one snapshot taken at the start of the frame (InputFeed::BeginFrame), so all
// scripts of a frame see the same state. Positions are screen pixels, origin bottom-left, y up.
//
// Edges: `...Down` / `...Up` are true only in the frame of the change. A press and a release fed
// between the same two frames are never merged: the press shows in one frame, the release in the
// next.
//
// On the touch device the mouse follows the primary touch (while `simulateMouseWithTouches`):
// the primary touch is the first touch to appear while no primary touch is down. While it lasts,
// `mousePosition()` is its position and mouse button 0 is held, going down in the frame of its
// first report (Began) and up in the frame of its Ended or Canceled report. The mouse stays at the
// last touch position afterwards, until the mouse itself is placed again.
//
// Default axes and buttons (an unknown name logs one warning line per name and reads 0 / false):
//   "Horizontal"  right arrow or d: +1, left arrow or a: -1
//   "Vertical"    up arrow or w: +1, down arrow or s: -1
//                 GetAxis moves toward the raw value at 3 units per second (toward 0 at 3 units
//                 per second when no key is held) and snaps to 0 first when the direction flips.
//   "Mouse X", "Mouse Y"  mouse movement since the last frame in pixels x 0.1; the first
//                         placement of the mouse, its jump to a new primary touch and its first
//                         placement after a touch moved it read 0 (a touch is not the mouse's
//                         own movement)
//   "Mouse ScrollWheel"   vertical scroll of the frame x 0.1
//   "Fire1"       left ctrl or mouse button 0      "Jump"  space
// Buttons read 0 or 1 as axes; axes built from keys also answer GetButton (any of their keys
// held). The mouse axes are never "held" as buttons.

#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector.h"

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;         // stable while the finger is down
  Vector2 position{};       // pixels, origin bottom-left
  Vector2 deltaPosition{};  // pixels moved since the touch's previous report (0 when it began)
  float deltaTime = 0.0f;   // unscaled seconds since the touch's previous report (0 when it began)
  int tapCount = 0;         // 1, 2, 3... for quick taps at one place; set when the touch begins
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  Input() = delete;

  // Touches of this frame, in the order they first appeared. An Ended or Canceled touch is
  // reported for exactly one frame.
  [[nodiscard]] static int touchCount();
  // Throws IndexOutOfRangeError outside 0 .. touchCount() - 1.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static std::vector<Touch> touches();

  // Pixels, z 0.
  [[nodiscard]] static Vector3 mousePosition();
  // Buttons 0 (left) .. 6; another index throws ArgumentError.
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  // Scroll of this frame (y: wheel notches, positive away from the user).
  [[nodiscard]] static Vector2 mouseScrollDelta();

  // A key code outside the table throws ArgumentError.
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  // By key name (see KeyCodeFromName); an unknown name logs one warning line per name, reads false.
  [[nodiscard]] static bool GetKey(std::string_view keyName);
  [[nodiscard]] static bool GetKeyDown(std::string_view keyName);
  [[nodiscard]] static bool GetKeyUp(std::string_view keyName);
  // True while any key or mouse button is held.
  [[nodiscard]] static bool anyKey();

  // Named axes and buttons of the default table above.
  [[nodiscard]] static float GetAxis(std::string_view axisName);
  [[nodiscard]] static float GetAxisRaw(std::string_view axisName);
  [[nodiscard]] static bool GetButton(std::string_view buttonName);
  [[nodiscard]] static bool GetButtonDown(std::string_view buttonName);
  [[nodiscard]] static bool GetButtonUp(std::string_view buttonName);

  // Device acceleration in g; zero on the headless device unless fed.
  [[nodiscard]] static Vector3 acceleration();

  // When false only the first touch is reported.
  static inline bool multiTouchEnabled = true;
  // When true the mouse follows the primary touch (see above); read at the start of each frame.
  static inline bool simulateMouseWithTouches = true;
};

}  // namespace engine
