/*
 * Lays out one object for each two-finger gesture and gives each its own demo script. The camera
 * and gestures come first, then the objects in rows, and last the swipe label, the swipe script
 * and the info panel. Most objects follow one pattern: make the cube, hang a label on it, then add
 * the script.
 */
#include "scenes/touch/touch_pair_demo_scene.h"

#include <string>

#include "input/demos/demo_names.h"
#include "input/demos/demo_text_panels.h"
#include "input/demos/pair_dragged_demo.h"
#include "input/demos/pair_long_pressed_demo.h"
#include "input/demos/pair_swiped_demo.h"
#include "input/demos/pair_tap_demos.h"
#include "input/demos/pair_touch_demo.h"
#include "input/demos/pair_twisted_demo.h"
#include "input/demos/pinch_demo.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {

// The objects stand 5 units in front of the camera, where one unit is about 133 pixels: large
// enough for both fingers of a pair to rest on one. The dragged object's place is the one its
// script returns it to.
void BuildTouchPairDemoScene() {
  using namespace demo_scene;
  using engine::Color;
  constexpr float kDepth = -5.0f;
  // Shared by the five labels that have a cube as parent, so it is relative to that cube; the
  // swipe label has no parent and gives a full position instead.
  constexpr engine::Vector3 kLabelOffset{0.0f, 0.8f, 0.0f};
  RegisterDemoPrefabs();
  MainCamera();
  Gestures();

  // The size comes from the script's own rest scale, so cube and script agree on the starting
  // size.
  GameObject& pinch = NamedCube("Pinch", {-2.5f, 1.5f, kDepth}, input::PinchDemo::kRestScale, Color::red);
  Label(std::string(input::PinchLabelChildName), &pinch, kLabelOffset, input::PinchResetText);
  pinch.AddComponent<input::PinchDemo>();

  GameObject& twist = NamedCube("Twist", {0.0f, 1.5f, kDepth}, 1.2f, Color::green);
  Label(std::string(input::TwistLabelChildName), &twist, kLabelOffset, input::TwistResetText);
  twist.AddComponent<input::PairTwistedDemo>();

  GameObject& touch = NamedCube("Touch", {2.5f, 1.5f, kDepth}, 1.2f);
  Label(std::string(input::TouchLabelChildName), &touch, kLabelOffset, input::TouchResetText);
  touch.AddComponent<input::PairTouchDemo>();

  GameObject& press = NamedCube("LongPress", {-2.5f, -0.5f, kDepth}, 1.2f);
  Label(std::string(input::LongPressLabelChildName), &press, kLabelOffset, input::LongPressResetText);
  press.AddComponent<input::PairLongPressedDemo>();

  NamedCube("Tap", {0.0f, -0.5f, kDepth}, 1.2f, Color::blue).AddComponent<input::PairTappedDemo>();

  // The whole position comes from the script's constant, so a change to kDepth does not move this
  // cube or its label with the others.
  GameObject& drag = NamedCube("Drag", input::PairDraggedDemo::kHomePosition, 1.2f);
  Label(std::string(input::DragLabelChildName), &drag, kLabelOffset, input::DragResetText);
  drag.AddComponent<input::PairDraggedDemo>();

  NamedCube("DoubleTap", {-2.5f, -2.3f, kDepth}, 1.0f, Color::magenta)
      .AddComponent<input::PairDoubleTappedDemo>();

  Label(std::string(input::SwipeLabelObjectName), nullptr, {1.5f, -2.5f, kDepth}, input::SwipeTextPrefix);
  Node("Swiper").AddComponent<input::PairSwipedDemo>();
  Node("InfoPanel").AddComponent<input::TouchDemoInfoPanelB>();
}

}  // namespace scenes
