#pragma once
// Builders the stock-script demonstration scenes share, on the scene kit (scene_kit.h): static
// boxes, the on-screen touch controls that feed the virtual input hub, the mouse look, and scripts
// that log where an object has got to and what the player would see change.
//
// The touch controls (screen pixels on a 1024 x 768 screen):
//   MoveStick   a drag stick at (150, 150), range 100: drag it to walk (up: forward)
//   JumpButton  a button at (874, 150) pressing the hub's jump button while a finger is on it
//   LookPad     a swipe area at (700, 450): a finger moving on it turns the view that way
//   StrafeLeft, StrafeRight  buttons at (600, 150) and (730, 150) stepping sideways while held
//   PaceBar     a scroll bar at (512, 700), 300 long: its handle sets the forward pace and keeps
//               it (left end: back, middle: stand, right end: forward)

#include <string>

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::stock_demo {

using engine::GameObject;
using engine::Vector3;
using kit::MainCamera;

inline constexpr Vector3 kStickPosition{150.0f, 150.0f, 0.0f};
inline constexpr Vector3 kJumpButtonPosition{874.0f, 150.0f, 0.0f};
inline constexpr Vector3 kLookPadPosition{700.0f, 450.0f, 0.0f};
inline constexpr Vector3 kStrafeLeftPosition{600.0f, 150.0f, 0.0f};
inline constexpr Vector3 kStrafeRightPosition{730.0f, 150.0f, 0.0f};
inline constexpr Vector3 kPaceBarPosition{512.0f, 700.0f, 0.0f};

// Which of the optional controls TouchControls adds.
struct ControlSet {
  bool lookPad = false;
  bool strafeButtons = false;
  bool paceBar = false;
};

// A static box of full edge lengths `size` centred at `center`, turned by `euler` degrees.
GameObject& Box(std::string name, const Vector3& center, const Vector3& size, const Vector3& euler = {});
// Flat ground whose top is at y = 0.
GameObject& Ground();
// The touch controls above, the optional ones as `extras` asks; they make the scene's event system.
GameObject& TouchControls(const ControlSet& extras = {});
// Logs "<object> at (x, y, z) facing Y" (Y: its heading in whole degrees) every `seconds` of game
// time, when that line differs from the last one it logged.
void ReportPosition(GameObject& object, float seconds = 0.5f);

// The position log of ReportPosition.
class PositionReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(PositionReporter)

  float interval = 0.5f;  // seconds
  float elapsed = 0.0f;
  std::string lastLine;

  void Update() override;
};

// Feeds the hub's look axes (MouseXAxisName, MouseYAxisName) from the mouse's motion, the
// engine's own mouse axes, while no finger is on the screen: a finger moves the mouse too, and it
// is on the stick, a button or the look pad, which say what it means.
class MouseLookFeed final : public engine::Script {
 public:
  ENGINE_COMPONENT(MouseLookFeed)

  void Update() override;
};

// Logs "Cursor freed" and "Cursor locked" when the cursor's lock changes.
class CursorReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(CursorReporter)

  bool locked = false;  // as last logged; the cursor starts free

  void Update() override;
};

}  // namespace scenes::stock_demo
