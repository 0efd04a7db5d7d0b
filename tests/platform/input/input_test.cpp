// Keys, mouse buttons, named axes and buttons, read through Input frame by frame.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input_feed.h"
#include "platform/input/reset.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// The smoothed axis values in this file depend on this step: a change of 0.3 per 0.1 s frame works
// out to 3 per second.
constexpr float kDt = 0.1f;

// Input and InputFeed are used through static calls, so their state outlives a test. Resetting on
// both sides keeps a key held by one test from showing up in the next, whatever the order they run
// in.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInputForTests(); }
  void TearDown() override { ResetInputForTests(); }
  static void Frame(float dt = kDt) { InputFeed::BeginFrame(dt); }
  // Built with the fixture, which GoogleTest creates anew for each test before SetUp runs, so it
  // is already capturing when the first frame begins.
  LogCapture log;
};

// One frame of a scenario: feed runs before the frame begins, and the flags are what Input must
// report after it. A null feed stands for a frame without new input.
struct EdgeRow {
  std::function<void()> feed;
  bool held, down, up;
};

// The rows run as consecutive frames, each building on the state left by the one before. Frame 2
// presses the key and gives the down edge, frame 4 feeds the same press again and must not give a
// second one, and frame 5 releases it, so held is already false when the up edge shows.
TEST_F(InputTest, KeyEdgesAreTrueOnlyInTheFrameOfTheChange) {
  const std::vector<EdgeRow> rows = {
      {nullptr, false, false, false},
      {[] { InputFeed::SetKey(KeyCode::LeftAlt, true); }, true, true, false},
      {nullptr, true, false, false},
      {[] { InputFeed::SetKey(KeyCode::LeftAlt, true); }, true, false, false},
      {[] { InputFeed::SetKey(KeyCode::LeftAlt, false); }, false, false, true},
      {nullptr, false, false, false},
      // A press and release between two frames: the press shows, then the release.
      {[] {
         // Were only the last fed state kept, this tap would look the same as the released key
         // before it and no edge would show. The release is therefore held back: frame 7 reports
         // held and down, frame 8 reports up.
         InputFeed::SetKey(KeyCode::LeftAlt, true);
         InputFeed::SetKey(KeyCode::LeftAlt, false);
       },
       true, true, false},
      {nullptr, false, false, true},
      {nullptr, false, false, false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    // Calling an empty std::function throws std::bad_function_call, so rows without input have to
    // be skipped.
    if (rows[i].feed) rows[i].feed();
    Frame();
    EXPECT_EQ(Input::GetKey(KeyCode::LeftAlt), rows[i].held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftAlt), rows[i].down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftAlt), rows[i].up);
    // Lookup by name must agree with lookup by code in every frame, edges included.
    EXPECT_EQ(Input::GetKey("left alt"), rows[i].held);
    EXPECT_EQ(Input::GetKeyDown("left alt"), rows[i].down);
    EXPECT_EQ(Input::GetKeyUp("left alt"), rows[i].up);
    // LeftAlt is the sole key fed here, so anyKey has to follow its held state exactly.
    EXPECT_EQ(Input::anyKey(), rows[i].held);
    // The right key is never fed, which shows that the two Alt keys are tracked apart.
    EXPECT_FALSE(Input::GetKey(KeyCode::RightAlt));
  }
}

TEST_F(InputTest, MouseButtonEdgesAndPosition) {
  const std::vector<EdgeRow> rows = {
      {[] {
         InputFeed::SetMousePosition({30, 40});
         InputFeed::SetMouseButton(1, true);
       },
       true, true, false},
      {nullptr, true, false, false},
      {[] { InputFeed::SetMouseButton(1, false); }, false, false, true},
      {nullptr, false, false, false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    if (rows[i].feed) rows[i].feed();
    Frame();
    EXPECT_EQ(Input::GetMouseButton(1), rows[i].held);
    EXPECT_EQ(Input::GetMouseButtonDown(1), rows[i].down);
    EXPECT_EQ(Input::GetMouseButtonUp(1), rows[i].up);
    // Mouse buttons can also be read as keys: button 1 and KeyCode::Mouse1 share one held state.
    EXPECT_EQ(Input::GetKey(KeyCode::Mouse1), rows[i].held);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
  // The position was fed once, before the first frame, and still stands after three frames without
  // a new one.
  EXPECT_EQ(Input::mousePosition().x, 30.0f);
  EXPECT_EQ(Input::mousePosition().y, 40.0f);
  // Buttons run from 0 to 6, so 7 and -1 are the nearest values outside the range. Reading and
  // feeding both throw instead of ignoring the index.
  EXPECT_THROW((void)Input::GetMouseButton(7), ArgumentError);
  EXPECT_THROW((void)Input::GetMouseButtonDown(-1), ArgumentError);
  EXPECT_THROW(InputFeed::SetMouseButton(7, true), ArgumentError);
  // kKeyCodeCount is one past the last code, which makes it the smallest value that is too large.
  EXPECT_THROW((void)Input::GetKey(static_cast<KeyCode>(kKeyCodeCount)), ArgumentError);
}

TEST_F(InputTest, ScrollLastsOneFrameAccelerationUntilChanged) {
  InputFeed::SetScroll({0, 2});
  InputFeed::SetAcceleration({0, -1, 0});
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta().y, 2.0f);
  // The axis scales the raw scroll by 0.1, so a delta of 2 reads as 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::acceleration().y, -1.0f);
  // Nothing is fed before this frame. Scroll is a per-frame amount and drops to 0, while
  // acceleration is a lasting reading and stays at -1.
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::acceleration().y, -1.0f);
}

