// The virtual input hub: frame tables of its buttons, auto-registration, duplicate names, the
// hardware backend and a widget's disable/enable cycle while a reader polls.
#include "stock/virtual_input/virtual_input_hub.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_feed.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/exceptions.h"
#include "platform/testing/headless_world.h"
#include "stock/virtual_input/input_backend.h"
#include "stock/virtual_input/input_names.h"

namespace stock {
namespace {

using engine::LogLevel;

// Drives the virtual input hub as widgets and game code do: values go in through its static
// functions and are read back by name, frame by frame. The hub's state is static, so the fixture
// resets it around each test, while world.Step() advances the frames that button edges are
// measured in. A press or release shows one frame later, and reading an unknown axis on the touch
// backend registers it. AxisWriter and AxisReader replay that last rule between two scripts, one
// holding the shared axis object and the other asking the hub by name.
class VirtualInputHubTest : public ::testing::Test {
 protected:
  VirtualInputHubTest() { VirtualInputHub::ResetForTesting(); }
  ~VirtualInputHubTest() override { VirtualInputHub::ResetForTesting(); }

  // Built before the fixture's constructor body and destroyed after its destructor body, so both
  // hub resets run while the world exists.
  engine::testing::HeadlessWorld world;
};

TEST_F(VirtualInputHubTest, ButtonReadsDownAndUpTheFrameAfter) {
  struct Row {
    bool press, release;  // done in this frame, after the reads
    bool held, down, up;  // read in this frame
  };
  const std::vector<Row> rows = {
      {true, false, false, false, false},   // N: pressed after the reads
      {true, false, true, true, false},     // N + 1: down; the second press keeps frame N
      {false, false, true, false, false},   // N + 2
      {false, true, true, false, false},    // R: released after the reads
      {false, false, false, false, true},   // R + 1: up
      {false, false, false, false, false},  // R + 2
  };
  // Each pass steps, reads, then acts, so a row's press can show in the next row at the earliest.
  // Row 0 presses and row 1 reads down; row 1 presses again while held, and row 2 still reads down
  // as false because the first press's frame is kept.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    world.Step();
    SCOPED_TRACE(i);
    EXPECT_EQ(VirtualInputHub::GetButton(JumpName), rows[i].held);
    EXPECT_EQ(VirtualInputHub::GetButtonDown(JumpName), rows[i].down);
    EXPECT_EQ(VirtualInputHub::GetButtonUp(JumpName), rows[i].up);
    if (rows[i].press) VirtualInputHub::PressButton(JumpName);
    if (rows[i].release) VirtualInputHub::ReleaseButton(JumpName);
  }
}

TEST_F(VirtualInputHubTest, FreshButtonIsNeverDownOrUpAndAReleaseWithoutPressIsUp) {
  // The first pass reads before any Step, so the world's starting frame is covered as well as the
  // five after it.
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_FALSE(VirtualInputHub::GetButtonDown("Fire"));
    EXPECT_FALSE(VirtualInputHub::GetButtonUp("Fire"));
    world.Step();
  }
  // The button was not held, yet the release counts: up stays false in this frame and turns true
  // after the next Step.
  VirtualInputHub::ReleaseButton("Fire");
  EXPECT_FALSE(VirtualInputHub::GetButtonUp("Fire"));
  world.Step();
  EXPECT_TRUE(VirtualInputHub::GetButtonUp("Fire"));
}

TEST_F(VirtualInputHubTest, TouchReadsRegisterNamesAndStoreValuesUnchanged) {
  // HasAxis leaves the hub as it was; the GetAxis below it is what registers the name, at 0.
  EXPECT_FALSE(VirtualInputHub::HasAxis("never-seen"));
  EXPECT_EQ(VirtualInputHub::GetAxis("never-seen"), 0.0f);
  EXPECT_TRUE(VirtualInputHub::HasAxis("never-seen"));
  // 2.5 lies outside -1 to 1 and comes back as it went in, from both the plain and the raw read:
  // the hub does not clamp.
  VirtualInputHub::SetAxisValue(HorizontalAxisName, 2.5f);
  EXPECT_EQ(VirtualInputHub::GetAxis(HorizontalAxisName), 2.5f);
  EXPECT_EQ(VirtualInputHub::GetAxisRaw(HorizontalAxisName), 2.5f);
  VirtualInputHub::SetAxisToNegative(HorizontalAxisName);
  EXPECT_EQ(VirtualInputHub::GetAxis(HorizontalAxisName), -1.0f);
  VirtualInputHub::SetPointerX(3);
  VirtualInputHub::SetPointerY(5);
  EXPECT_EQ(VirtualInputHub::PointerPosition(), engine::Vector3(3, 5, 0));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(VirtualInputHubTest, DuplicateNameIsAnErrorLineAndTheFirstStays) {
  auto first = std::make_shared<NamedAxis>("Steer");
  auto second = std::make_shared<NamedAxis>("Steer");
  VirtualInputHub::AddAxis(first);
  VirtualInputHub::AddAxis(second);
  // Compares the objects, not the names, since both axes are called "Steer".
  EXPECT_EQ(VirtualInputHub::FindAxis("Steer"), first);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, std::string(DuplicateAxisMessageStart) + "Steer" +
                                                        std::string(DuplicateNameMessageEnd)));
  VirtualInputHub::AddButton(std::make_shared<NamedButton>("Fire"));
  VirtualInputHub::AddButton(std::make_shared<NamedButton>("Fire"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, std::string(DuplicateButtonMessageStart) + "Fire"));
  // A null axis throws, unlike a duplicate name, which is logged and lets the caller go on.
  EXPECT_THROW(VirtualInputHub::AddAxis(nullptr), engine::MissingReferenceError);
  VirtualInputHub::RemoveAxis("not-registered");  // nothing happens
}

