// How the controls' reports reach the program: message modes, custom names, a missing receiver,
// the report argument and the listener templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/virtual_controls/button_events_template.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/joystick_events_template.h"
#include "tests/input/virtual_controls/control_fixture.h"

namespace input::testing {
namespace {

// "<object>.<message>:<argument>" for every message received, in order.
std::vector<std::string> received;

// Records what the engine delivers by name. The method table links each message name to a handler,
// and the handlers append to the shared `received` list, so its order is the order of delivery
// across all probes.
class MessageProbe : public engine::Script {
 public:
  ENGINE_COMPONENT(MessageProbe)

  void OnText(const std::string& message, const std::string& button) {
    // A button called Jump sending Fire to the object Receiver is recorded as
    // "Receiver.Fire:Jump".
    received.push_back(name() + "." + message + ":" + button);
  }
  void OnStick(const std::string& message, const StickEventInfo& info) {
    // The axis is stored as whole tenths to keep float formatting out of the expected strings: x =
    // 0.5 becomes "@5".
    received.push_back(name() + "." + message + ":" + info.joystickName + "@" +
                       std::to_string(static_cast<int>(info.joystickAxis.x * 10)));
  }
  // The handlers' own names differ from the messages they serve; the name given to Add in the
  // table is what a sender has to use.
  void Pressed(std::string button) { OnText("ButtonPressed", button); }
  void Held(std::string button) { OnText("ButtonHeld", button); }
  void Released(std::string button) { OnText("ButtonReleased", button); }
  void Fire(std::string button) { OnText("Fire", button); }
  void Moved(StickEventInfo info) { OnStick("StickMoved", info); }
  void TouchBegan(StickEventInfo info) { OnStick("StickTouchBegan", info); }

