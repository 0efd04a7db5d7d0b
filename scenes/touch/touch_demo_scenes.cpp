/*
 * Gathers the touch demonstrations into one constant table that pairs scene names with their build
 * functions. The group is formed from the lines at compile time, and callers get a view of it.
 */
#include "scenes/touch/touch_demo_scenes.h"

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

// The order here is the order in which the scenes are listed. A new scene needs its name, its
// build function's header and a line here.
constexpr SceneLine kTouchDemoLines[] = {
    {TouchDemoMenuSceneName, BuildTouchDemoMenuScene},
    {TouchPhysicsDemoSceneName, BuildTouchPhysicsDemoScene},
    {TouchManipulateDemoSceneName, BuildTouchManipulateDemoScene},
    {TouchPairDemoSceneName, BuildTouchPairDemoScene},
    {TouchLayerDemoSceneName, BuildTouchLayerDemoScene},
    {StrokeGestureDemoSceneName, BuildStrokeGestureDemoScene},
    {JoystickDemoSceneName, BuildJoystickDemoScene},
    {ButtonDemoSceneName, BuildButtonDemoScene},
};

constexpr auto kTouchDemoScenes = SceneGroup(kTouch, kTouchDemoLines);

}  // namespace

// The span owns nothing; it stays valid because the table has static storage.
std::span<const SceneEntry> TouchDemoSceneTable() { return kTouchDemoScenes; }

}  // namespace scenes
