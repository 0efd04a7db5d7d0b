#include "scenes/touch/touch_manipulate_demo_scene.h"

#include <fmt/format.h>

#include <string>

#include "input/demos/gesture_settings_panel.h"
#include "input/demos/two_finger_manipulate_demo.h"
#include "input/gestures/gesture_events_template.h"
#include "platform/runtime/log.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {
namespace {

// The screen reports where the card is, not its size or turn: this logs those whenever a pinch
// or a twist changes them, `Card: scale 2.03, turned -21.8 degrees` (the x scale, which a pinch
// changes with the y scale; the turn about the card's own z axis, counter-clockwise positive).
class CardShapeReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(CardShapeReporter)

  void Start() override { shown_ = Shape(); }

  void LateUpdate() override {
    std::string shape = Shape();
    if (shape == shown_) return;
    engine::Debug::Log(fmt::format("{}: {}", gameObject().name, shape));
    shown_ = std::move(shape);
  }

 private:
  [[nodiscard]] std::string Shape() const {
    float turn = transform().eulerAngles().z;
    if (turn > 180.0f) turn -= 360.0f;
    return fmt::format("scale {:.2f}, turned {:.1f} degrees", transform().localScale().x, turn);
  }

  std::string shown_;
};

}  // namespace

void BuildTouchManipulateDemoScene() {
  using namespace demo_scene;
  // Orthographic, so that the card follows the fingers one to one whatever their grab depth.
  engine::Camera& camera = MainCamera();
  camera.orthographic = true;
  Gestures();
  GameObject& card = NamedCube("Card", {0.0f, 0.0f, 0.0f}, 2.0f, engine::Color::cyan);
  card.AddComponent<input::TwoFingerManipulateDemo>();
  card.AddComponent<input::GestureEventsTemplate>();
  card.AddComponent<CardShapeReporter>();
  Node("SettingsPanel").AddComponent<input::GestureSettingsPanel>();
}

}  // namespace scenes
