#pragma once
// Builders the stock-script demonstration scenes share: static boxes, the on-screen touch
// controls that feed the virtual input hub, a main camera, and a script that logs where an object
// has got to.
//
// The touch controls (screen pixels on a 1024 x 768 screen):
//   MoveStick   a drag stick at (150, 150), range 100: drag it to walk (up: forward)
//   JumpButton  a button at (874, 150) pressing the hub's jump button while a finger is on it

#include <string>

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"

namespace scenes::stock_demo {

using engine::GameObject;
using engine::Vector3;

inline constexpr Vector3 kStickPosition{150.0f, 150.0f, 0.0f};
inline constexpr Vector3 kJumpButtonPosition{874.0f, 150.0f, 0.0f};

// A static box of full edge lengths `size` centred at `center`, turned by `euler` degrees.
GameObject& Box(std::string name, const Vector3& center, const Vector3& size, const Vector3& euler = {});
// Flat ground whose top is at y = 0.
GameObject& Ground();
// A camera tagged as the main camera, under `parent` (a root object when none).
engine::Camera& MainCamera(const Vector3& localPosition, GameObject* parent = nullptr);
// The touch controls above; they make the scene's event system.
GameObject& TouchControls();
// Logs "<object> at (x, y, z)" every `seconds` of game time.
void ReportPosition(GameObject& object, float seconds = 0.5f);

// The position log of ReportPosition.
class PositionReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(PositionReporter)

  float interval = 0.5f;  // seconds
  float elapsed = 0.0f;

  void Update() override;
};

}  // namespace scenes::stock_demo
