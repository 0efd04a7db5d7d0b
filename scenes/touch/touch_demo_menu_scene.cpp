/*
 * Builds the menu scene: an orbiting camera at the origin, gesture input, eight cubes around the
 * camera and the panel of text.
 */
#include "scenes/touch/touch_demo_menu_scene.h"

#include <cmath>
#include <string>

#include "input/demos/demo_text_panels.h"
#include "input/demos/gesture_camera_orbit.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {

void BuildTouchDemoMenuScene() {
  using namespace demo_scene;
  constexpr int kCubes = 8;
  constexpr float kRingRadius = 8.0f;
  constexpr float kDegreesToRadians = 0.017453292f;

  engine::Camera& camera = MainCamera({0.0f, 0.0f, 0.0f});
  camera.gameObject().AddComponent<input::GestureCameraOrbit>();
  Gestures();
  for (int i = 0; i < kCubes; ++i) {
    // Cube 2 gets 2 * 360 / 8 = 90 degrees, so it stands at x 8, z 0 with colour (0.5, 1.0, 0.8);
    // halving and shifting keeps red and green within 0 to 1.
    const float angle = static_cast<float>(i) * 360.0f / kCubes * kDegreesToRadians;
    const engine::Color color(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle), 0.8f, 1.0f);
    NamedCube("Cube" + std::to_string(i),
              {kRingRadius * std::sin(angle), 0.0f, kRingRadius * std::cos(angle)}, 1.5f, color);
  }
  Node("MenuPanel").AddComponent<input::TouchDemoMenuPanel>();
}

}  // namespace scenes
