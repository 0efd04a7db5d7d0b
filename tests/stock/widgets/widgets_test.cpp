// The on-screen widgets: what each writes to the hub for its events, and the faults they avoid
// (a reader that polled first, the press button's remainder, a pointer id that is no touch).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"
#include "stock/widgets/axis_press_button.h"
#include "stock/widgets/device_tilt_axis.h"
#include "stock/widgets/drag_stick.h"
#include "stock/widgets/input_button_events.h"
#include "stock/widgets/scrollbar_axis_bridge.h"
#include "stock/widgets/swipe_area.h"
#include "stock/widgets/touch_controls_switch.h"
#include "stock/widgets/widget_names.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::PointerEventData;
using engine::Vector2;
using engine::Vector3;

// Feeds the on-screen widgets hand-made pointer events, touches and accelerations and checks what
// arrives in the virtual input hub. Most handlers are called directly, while world.Step() supplies
// the frame time and runs the updates that tilt and swipe depend on. The hub is static and is
// reset around each test, and its axes are shared by name, so a widget has to adopt an axis that a
// reader or another widget registered earlier. SwipeAreaTest adds a pad and helpers that keep the
// touch feed and the pointer events in step.
class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() { VirtualInputHub::ResetForTesting(); }
  ~WidgetsTest() override { VirtualInputHub::ResetForTesting(); }

  static PointerEventData At(Vector2 position, int pointerId = 0) {
    PointerEventData data;
    data.position = position;
    data.pointerId = pointerId;
    return data;
  }
  // Not a neutral look: reading a missing axis registers it. Tests that ask whether a name exists
  // use HasAxis before calling this.
  static float Axis(std::string_view name) { return VirtualInputHub::GetAxis(name); }

  engine::testing::HeadlessWorld world;
};

TEST_F(WidgetsTest, PressButtonsShareTheirAxisStepOnPressAndReturnToZeroOnRelease) {
  GameObject& pad = world.Create("Pad");
  auto& left = world.Create("Left", &pad).AddComponent<AxisPressButton>();
  left.axisValue = -1.0f;
  auto& right = world.Create("Right", &pad).AddComponent<AxisPressButton>();
  // The second button takes over the axis object the first one registered, so both write to the
  // same value.
  EXPECT_EQ(left.axis, right.axis);
  world.Step(0.02f);
  PointerEventData data;
  right.OnPointerDown(data);
  // A press moves the axis towards the button's value by 3 per second of the last frame's time:
  // 0.02 * 3 = 0.06.
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 0.06f);
  world.Step(0.033f);
  right.OnPointerDown(data);
  // The second press adds 0.033 * 3 = 0.099 to 0.06.
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 0.159f);
  world.Step(0.016f);  // a shorter frame: one step toward 0 would leave 0.111
  right.OnPointerUp(data);
  // One step back would be 0.016 * 3 = 0.048, less than the 0.159 reached, so release has to set
  // the axis to exactly 0.
  EXPECT_EQ(Axis(HorizontalAxisName), 0.0f);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(WidgetsTest, DragStickGivesWholePixelOffsetsOverItsRange) {
  auto& stick = world.Create("Stick").AddComponent<DragStick>();
  stick.transform().set_position({200, 150, 0});
  // The position is set before the first step, so (200, 150) is the rest position that drags are
  // measured from.
  world.Step();
  PointerEventData drag = At({350, 180.7f});
  stick.OnDrag(drag);
  // The drag is 150 right and 30.7 up. The first is limited to the range of 100, the second loses
  // its fraction, and dividing by the range gives 1.0 and 0.3.
  EXPECT_EQ(stick.transform().position(), Vector3(300, 180, 0));
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 1.0f);
  EXPECT_FLOAT_EQ(Axis(VerticalAxisName), 0.3f);
  drag = At({120, -50});
  stick.OnDrag(drag);
  // Measured from the rest position 200, not from the stick's current 300: 120 - 200 = -80, or
  // -0.8. Vertically, -200 is limited to -100.
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), -0.8f);
  EXPECT_FLOAT_EQ(Axis(VerticalAxisName), -1.0f);
  stick.OnPointerUp(drag);
  EXPECT_EQ(stick.transform().position(), Vector3(200, 150, 0));
  EXPECT_EQ(Axis(HorizontalAxisName), 0.0f);
  EXPECT_EQ(Axis(VerticalAxisName), 0.0f);
}

TEST_F(WidgetsTest, DragStickOnlyVerticalLeavesTheHorizontalAxisAlone) {
  auto& stick = world.Create("Stick").AddComponent<DragStick>();
  stick.axesToUse = AxisChoice::OnlyVertical;
  stick.OnDisable();  // re-register with the new choice, as a scene sets it before enabling
  stick.CreateAxes();
  world.Step();
  PointerEventData data = At({150, 40});
  stick.OnDrag(data);
  // Checked ahead of any Axis call, which would register the name itself. The drag's x of 150
  // leaves both the axis and the stick's x alone.
  EXPECT_FALSE(VirtualInputHub::HasAxis(HorizontalAxisName));
  EXPECT_EQ(stick.transform().position(), Vector3(0, 40, 0));
  EXPECT_FLOAT_EQ(Axis(VerticalAxisName), 0.4f);
}

