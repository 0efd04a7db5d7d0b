#include "scenes/touch/joystick_demo_scene.h"

#include <fmt/format.h>

#include <string>

#include "input/demos/joystick_settings_panel.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {
namespace {

// Reports where the stick is once it is laid out, then what it does, read every frame: each
// change of its axis at one decimal (so a steady push is one line), and its release.
class StickReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(StickReporter)

  engine::Ref<input::VirtualJoystick> stick;

  void Start() override {
    const engine::Vector2 centre = stick->ScreenCenter();
    engine::Debug::Log(
        fmt::format("stick {}: centre at {:.0f} {:.0f}", stick->gameObject().name, centre.x, centre.y));
  }

  void Update() override {
    const engine::Vector2 axis = stick->stickAxis;
    if (axis == engine::Vector2::zero) {
      if (!shown_.empty()) engine::Debug::Log(fmt::format("stick {}: released", stick->gameObject().name));
      shown_.clear();
      return;
    }
    std::string text = fmt::format("x {:.1f}, y {:.1f}", axis.x, axis.y);
    if (text == shown_) return;
    engine::Debug::Log(fmt::format("stick {}: axis {}", stick->gameObject().name, text));
    shown_ = std::move(text);
  }

 private:
  std::string shown_;
};

// A plain white square to draw the joystick's parts with.
engine::AssetRef<engine::Texture> WhiteTexture(std::string name) {
  constexpr int kSide = 64;
  auto texture = engine::AssetRef<engine::Texture2D>::Make(kSide, kSide);
  texture->name = std::move(name);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) texture->SetPixel(x, y, engine::Color::white);
  texture->Apply();
  return texture;
}

}  // namespace

void BuildJoystickDemoScene() {
  using namespace demo_scene;
  MainCamera({0.0f, 5.0f, -10.0f}).transform().set_eulerAngles(engine::Vector3(25.0f, 0.0f, 0.0f));
  Gestures();
  GameObject& cube = NamedCube("Mover", {0.0f, 0.0f, 0.0f}, 1.0f, engine::Color::cyan);

  // Pushing the stick moves the cube over the ground: x sideways, y forward.
  auto& stick = Node(std::string(input::MoveJoystickName)).AddComponent<input::VirtualJoystick>();
  stick.isActivated = true;
  stick.speed = engine::Vector2(5.0f, 5.0f);
  stick.set_XTarget(engine::Ref<engine::Transform>(&cube.transform()));
  stick.set_XAction(input::AxisAction::TranslateWorld);
  stick.xActionAxis = input::ActionAxis::X;
  stick.set_YTarget(engine::Ref<engine::Transform>(&cube.transform()));
  stick.set_YAction(input::AxisAction::TranslateWorld);
  stick.yActionAxis = input::ActionAxis::Z;
  stick.zoneTexture = WhiteTexture("JoystickZone");
  stick.thumbTexture = WhiteTexture("JoystickThumb");
  stick.deadZoneTexture = WhiteTexture("JoystickDeadZone");
  stick.zoneColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);

  Node("JoystickPanel").AddComponent<input::JoystickSettingsPanel>();
  Node("StickReport").AddComponent<StickReporter>().stick = stick;
}

}  // namespace scenes
