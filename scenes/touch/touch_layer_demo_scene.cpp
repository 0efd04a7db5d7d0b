/*
 * Sets up the camera and gestures, then four cubes, two on each of two layers, then a label and
 * the two scripts that make up the demo.
 */
#include "scenes/touch/touch_layer_demo_scene.h"

#include <string>

#include "input/demos/demo_names.h"
#include "input/demos/demo_text_panels.h"
#include "input/demos/layer_pick_demo.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {

void BuildTouchLayerDemoScene() {
  using namespace demo_scene;
  MainCamera();
  Gestures();
  // Cubes 2 units wide at x = -3, 0 and 3 leave a gap of 1 unit between neighbours.
  NamedCube("TouchableA", {-3.0f, -1.0f, 0.0f}, 2.0f, engine::Color::green, kTouchableLayer);
  NamedCube("SpecialA", {0.0f, -1.0f, 0.0f}, 2.0f, engine::Color::red, kSpecialLayer);
  NamedCube("TouchableB", {3.0f, -1.0f, 0.0f}, 2.0f, engine::Color::green, kTouchableLayer);
  // Under the first reserved area: a touch there reports the area, not the cube.
  NamedCube("Covered", {-6.0f, 3.0f, 0.0f}, 2.0f, engine::Color::gray, kSpecialLayer);
  Label(std::string(input::LayerLabelObjectName), nullptr, {0.0f, -4.0f, 0.0f}, input::NothingPickedText);
  Node("LayerDemo").AddComponent<input::LayerPickDemo>();
  Node("InfoPanel").AddComponent<input::TouchDemoInfoPanelC>();
}

}  // namespace scenes