// Fifteen reads over three rounds give just three warnings, one for each unknown name. GetKey and
// GetKeyDown share the one for 'hyper', and GetAxis and GetAxisRaw share the one for 'Throttle'.
TEST_F(InputTest, UnknownKeyAxisAndButtonNamesLogOnceAndReadNothing) {
  Frame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_FALSE(Input::GetKeyDown("hyper"));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'hyper'"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "axis 'Throttle'"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "button 'Fire9'"), 1u);
}

// The value moves 0.3 per frame and stops at the raw value, so frame 4 gives 1.0 and not 1.2.
// Releasing the key gives 1.0 - 0.3 = 0.7. Pressing A then flips the direction: the value snaps to
// 0 before it moves, giving -0.3, where a plain step would give 0.4.
TEST_F(InputTest, HorizontalMovesTowardTheRawValueAndSnapsOnAFlip) {
  struct Row {
    std::function<void()> feed;
    float raw, value;
  };
  const std::vector<Row> rows = {
      {[] { InputFeed::SetKey(KeyCode::RightArrow, true); }, 1.0f, 0.3f},
      {nullptr, 1.0f, 0.6f},
      {nullptr, 1.0f, 0.9f},
      {nullptr, 1.0f, 1.0f},
      {[] { InputFeed::SetKey(KeyCode::RightArrow, false); }, 0.0f, 0.7f},
      {[] { InputFeed::SetKey(KeyCode::A, true); }, -1.0f, -0.3f},
      // Both directions held cancel out; the value falls back toward 0.
      {[] { InputFeed::SetKey(KeyCode::D, true); }, 0.0f, 0.0f},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    if (rows[i].feed) rows[i].feed();
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), rows[i].raw);
    // Repeated float steps of 0.3 gather rounding error, hence the tolerance; the raw value is
    // compared exactly.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), rows[i].value, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  }
}

TEST_F(InputTest, MouseAxesFollowTheMouseDelta) {
  InputFeed::SetMousePosition({100, 100});
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // the first placement is no movement
  InputFeed::SetMousePosition({130, 80});
  Frame();
  // Moving from (100, 100) to (130, 80) is a delta of (30, -20), and a factor of 0.1 turns it into
  // 3 and -2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f);
  // A mouse axis does not count as a button, even in a frame where it is moving.
  EXPECT_FALSE(Input::GetButton("Mouse X"));
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// Fire1 has several sources and is held while at least one of them is. Adding the mouse button in
// frame 2 gives no second down edge, and letting go of the key in frame 3 gives no up edge,
// because the mouse button still holds it. The up edge comes in frame 4 with the last release.
TEST_F(InputTest, VirtualButtonsFromKeysAndMouse) {
  struct Row {
    std::function<void()> feed;
    bool held, down, up;
    float axis;
  };
  const std::vector<Row> rows = {
      {[] { InputFeed::SetKey(KeyCode::LeftControl, true); }, true, true, false, 1.0f},
      {[] { InputFeed::SetMouseButton(0, true); }, true, false, false, 1.0f},
      {[] { InputFeed::SetKey(KeyCode::LeftControl, false); }, true, false, false, 1.0f},
      {[] { InputFeed::SetMouseButton(0, false); }, false, false, true, 0.0f},
      {[] {
         // A finger on the screen drives Fire1 too, with neither a key nor a mouse button fed.
         InputFeed::TouchDown(0, {1, 1});
       },
       true, true, false, 1.0f},
      {[] { InputFeed::TouchUp(0); }, false, false, true, 0.0f},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    if (rows[i].feed) rows[i].feed();
    Frame();
    EXPECT_EQ(Input::GetButton("Fire1"), rows[i].held);
    EXPECT_EQ(Input::GetButtonDown("Fire1"), rows[i].down);
    EXPECT_EQ(Input::GetButtonUp("Fire1"), rows[i].up);
    // The axis of this button jumps between 0 and 1 within one frame, unlike Horizontal, which
    // moves in steps.
    EXPECT_EQ(Input::GetAxis("Fire1"), rows[i].axis);
  }
  InputFeed::SetKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
