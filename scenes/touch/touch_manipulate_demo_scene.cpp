#include "scenes/touch/touch_manipulate_demo_scene.h"

#include "input/demos/gesture_settings_panel.h"
#include "input/demos/two_finger_manipulate_demo.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {

void BuildTouchManipulateDemoScene() {
  using namespace demo_scene;
  // Orthographic, so that the card follows the fingers one to one whatever their grab depth.
  engine::Camera& camera = MainCamera();
  camera.orthographic = true;
  Gestures();
  NamedCube("Card", {0.0f, 0.0f, 0.0f}, 2.0f, engine::Color::cyan)
      .AddComponent<input::TwoFingerManipulateDemo>();
  Node("SettingsPanel").AddComponent<input::GestureSettingsPanel>();
}

}  // namespace scenes