  // The table is built once, on the first call, and shared by all probes. Just two joystick
  // messages are registered, so the other stick reports leave no entry in `received`.
  static const engine::MethodTable& Table() {
    static const engine::MethodTable table = engine::MethodTable::Of<MessageProbe>()
                                                 .Add("ButtonPressed", &MessageProbe::Pressed)
                                                 .Add("ButtonHeld", &MessageProbe::Held)
                                                 .Add("ButtonReleased", &MessageProbe::Released)
                                                 .Add("Fire", &MessageProbe::Fire)
                                                 .Add("StickMoved", &MessageProbe::Moved)
                                                 .Add("StickTouchBegan", &MessageProbe::TouchBegan);
    return table;
  }
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Parent <- Receiver <- Child, each with a probe.
class MessageTest : public ControlTest {
 protected:
  MessageTest() {
    // `received` outlives the individual tests, so entries of an earlier one have to go first. The
    // base class constructor has already run, which is why `world` can be used here.
    received.clear();
    parent = &world.Create("Parent");
    receiver = &world.Create("Receiver", parent);
    child = &world.Create("Child", receiver);
    for (engine::GameObject* o : {parent, receiver, child}) o->AddComponent<MessageProbe>();
  }
  engine::GameObject* parent = nullptr;
  engine::GameObject* receiver = nullptr;
  engine::GameObject* child = nullptr;
};

// The expected lists also fix the order: the receiver comes first, then its parent or its child.
// The value 3 names no mode and must deliver nothing and log nothing.
TEST_F(MessageTest, EachModeReachesTheReceiverItsAncestorsOrItsDescendants) {
  struct Case {
    ControlMessageMode mode;
    std::vector<std::string> button;
    std::vector<std::string> stick;
  };
  const std::vector<Case> cases = {
      {ControlMessageMode::SendMessage, {"Receiver.ButtonPressed:Fire"}, {"Receiver.StickMoved:Stick@5"}},
      {ControlMessageMode::SendMessageUpwards,
       {"Receiver.ButtonPressed:Fire", "Parent.ButtonPressed:Fire"},
       {"Receiver.StickMoved:Stick@5", "Parent.StickMoved:Stick@5"}},
      {ControlMessageMode::BroadcastMessage,
       {"Receiver.ButtonPressed:Fire", "Child.ButtonPressed:Fire"},
       {"Receiver.StickMoved:Stick@5", "Child.StickMoved:Stick@5"}},
      {static_cast<ControlMessageMode>(3), {}, {}},
  };
  // The reports are raised directly below, without touches or frames, so delivery is tested apart
  // from the input handling.
  VirtualButton& button = AddButton("Fire");
  button.useMessages = true;
  button.receiver = engine::Ref<engine::GameObject>(*receiver);
  VirtualJoystick& joystick = AddJoystick("Stick");
  joystick.useMessages = true;
  joystick.receiver = engine::Ref<engine::GameObject>(*receiver);
  joystick.stickAxis = {0.5f, 0};

  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    button.messageMode = joystick.messageMode = c.mode;
    // Cleared before each report, so that button and joystick entries are checked separately.
    received.clear();
    button.RaiseButtonEvent(ButtonEventKind::ButtonPressed);
    EXPECT_EQ(received, c.button);
    received.clear();
    joystick.RaiseJoystickEvent(JoystickEventKind::StickMoved);
    EXPECT_EQ(received, c.stick);
  }
  // With useMessages on, messages take the place of the events, so the journal's subscribers hear
  // nothing.
  EXPECT_TRUE(Journal().empty()) << "message delivery raises no events";
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// Covers the three outcomes of a custom name: it replaces the standard one, it is empty and the
// standard one is used, or it names a method the receiver doesn't have.
TEST_F(MessageTest, ATouchedButtonSendsItsMessagesWithCustomNamesWhereGiven) {
  VirtualButton& button = AddButton("Jump");
  button.useMessages = true;
  button.receiver = engine::Ref<engine::GameObject>(*receiver);
  button.useCustomMessageNames = true;
  button.pressedMessageName = "Fire";  // replaces ButtonPressed
  button.heldMessageName = "";         // empty: ButtonHeld stays
  button.releasedMessageName = "NoSuchMethod";
  Step();
  // The 128 x 128 button sits in the bottom right corner of the 1024 x 768 screen, so its centre
  // is at (1024 - 64, 64).
  engine::InputFeed::TouchDown(1, {960, 64});
  // The first frame reports the press and the second the hold, which gives one entry for each.
  Steps(2);
  engine::InputFeed::TouchUp(1);
  Step();
  // The release sent a message no probe has a method for, so it appears neither here nor as an
  // error.
  EXPECT_EQ(received, (std::vector<std::string>{"Receiver.Fire:Jump", "Receiver.ButtonHeld:Jump"}));
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u) << "a receiver without the method is passed over";
}

// Messages are switched on while `receiver` is left unset. Each report then writes its own line;
// repeated errors are not merged.
TEST_F(MessageTest, AMissingReceiverLogsOneErrorLinePerReport) {
  VirtualButton& button = AddButton("Fire");
  button.useMessages = true;
  VirtualJoystick& joystick = AddJoystick("Stick");
  joystick.useMessages = true;
  Step();

  engine::InputFeed::TouchDown(1, {960, 64});  // pressed
  Step();
  engine::InputFeed::TouchUp(1);  // released
  Step();
  // The line names the control between a prefix of its kind and a shared suffix, so button and
  // joystick errors can be told apart.
  const std::string buttonLine =
      std::string(ButtonMissingReceiverPrefix) + "Fire" + std::string(MissingReceiverSuffix);
  EXPECT_EQ(world.log().Messages(engine::LogLevel::Error),
            (std::vector<std::string>{buttonLine, buttonLine}));

  // Without this the two button lines would still be in the list compared below.
  world.log().Clear();
  engine::InputFeed::TouchDown(2, {130, 130});  // touch began
  Step();
  engine::InputFeed::TouchMove(2, {190, 130});  // move began, moved
  Step();
  const std::string stickLine =
      std::string(JoystickMissingReceiverPrefix) + "Stick" + std::string(MissingReceiverSuffix);
  EXPECT_EQ(world.log().Messages(engine::LogLevel::Error), (std::vector<std::string>(3, stickLine)));

  // A receiver that goes away counts as missing.
  world.log().Clear();
  // Finger 2 is still down from the steps above, so the joystick stays in use while its receiver
  // is destroyed. Of the two frames, exactly one may log the line.
  joystick.receiver = engine::Ref<engine::GameObject>(*receiver);
  engine::Object::Destroy(receiver);
  Steps(2);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, stickLine), 1u);
}

