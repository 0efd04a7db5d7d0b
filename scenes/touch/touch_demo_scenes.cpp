#include "scenes/touch/touch_demo_scenes.h"

#include <array>

#include "scenes/touch/button_demo_scene.h"
#include "scenes/touch/joystick_demo_scene.h"
#include "scenes/touch/stroke_gesture_demo_scene.h"
#include "scenes/touch/touch_demo_menu_scene.h"
#include "scenes/touch/touch_layer_demo_scene.h"
#include "scenes/touch/touch_manipulate_demo_scene.h"
#include "scenes/touch/touch_pair_demo_scene.h"
#include "scenes/touch/touch_physics_demo_scene.h"

namespace scenes {
namespace {

constexpr std::string_view kTouch = "the touch-input demonstrations";

constexpr auto kTouchDemoScenes = std::to_array<SceneEntry>({
    {TouchDemoMenuSceneName, BuildTouchDemoMenuScene, kTouch},
    {TouchPhysicsDemoSceneName, BuildTouchPhysicsDemoScene, kTouch},
    {TouchManipulateDemoSceneName, BuildTouchManipulateDemoScene, kTouch},
    {TouchPairDemoSceneName, BuildTouchPairDemoScene, kTouch},
    {TouchLayerDemoSceneName, BuildTouchLayerDemoScene, kTouch},
    {StrokeGestureDemoSceneName, BuildStrokeGestureDemoScene, kTouch},
    {JoystickDemoSceneName, BuildJoystickDemoScene, kTouch},
    {ButtonDemoSceneName, BuildButtonDemoScene, kTouch},
});

}  // namespace

std::span<const SceneEntry> TouchDemoSceneTable() { return kTouchDemoScenes; }

}  // namespace scenes