TEST_F(VirtualInputHubTest, AnAxisOutlivesItsRegistration) {
  auto axis = std::make_shared<NamedAxis>("Steer");
  VirtualInputHub::AddAxis(axis);
  axis->Unregister();
  // Asked with HasAxis because GetAxis would register the name again.
  EXPECT_FALSE(VirtualInputHub::HasAxis("Steer"));
  axis->SetValue(0.5f);  // a widget still writing: its own object, never the hub's
  EXPECT_EQ(axis->GetValue(), 0.5f);
}

TEST_F(VirtualInputHubTest, SelectBackendKeepsEachBackendsRegistrations) {
  // Written before any SelectBackend call and read back under Touch at the end, so a reset hub
  // starts on the touch backend.
  VirtualInputHub::SetAxisValue("Steer", 0.25f);
  VirtualInputHub::SelectBackend(static_cast<InputBackendKind>(2));
  EXPECT_EQ(&VirtualInputHub::activeBackend(), &VirtualInputHub::touchBackend());
  VirtualInputHub::SelectBackend(InputBackendKind::Hardware);
  EXPECT_FALSE(VirtualInputHub::HasAxis("Steer"));
  VirtualInputHub::SelectBackend(InputBackendKind::Touch);
  EXPECT_EQ(VirtualInputHub::GetAxis("Steer"), 0.25f);
}

TEST_F(VirtualInputHubTest, HardwareBackendReadsTheEngineAndRefusesSetters) {
  VirtualInputHub::SelectBackend(InputBackendKind::Hardware);
  engine::InputFeed::SetMousePosition({120, 40});
  engine::InputFeed::SetKey(engine::KeyCode::RightArrow, true);
  engine::InputFeed::SetKey(engine::KeyCode::Space, true);
  // The feed is filled before the step, so this frame sees the key go down.
  world.Step(0.1f);
  EXPECT_EQ(VirtualInputHub::PointerPosition(), engine::Vector3(120, 40, 0));
  EXPECT_EQ(VirtualInputHub::GetAxisRaw(HorizontalAxisName), 1.0f);
  // 0.3 after one step of 0.1 s is a rate of 3 per second towards the raw value 1.
  EXPECT_NEAR(VirtualInputHub::GetAxis(HorizontalAxisName), 0.3f, 1e-5f);  // the engine's smoothing
  EXPECT_TRUE(VirtualInputHub::GetButtonDown(JumpName));
  EXPECT_THROW(VirtualInputHub::PressButton(JumpName), engine::InvalidOperationError);
  EXPECT_THROW(VirtualInputHub::SetAxisValue(HorizontalAxisName, 1), engine::InvalidOperationError);
  // Still unregistered although GetButtonDown has just answered for it: reads on this backend do
  // not register names.
  EXPECT_FALSE(VirtualInputHub::HasButton(JumpName));
}

// A widget registering on enable, adopting what a reader already made, as the widgets do.
class AxisWriter final : public engine::Script {
 public:
  ENGINE_COMPONENT(AxisWriter)
  void OnEnable() override {
    // Looking first matters: adding a second "Steer" would log an error and leave this widget
    // writing to an object the hub does not read.
    axis = VirtualInputHub::FindAxis("Steer");
    if (!axis) VirtualInputHub::AddAxis(axis = std::make_shared<NamedAxis>("Steer"));
  }
  // The pointer is kept after unregistering, so a late write still has an object; the next
  // OnEnable replaces it.
  void OnDisable() override { axis->Unregister(); }
  void Update() override { axis->SetValue(0.75f); }
  NamedAxisPtr axis;
};

// Its poll registers "Steer" whenever the name is missing, which is the state AxisWriter::OnEnable
// has to cope with.
class AxisReader final : public engine::Script {
 public:
  ENGINE_COMPONENT(AxisReader)
  void Update() override { value = VirtualInputHub::GetAxis("Steer"); }
  float value = 0;
};

TEST_F(VirtualInputHubTest, DisableEnableCycleWhileAReaderPollsKeepsWorking) {
  auto& reader = world.Create("Reader").AddComponent<AxisReader>();
  world.Step();
  engine::GameObject& widget = world.Create("Widget");
  widget.AddComponent<AxisWriter>();
  world.Step();
  // A second step makes the result independent of script order: if the reader updates before the
  // writer, it sees 0.75 one frame later.
  world.Step();
  EXPECT_EQ(reader.value, 0.75f);
  widget.SetActive(false);
  world.Step();  // the reader polls: the name is registered again, at 0
  EXPECT_EQ(reader.value, 0.0f);
  widget.SetActive(true);
  world.Step();
  world.Step();
  EXPECT_EQ(reader.value, 0.75f);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace stock