// A reader that polled first registered the name; the stick adopts that axis instead of
// writing one nobody reads.
TEST_F(WidgetsTest, WidgetsAdoptAnAxisAReaderRegisteredFirst) {
  // These reads play the part of the early reader and register all three names.
  EXPECT_EQ(Axis(HorizontalAxisName), 0.0f);
  EXPECT_EQ(Axis(VerticalAxisName), 0.0f);
  EXPECT_EQ(Axis("Steer"), 0.0f);
  auto& stick = world.Create("Stick").AddComponent<DragStick>();
  auto& tilt = world.Create("Tilt").AddComponent<DeviceTiltAxis>();
  tilt.mapping.axisName = "Steer";
  // Adding the component has already enabled it under its default name, so it is enabled again by
  // hand to take up "Steer".
  tilt.OnEnable();
  world.Step();
  PointerEventData data = At({50, 0});
  stick.OnDrag(data);
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 0.5f);
  // The same object, not just the same name: the tilt writes where readers of "Steer" look.
  EXPECT_EQ(VirtualInputHub::FindAxis("Steer"), tilt.steerAxis);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// A character keeps polling while the controls are switched off and on again: the stick comes
// back on the axis the poll registered meanwhile, with no duplicate error.
TEST_F(WidgetsTest, DragStickDisableEnableCycleWhileAReaderPolls) {
  auto& stick = world.Create("Stick").AddComponent<DragStick>();
  world.Step();
  stick.gameObject().SetActive(false);
  EXPECT_EQ(Axis(HorizontalAxisName), 0.0f);  // the reader's poll registers the name again
  stick.gameObject().SetActive(true);
  PointerEventData data = At({30, 0});
  stick.OnDrag(data);
  // 30 of 100 pixels. A stick writing to its own unregistered axis would leave this at 0.
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 0.3f);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(WidgetsTest, ScrollbarBridgeMapsTheValueOntoMinusOneToOne) {
  auto& bridge = world.Create("Bar").AddComponent<ScrollbarAxisBridge>();
  bridge.axisName = "Throttle";
  // The mapping is 2 * value - 1, exact in floating point for these three inputs, hence the exact
  // comparison.
  for (const auto& [value, axis] : {std::pair{0.0f, -1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}) {
    bridge.OnValueChanged(value);
    EXPECT_EQ(Axis("Throttle"), axis) << value;
  }
}

TEST_F(WidgetsTest, ButtonEventsPassEachHandlerOnToTheHub) {
  auto& events = world.Create("JumpButton").AddComponent<InputButtonEvents>();
  events.inputName = std::string(JumpName);
  events.OnPressed();
  // The hub reports an edge in the frame after it was made, so a step is needed between each
  // handler and its check.
  world.Step();
  EXPECT_TRUE(VirtualInputHub::GetButtonDown(JumpName));
  events.OnReleased();
  world.Step();
  EXPECT_TRUE(VirtualInputHub::GetButtonUp(JumpName));
  // The name is looked up on each call, so one component can switch from a button to an axis.
  events.inputName = "Steer";
  events.OnAxisNegative();
  EXPECT_EQ(Axis("Steer"), -1.0f);
  events.OnAxisPositive();
  EXPECT_EQ(Axis("Steer"), 1.0f);
  events.OnAxisNeutral();
  EXPECT_EQ(Axis("Steer"), 0.0f);
}

TEST_F(WidgetsTest, TiltTable) {
  auto& tilt = world.Create("Tilt").AddComponent<DeviceTiltAxis>();
  struct Row {
    Vector3 acceleration;
    float value;
  };
  // (0.4226, -0.9063) is gravity at 25 degrees, where the axis reaches its full 1. (0.8, -0.6) is
  // about 53 degrees and is held at 1, and a zero acceleration, which has no direction, gives 0.
  for (const Row& row :
       {Row{{0, -1, 0}, 0.0f}, Row{{0.4226f, -0.9063f, 0}, 1.0f}, Row{{0.8f, -0.6f, 0}, 1.0f},
        Row{{-0.4226f, -0.9063f, 0}, -1.0f}, Row{{0, 0, 0}, 0.0f}})
    EXPECT_NEAR(tilt.TiltValue(row.acceleration), row.value, 1e-4f) << row.acceleration.ToString();
  tilt.tiltAround = TiltAround::SidewaysAxis;
  // The other setting does not look at the sideways component, so the same tilt now counts as
  // level.
  EXPECT_NEAR(tilt.TiltValue({0.4226f, -0.9063f, 0}), 0.0f, 1e-4f);
}

TEST_F(WidgetsTest, TiltToPointerScalesByTheScreenWidth) {
  engine::Screen::SetResolution(1024, 768);
  auto& tilt = world.Create("Tilt").AddComponent<DeviceTiltAxis>();
  // Gives back the axis registered when the component was added, since this mapping writes the
  // pointer instead.
  tilt.OnDisable();
  tilt.mapping.kind = TiltTarget::PointerY;
  engine::InputFeed::SetAcceleration({0.4226f, -0.9063f, 0});
  world.Step();
  // A full tilt of 1 times the width 1024, even though the target is the pointer's y and the
  // screen is 768 high.
  EXPECT_NEAR(VirtualInputHub::PointerPosition().y, 1024.0f, 0.1f);
}

// Puts a swipe area at (500, 300), which is the centre for absolute gestures, and steps once so it
// has started before a test touches it. The helpers change the touch feed, step, and then send the
// pointer event, as a finger would cause them in that order.
class SwipeAreaTest : public WidgetsTest {
 protected:
  SwipeAreaTest() {
    GameObject& pad = world.Create("Pad");
    pad.AddComponent<engine::Image>();
    pad.transform().set_position({500, 300, 0});
    area = &pad.AddComponent<SwipeArea>();
    world.Step();
  }
  // Finger 0 down at `at`, reported in the next frame.
  void Down(Vector2 at) {
    engine::InputFeed::TouchDown(0, at);
    world.Step();
    PointerEventData data = At(at);
    area->OnPointerDown(data);
  }
  // No pointer event is needed: the step runs the area's update, which reads the touch and writes
  // the axes.
  void MoveTo(Vector2 at) {
    engine::InputFeed::TouchMove(0, at);
    world.Step();
  }
  void Up() {
    engine::InputFeed::TouchUp(0);
    world.Step();
    PointerEventData data;
    area->OnPointerUp(data);
  }

  // Not owned here; the component lives with its pad in the world.
  SwipeArea* area = nullptr;
};

TEST_F(SwipeAreaTest, AbsoluteStyleGivesTheUnitDirectionFromTheCentre) {
  Down({700, 300});
  MoveTo({800, 300});
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 1.0f);
  EXPECT_FLOAT_EQ(Axis(VerticalAxisName), 0.0f);
  area->ySensitivity = 2.0f;
  MoveTo({600, 400});
  // The offset from the centre is (100, 100), and the sensitivity makes it (100, 200) before it is
  // brought to length 1: 1 / sqrt(5) = 0.447 and 2 / sqrt(5) = 0.894.
  EXPECT_NEAR(Axis(HorizontalAxisName), 0.447f, 1e-3f);
  EXPECT_NEAR(Axis(VerticalAxisName), 0.894f, 1e-3f);
  Up();
  EXPECT_EQ(Axis(HorizontalAxisName), 0.0f);
}