// With `interaction` at 2 the button must stay silent on every delivery route: as an event, as a
// message without a receiver and as a message with one. The second would otherwise write the
// missing-receiver line.
TEST_F(MessageTest, AButtonWithAnotherInteractionReportsNothingWhateverItsDelivery) {
  VirtualButton& button = AddButton("Fire");
  button.interaction = 2;
  for (bool messages : {false, true}) {
    button.useMessages = messages;
    button.RaiseButtonEvent(ButtonEventKind::ButtonPressed);
  }
  // useMessages is still true from the last pass of the loop, so this report has a receiver it
  // could reach.
  button.receiver = engine::Ref<engine::GameObject>(*receiver);
  button.RaiseButtonEvent(ButtonEventKind::ButtonReleased);
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ControlTest, EventDeliveryGoesToEverySubscriberOfThatKindOnly) {
  VirtualButton& button = AddButton("Fire");
  VirtualJoystick& joystick = AddJoystick("Stick");
  // The kinds are raised by number, so the expected string below also pins the enumerators' order:
  // StickMoveBegan is 0 and StickTouchBegan 1. Inserting or reordering a kind breaks this test.
  for (int k = 0; k < 3; ++k) button.RaiseButtonEvent(static_cast<ButtonEventKind>(k));
  for (int k = 0; k < 7; ++k) joystick.RaiseJoystickEvent(static_cast<JoystickEventKind>(k));
  // Numbers just outside either range must be ignored, here one past the last button kind and one
  // before the first joystick kind.
  button.RaiseButtonEvent(static_cast<ButtonEventKind>(3));  // no kind: nothing
  joystick.RaiseJoystickEvent(static_cast<JoystickEventKind>(-1));
  std::string kinds;
  // Each journal callback carries its kind as a template argument, so the recorded name tells
  // which event list was called. A report sent to the wrong list would show up here.
  for (const ControlReport& r : Journal()) kinds += r.control + "." + r.kind + " ";
  EXPECT_EQ(
      kinds,
      "Fire.ButtonPressed Fire.ButtonHeld Fire.ButtonReleased Stick.StickMoveBegan Stick.StickTouchBegan "
      "Stick.StickTouchEnded Stick.StickMoved Stick.StickMoveEnded Stick.StickTapped "
      "Stick.StickDoubleTapped ");

  // Without subscribers the report is built and dropped.
  ResetVirtualControlsForTests();
  // Raised after the reset has dropped the subscribers, the report finds empty lists and must
  // cause no error.
  joystick.RaiseJoystickEvent(JoystickEventKind::StickMoved);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// Up is 0 degrees and right is 90, the reverse of the usual argument order of atan2. Straight down
// gives 180, and a centred stick gives 0 although it has no direction.
TEST(StickEventInfoTest, AngleIsMeasuredFromUpTowardTheRight) {
  struct Case {
    engine::Vector2 axis;
    float degrees;
  };
  const std::vector<Case> cases = {{{0, 1}, 0},    {{1, 0}, 90}, {{-1, 0}, -90},
                                   {{0, -1}, 180}, {{0, 0}, 0},  {{0.5f, 0.5f}, 45}};
  for (const Case& c : cases) {
    StickEventInfo info;
    info.joystickAxis = c.axis;
    EXPECT_NEAR(info.GetAngle(true), c.degrees, 1e-3f) << c.axis.x << ", " << c.axis.y;
    // Passing false asks for radians: 90 degrees / 57.29578 is about 1.5708.
    EXPECT_NEAR(info.GetAngle(false), c.degrees / 57.29578f, 1e-5f);
  }
}

TEST_F(ControlTest, TemplatesHoldOneEntryPerEventWhileEnabled) {
  // Otherwise the fixture's own subscriptions would be included in the counts.
  ResetVirtualControlsForTests();  // drop the fixture's journal
  const auto buttonCounts = [] {
    return std::vector<int>{VirtualButton::ButtonPressed.Count(), VirtualButton::ButtonHeld.Count(),
                            VirtualButton::ButtonReleased.Count()};
  };
  const auto stickCounts = [] {
    return std::vector<int>{
        VirtualJoystick::StickTouchBegan.Count(),  VirtualJoystick::StickMoveBegan.Count(),
        VirtualJoystick::StickMoved.Count(),       VirtualJoystick::StickMoveEnded.Count(),
        VirtualJoystick::StickTouchEnded.Count(),  VirtualJoystick::StickTapped.Count(),
        VirtualJoystick::StickDoubleTapped.Count()};
  };
  engine::GameObject& object = world.Create("Listeners");
  ButtonEventsTemplate& buttons = object.AddComponent<ButtonEventsTemplate>();
  JoystickEventsTemplate& sticks = object.AddComponent<JoystickEventsTemplate>();
  // The counts are read without stepping a frame, so adding the component must subscribe it at
  // once, with one handler for each event.
  EXPECT_EQ(buttonCounts(), std::vector<int>(3, 1));
  EXPECT_EQ(stickCounts(), std::vector<int>(7, 1));

  // The templates' handlers run without effect.
  VirtualJoystick& joystick = AddJoystick("Stick");
  // Goes through all seven kinds while the template is subscribed, so each joystick handler is run
  // at least once.
  for (int k = 0; k < 7; ++k) joystick.RaiseJoystickEvent(static_cast<JoystickEventKind>(k));

  // Disabling must take back every subscription; one left behind would keep its event's count at
  // 1.
  buttons.set_enabled(false);
  sticks.set_enabled(false);
  EXPECT_EQ(buttonCounts(), std::vector<int>(3, 0));
  EXPECT_EQ(stickCounts(), std::vector<int>(7, 0));
  engine::Object::Destroy(&object);  // removes again: harmless
  // A frame runs before the counts are read again, so that the object's removal is included in the
  // check.
  world.Step(kDt);
  EXPECT_EQ(buttonCounts(), std::vector<int>(3, 0));
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace input::testing
