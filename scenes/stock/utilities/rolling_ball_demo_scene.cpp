// A ball on a course of ramps and blocks, rolled by on-screen buttons that feed the virtual input
// hub: Left, Right, Forward and Back set the movement axes while touched, Jump is held to hop and
// Reset reloads the course. Tilting the device sideways steers instead of Left and Right while
// it reports an acceleration. The camera keeps above and behind the ball; the ball's position is
// logged every second.
#include <string>

#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/stock/utilities/ball_demo_reporter.h"
#include "scenes/stock/utilities/demo_kit.h"
#include "scenes/stock/utilities/stock_utility_scenes.h"
#include "scenes/stock/utilities/tilt_steering_switch.h"
#include "stock/ball/ball_names.h"
#include "stock/ball/rolling_ball.h"
#include "stock/ball/scene_reset_on_button.h"
#include "stock/utilities/auto_mover.h"
#include "stock/virtual_input/input_names.h"
#include "stock/widgets/device_tilt_axis.h"
#include "stock/widgets/input_button_events.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace utility_demo;

// A touch button at `centre` (pixels) whose pointer-down and pointer-up call two of the hub
// handlers for `input`.
void HubButton(GameObject& canvas, std::string name, const Vector2& centre, std::string_view input,
               std::string_view onDown, std::string_view onUp) {
  GameObject& object = Node(std::move(name), &canvas);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = Vector2(90, 70);
  rect.set_anchoredPosition(centre);
  object.AddComponent<engine::Image>();
  auto& events = object.AddComponent<stock::InputButtonEvents>();
  events.inputName = std::string(input);
  auto& trigger = object.AddComponent<engine::EventTrigger>();
  trigger.Get(engine::EventTriggerType::PointerDown).AddPersistentCall(events, std::string(onDown));
  trigger.Get(engine::EventTriggerType::PointerUp).AddPersistentCall(events, std::string(onUp));
}

void Course() {
  Box("Ground", Vector3(0, -0.5f, 10), Vector3(20, 1, 40), Color::green);
  GameObject& ramp = Box("Ramp", Vector3(0, 0.4f, 12), Vector3(6, 0.2f, 6), Color::gray);
  ramp.transform().set_eulerAngles(Vector3(-10, 0, 0));
  Box("Left wall", Vector3(-10.5f, 1, 10), Vector3(1, 2, 40), Color::gray);
  Box("Right wall", Vector3(10.5f, 1, 10), Vector3(1, 2, 40), Color::gray);
  for (int i = 0; i < 3; ++i) {
    GameObject& block =
        Box("Block" + std::to_string(i), Vector3(-3.0f + 3.0f * static_cast<float>(i), 0.5f, 22),
            Vector3(1, 1, 1), Color::magenta);
    block.AddComponent<engine::Rigidbody>();
  }
  auto& spinner = Box("Spinner", Vector3(0, 0.5f, 30), Vector3(8, 0.5f, 0.5f), Color::red)
                      .AddComponent<stock::AutoMover>();
  spinner.rotateDegreesPerSecond = {Vector3(0, 60, 0), engine::Space::World};
}

// The sideways tilt on the horizontal axis, 25 degrees for a full turn, switched on while the
// device reports an acceleration.
void TiltSteering() {
  GameObject& tilt = Node("Tilt");
  tilt.SetActive(false);
  auto& axis = tilt.AddComponent<stock::DeviceTiltAxis>();
  axis.mapping = {stock::TiltTarget::AxisValue, std::string(stock::HorizontalAxisName)};
  axis.tiltAround = stock::TiltAround::ForwardAxis;
  Node("Tilt steering").AddComponent<TiltSteeringSwitch>().tiltControl = tilt;
}

}  // namespace

void BuildRollingBallDemoScene() {
  Course();
  GameObject& ball = Node("Ball", nullptr, Vector3(0, 0.5f, 0));
  ball.AddComponent<engine::SphereCollider>();
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<stock::RollingBall>();  // rolled by torque: friction turns the spin into travel
  engine::Camera& camera = MainCamera(Vector3(0, 5, -8));
  camera.transform().set_eulerAngles(Vector3(25, 0, 0));
  auto& follow = camera.gameObject().AddComponent<stock::OffsetFollower>();
  follow.target = ball.transform();
  follow.offset = Vector3(0, 5, -8);
  ball.AddComponent<stock::RollingBallInput>();  // after the camera: it takes it when it wakes
  ball.AddComponent<BallDemoReporter>();

  GameObject& canvas = Canvas();
  HubButton(canvas, "Left", Vector2(70, 120), stock::HorizontalAxisName, "OnAxisNegative", "OnAxisNeutral");
  HubButton(canvas, "Right", Vector2(250, 120), stock::HorizontalAxisName, "OnAxisPositive", "OnAxisNeutral");
  HubButton(canvas, "Forward", Vector2(160, 200), stock::VerticalAxisName, "OnAxisPositive", "OnAxisNeutral");
  HubButton(canvas, "Back", Vector2(160, 40), stock::VerticalAxisName, "OnAxisNegative", "OnAxisNeutral");
  HubButton(canvas, "Jump", Vector2(920, 120), stock::JumpName, "OnPressed", "OnReleased");
  HubButton(canvas, "Reset", Vector2(920, 700), stock::ResetButtonName, "OnPressed", "OnReleased");
  Node("Scene reset").AddComponent<stock::SceneResetOnButton>();
  TiltSteering();
  LogBuilt(RollingBallDemoSceneName);
}

}  // namespace scenes
