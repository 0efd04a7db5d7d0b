#include "scenes/demo_scenes.h"

#include <string>

#include "platform/scene/scene_manager.h"
#include "scenes/joystick_demo_scene.h"
#include "scenes/particle_fountain_scene.h"
#include "scenes/stroke_gesture_demo_scene.h"
#include "scenes/touch_demo_menu_scene.h"
#include "scenes/touch_layer_demo_scene.h"
#include "scenes/touch_manipulate_demo_scene.h"
#include "scenes/touch_pair_demo_scene.h"
#include "scenes/touch_physics_demo_scene.h"

namespace scenes {

void RegisterDemoScenes() {
  using engine::SceneRegistry;
  SceneRegistry::Register(std::string(TouchDemoMenuSceneName), BuildTouchDemoMenuScene);
  SceneRegistry::Register(std::string(TouchPhysicsDemoSceneName), BuildTouchPhysicsDemoScene);
  SceneRegistry::Register(std::string(TouchManipulateDemoSceneName), BuildTouchManipulateDemoScene);
  SceneRegistry::Register(std::string(TouchPairDemoSceneName), BuildTouchPairDemoScene);
  SceneRegistry::Register(std::string(TouchLayerDemoSceneName), BuildTouchLayerDemoScene);
  SceneRegistry::Register(std::string(StrokeGestureDemoSceneName), BuildStrokeGestureDemoScene);
  SceneRegistry::Register(std::string(JoystickDemoSceneName), BuildJoystickDemoScene);
  SceneRegistry::Register(std::string(ParticleFountainSceneName), BuildParticleFountainScene);
}

}  // namespace scenes
