#include "scenes/touch/button_demo_scene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "input/virtual_controls/button_events_template.h"
#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/touch/control_reporters.h"

namespace scenes {
namespace {

constexpr int kButtonSide = 64;  // pixels of the buttons' textures: 64 virtual units at scale 1

constexpr std::array<std::pair<input::ButtonAnchor, std::string_view>, 9> kAnchors{{
    {input::ButtonAnchor::TopLeft, "TopLeftButton"},
    {input::ButtonAnchor::TopCenter, "TopCenterButton"},
    {input::ButtonAnchor::TopRight, "TopRightButton"},
    {input::ButtonAnchor::MiddleLeft, "MiddleLeftButton"},
    {input::ButtonAnchor::MiddleCenter, "MiddleCenterButton"},
    {input::ButtonAnchor::MiddleRight, "MiddleRightButton"},
    {input::ButtonAnchor::BottomLeft, "BottomLeftButton"},
    {input::ButtonAnchor::BottomCenter, "BottomCenterButton"},
    {input::ButtonAnchor::BottomRight, "BottomRightButton"},
}};

}  // namespace

void BuildButtonDemoScene() {
  using namespace demo_scene;
  MainCamera({0.0f, 5.0f, -10.0f}).transform().set_eulerAngles(engine::Vector3(25.0f, 0.0f, 0.0f));
  Gestures();
  // Off the middle button, so that it shows beside it.
  GameObject& cube = NamedCube("Mover", {-3.0f, 0.0f, 0.0f}, 1.0f, engine::Color::cyan);

  // The scene behind the buttons: a touch on free screen shows the stick under it, which moves
  // the cube over the ground (x sideways, y forward); a touch on a button's reserved area does not.
  auto& stick = Node("DynamicJoystick").AddComponent<input::VirtualJoystick>();
  stick.isDynamic = true;
  SteerOverTheGround(stick, cube.transform(), kButtonSide);

  // Grey while up, yellow while pressed or held.
  const engine::AssetRef<engine::Texture> normal = PlainTexture("ButtonNormal", kButtonSide);
  const engine::AssetRef<engine::Texture> active = PlainTexture("ButtonActive", kButtonSide);
  std::vector<engine::Ref<input::VirtualButton>> buttons;
  for (const auto& [anchor, name] : kAnchors) {
    auto& button = Node(std::string(name)).AddComponent<input::VirtualButton>();
    button.normalColor = engine::Color::grey;
    button.activeTexture = active;
    button.activeColor = engine::Color::yellow;
    button.set_Anchor(anchor);
    button.set_NormalTexture(normal);
    buttons.emplace_back(&button);
  }
  Node("ButtonReport").AddComponent<ButtonReporter>().buttons = std::move(buttons);
  Node("ButtonListener").AddComponent<input::ButtonEventsTemplate>();
  Node("StickReport").AddComponent<StickReporter>().stick = stick;
}

}  // namespace scenes
