/*
 * Builds a floor, three balls with rigid bodies, a spawner and an info panel. The balls fall under
 * physics and answer gestures through their own script, while the spawner sits on a separate node.
 */
#include "scenes/touch/touch_physics_demo_scene.h"

#include <string>

#include "input/demos/demo_text_panels.h"
#include "input/demos/physics_gesture_demo.h"
#include "input/demos/touch_spawn_demo.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {

void BuildTouchPhysicsDemoScene() {
  using namespace demo_scene;
  RegisterDemoPrefabs();
  MainCamera();
  Gestures();

  // The floor the balls rest on: not pickable, so a touch on it spawns a ball.
  GameObject& floor = Node("Floor", nullptr, {0.0f, -4.5f, 0.0f});
  // A box 1 unit high centred at y = -4.5 puts the floor's top at y = -4.
  floor.AddComponent<engine::BoxCollider>().size = engine::Vector3(20.0f, 1.0f, 6.0f);

  const engine::Color colors[] = {engine::Color::red, engine::Color::green, engine::Color::blue};
  for (int i = 0; i < 3; ++i) {
    // The x positions come out as -3, 0 and 3; the colour array needs an entry for each pass.
    GameObject& ball = NamedBall("Ball" + std::to_string(i),
                                 {-3.0f + 3.0f * static_cast<float>(i), -2.0f, 0.0f}, 1.5f, colors[i]);
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<input::PhysicsGestureDemo>();
  }
  Node("Spawner").AddComponent<input::TouchSpawnDemo>();
  Node("InfoPanel").AddComponent<input::TouchDemoInfoPanelA>();
}

}  // namespace scenes