TEST_F(SwipeAreaTest, SwipeStyleFirstMeasuresFromThePreviousGesturesLastPosition) {
  area->style = SwipeStyle::Swipe;
  Down({500, 300});
  MoveTo({500, 400});  // from (0, 0), where no gesture has been yet
  MoveTo({600, 400});
  // Within a gesture each frame is compared with the one before: (600, 400) - (500, 400) points
  // straight right.
  EXPECT_FLOAT_EQ(Axis(HorizontalAxisName), 1.0f);
  Up();
  Down({600, 200});
  world.Step();  // still at (600, 200): straight down from the last gesture's (600, 400)
  EXPECT_FLOAT_EQ(Axis(VerticalAxisName), -1.0f);
}

TEST_F(SwipeAreaTest, PointerIdsThatAreNoTouchIndexWriteNothing) {
  // Two negative ids and an index beyond the single finger that is down; none of them can be used
  // to look up a touch.
  for (int id : {-1, -2, 3}) {
    SCOPED_TRACE(id);
    // A value that no gesture here would produce: the finger at (800, 300) lies right of the
    // centre and would write 1.
    VirtualInputHub::SetAxisValue(HorizontalAxisName, 0.25f);
    engine::InputFeed::TouchDown(0, {800, 300});
    world.Step();
    PointerEventData data = At({800, 300}, id);
    area->OnPointerDown(data);
    world.Step();
    EXPECT_EQ(Axis(HorizontalAxisName), 0.25f);
    engine::InputFeed::TouchUp(0);
    world.Step();
    // Ends the gesture, so the next id starts from a released area.
    area->OnPointerUp(data);
  }
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(WidgetsTest, ControlsSwitchActivatesItsChildrenAndMakesAnEventSystemOnlyWhenNoneExists) {
  GameObject& controls = world.Create("Controls");
  GameObject& child = world.Create("Stick", &controls);
  child.SetActive(false);
  // Inactive while the switch is added, so the activation below is what enables it and turns on
  // the child.
  controls.SetActive(false);
  controls.AddComponent<TouchControlsSwitch>();
  controls.SetActive(true);
  EXPECT_TRUE(child.activeSelf());
  world.Step();
  EXPECT_TRUE(GameObject::Find(EventSystemObjectName));
  EXPECT_TRUE(GameObject::Find(EventSystemObjectName)->GetComponent<engine::StandaloneInputModule>());

  world.Create("Second").AddComponent<TouchControlsSwitch>();
  world.Step();
  // The second switch finds the event system the first one made and adds none.
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

}  // namespace
}  // namespace stock
