#include "scenes/touch/joystick_demo_scene.h"

#include <string>

#include "input/demos/joystick_settings_panel.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/joystick_events_template.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/touch/control_reporters.h"

namespace scenes {

void BuildJoystickDemoScene() {
  using namespace demo_scene;
  constexpr int kSide = 64;  // pixels of the textures the stick is drawn with
  MainCamera({0.0f, 5.0f, -10.0f}).transform().set_eulerAngles(engine::Vector3(25.0f, 0.0f, 0.0f));
  Gestures();
  GameObject& cube = NamedCube("Mover", {0.0f, 0.0f, 0.0f}, 1.0f, engine::Color::cyan);

  // Pushing the stick moves the cube over the ground: x sideways, y forward.
  auto& stick = Node(std::string(input::MoveJoystickName)).AddComponent<input::VirtualJoystick>();
  SteerOverTheGround(stick, cube.transform(), kSide);

  Node("JoystickPanel").AddComponent<input::JoystickSettingsPanel>();
  Node("StickListener").AddComponent<input::JoystickEventsTemplate>();
  Node("StickReport").AddComponent<StickReporter>().stick = stick;
}

}  // namespace scenes
