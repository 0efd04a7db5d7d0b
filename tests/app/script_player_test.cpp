// The script player's frame-by-frame effect at 60 frames per second, read back through Input.
#include "app/script_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/input/reset.h"

namespace app {
namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using ::testing::ElementsAre;
using ::testing::Pair;

// As a float this lies slightly above 1/60, so a sum of n steps ends just past n/60 and not just
// short of it. The frame numbers expected below rest on that: 30 steps give a little over 0.5, so
// a command due at 0.5 s acts in frame 30 and not in frame 31.
constexpr float kDt = 1.0f / 60.0f;

// Plays a script against the real input state, with a click handler that records instead of
// clicking. A test calls Load once, then Frame for each step, and reads the result through Input
// between steps.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Input is static and outlives a test, so a key or finger left down by one script would show up
  // in the next test without a reset on both sides.
  void SetUp() override { engine::ResetInputForTests(); }
  void TearDown() override { engine::ResetInputForTests(); }

  void Load(std::string_view text) {
    InputScript script = ParseInputScript(text, "test.txt");
    ASSERT_TRUE(script.ok()) << script.errors.front();
    // The handler notes the click before it answers, so refused clicks are in clicks_ too. It
    // reads frame_ while Advance runs, before Frame counts up, so the first frame is 0.
    player_.emplace(std::move(script.commands), [this](const std::string& name) {
      clicks_.emplace_back(frame_, name);
      return name != "Missing";
    });
  }

  // One engine frame: the player, then the input snapshot, as the program's loop does.
  void Frame() {
    // The player must feed its events before BeginFrame takes the snapshot, or each would be seen
    // a frame late. The clock moves on afterwards, so frame n plays at n * kDt, starting from 0.
    player_->Advance(now_);
    InputFeed::BeginFrame(kDt);
    ++frame_;
    now_ += static_cast<double>(kDt);
  }

  // Empty until Load, as the player needs the parsed commands to be built.
  std::optional<ScriptPlayer> player_;
  std::vector<std::pair<int, std::string>> clicks_;  // (frame, object name)
  int frame_ = 0;
  double now_ = 0.0;
};

// The first touch as one frame should show it. With a count of 0 the other fields are not
// compared.
struct TouchRow {
  int count;
  TouchPhase phase;
  float x, y;
  int tapCount;
};

void ExpectTouch(const TouchRow& row) {
  // ASSERT and the early return keep GetTouch(0) from being asked for a touch that is not there.
  ASSERT_EQ(Input::touchCount(), row.count);
  if (row.count == 0) return;
  const auto t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, row.phase);
  EXPECT_NEAR(t.position.x, row.x, 1e-3f);
  EXPECT_NEAR(t.position.y, row.y, 1e-3f);
  EXPECT_EQ(t.tapCount, row.tapCount);
}

TEST_F(ScriptPlayerTest, TapsGoDownAndLiftInTheNextFrame) {
  Load("tap 100 200\nwait 0.5\ntap 100 200\n");
  for (int f = 0; f < 40; ++f) {
    SCOPED_TRACE(::testing::Message() << "frame " << f);
    Frame();
    const int frame = f;
    if (frame == 0 || frame == 30) {
      // The second tap, half a second later at the same place, counts as tap 2, and its lift in
      // frame 31 keeps that count.
      ExpectTouch({1, TouchPhase::Began, 100, 200, frame == 0 ? 1 : 2});
      EXPECT_TRUE(Input::GetMouseButtonDown(0));
    } else if (frame == 1 || frame == 31) {
      ExpectTouch({1, TouchPhase::Ended, 100, 200, frame == 1 ? 1 : 2});
      EXPECT_TRUE(Input::GetMouseButtonUp(0));
    } else {
      ExpectTouch({0, {}, 0, 0, 0});
    }
    // The script is finished with the lift in frame 31, not when the last command starts in frame
    // 30.
    EXPECT_EQ(player_->Finished(), frame >= 31);
  }
}

TEST_F(ScriptPlayerTest, DragMovesOncePerFrameAndLiftsInTheFrameAfterTheEnd) {
  // 0.05 s is three frames, so each moves a third of the way: 20 in x and 10 in y. The end is
  // reached in frame 3 and the finger lifts in frame 4.
  Load("drag 0 10 60 40 0.05\nkey space down\n");
  const std::vector<TouchRow> rows = {
      {1, TouchPhase::Began, 0, 10, 1},  {1, TouchPhase::Moved, 20, 20, 1}, {1, TouchPhase::Moved, 40, 30, 1},
      {1, TouchPhase::Moved, 60, 40, 1}, {1, TouchPhase::Ended, 60, 40, 1}, {0, {}, 0, 0, 0},
  };
  for (std::size_t f = 0; f < rows.size(); ++f) {
    SCOPED_TRACE(::testing::Message() << "frame " << f);
    Frame();
    ExpectTouch(rows[f]);
    // Once the touch is gone the pointer stays where it lifted, at x 60.
    EXPECT_NEAR(Input::mousePosition().x, rows[f].count ? rows[f].x : 60.0f, 1e-3f);
    EXPECT_EQ(Input::GetMouseButton(0), f < 4);
    // The key after the drag acts in the lift frame.
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f == 4);
    EXPECT_EQ(player_->Finished(), f >= 4);
  }
}

TEST_F(ScriptPlayerTest, ZeroSecondDragStillMovesBeforeItLifts) {
  // With no time to spread the move over, the end point still gets a frame of its own, between the
  // press and the lift.
  Load("drag 5 5 25 5 0\n");
  const std::vector<TouchRow> rows = {{1, TouchPhase::Began, 5, 5, 1},
                                      {1, TouchPhase::Moved, 25, 5, 1},
                                      {1, TouchPhase::Ended, 25, 5, 1},
                                      {0, {}, 0, 0, 0}};
  for (std::size_t f = 0; f < rows.size(); ++f) {
    SCOPED_TRACE(::testing::Message() << "frame " << f);
    Frame();
    ExpectTouch(rows[f]);
  }
}

TEST_F(ScriptPlayerTest, WaitsKeysAndClicks) {
  Load(
      "wait 0.1\n"
      "key left alt down\n"
      "wait 0.05\n"
      "key left alt up\n"
      "click Start Button\n"
      "mouse 30 40 down\n"
      "wait 0.05\n"
      "mouse 35 40 up\n");
  struct Row {
    int frame;
    bool held, down, up, mouseHeld;
  };
  // Frames 6 (0.1 s), 9 (0.15 s) and 12 (0.2 s) are where the script acts.
  const std::vector<Row> rows = {
      {5, false, false, false, false},  {6, true, true, false, false}, {7, true, false, false, false},
      {8, true, false, false, false},   {9, false, false, true, true}, {10, false, false, false, true},
      {12, false, false, false, false},
  };
  // The index advances when the frame matches its row, so the rows must be in rising frame order.
  // A row out of order would be passed over, which the check of next against the row count after
  // the loop catches.
  std::size_t next = 0;
  for (int f = 0; f <= 12; ++f) {
    Frame();
    EXPECT_EQ(player_->Finished(), f >= 12) << f;
    if (next < rows.size() && rows[next].frame == f) {
      SCOPED_TRACE(::testing::Message() << "frame " << f);
      EXPECT_EQ(Input::GetKey("left alt"), rows[next].held);
      EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftAlt), rows[next].down);
      EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftAlt), rows[next].up);
      EXPECT_EQ(Input::GetMouseButton(0), rows[next].mouseHeld);
      ++next;
    }
  }
  EXPECT_EQ(next, rows.size());
  // The click shares the time 0.15 s with the key's release and the mouse press, so all three act
  // in frame 9.
  EXPECT_THAT(clicks_, ElementsAre(Pair(9, "Start Button")));
  EXPECT_EQ(Input::mousePosition().x, 35.0f);
}

TEST_F(ScriptPlayerTest, ATiltStaysUntilTheNextTilt) {
  Load(
      "wait 0.05\n"
      "tilt 0.5 -0.5 0.25\n"
      "wait 1\n"
      "tilt 0 0 0\n");
  // Plays frames 0 to 2; the tilt is due at 0.05 s, which frame 3 is the first to reach.
  for (int f = 0; f < 3; ++f) Frame();
  EXPECT_EQ(Input::acceleration(), engine::Vector3::zero) << "no tilt before its time";
  Frame();  // frame 3: 0.05 s
  EXPECT_EQ(Input::acceleration(), (engine::Vector3{0.5f, -0.5f, 0.25f}));
  for (int f = 4; f < 63; ++f) Frame();
  EXPECT_EQ(Input::acceleration(), (engine::Vector3{0.5f, -0.5f, 0.25f})) << "kept frame after frame";
  Frame();  // frame 63: 1.05 s
  EXPECT_EQ(Input::acceleration(), engine::Vector3::zero);
  EXPECT_TRUE(player_->Finished());
}

TEST_F(ScriptPlayerTest, CommandsAtOneTimeActInOneFrameInScriptOrder) {
  Load("touch 1 began 10 10\ntouch 2 began 20 20\nclick A\nclick B\nwait 0.02\ntouch 1 ended 10 12\n");
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_THAT(clicks_, ElementsAre(Pair(0, "A"), Pair(0, "B")));
  // The wait of 0.02 s ends between frame 1 (0.0167 s) and frame 2 (0.0333 s), and a command acts
  // in the first frame that has reached its time.
  Frame();  // 1/60 s: not yet
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.y, 2.0f);
  EXPECT_TRUE(player_->Finished());
}

// Two phases of one finger at one time would replace each other before the frame reads them:
// the second, and what follows it, act in the next frame. A touch places the pointer, so a mouse
// command after one waits too; other fingers and keys keep the frame.
TEST_F(ScriptPlayerTest, EachPhaseOfAFingerHasAFrameOfItsOwn) {
  Load(
      "touch 0 began 10 10\ntouch 1 began 50 10\ntouch 0 moved 20 10\nkey a down\ntouch 1 ended 50 10\n"
      "touch 0 ended 20 10\nmouse 300 300 down\n");
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // The key itself conflicts with nothing, but it stands after the held-back move of finger 0, and
  // script order is kept.
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position.x, 20.0f);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The mouse press waits behind the lift, which has just placed the pointer; it acts in the
  // fourth frame.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition().x, 300.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(player_->Finished());
}

TEST_F(ScriptPlayerTest, ATouchOfTheGestureFingerWaitsForTheFrameAfterTheLift) {
  // The tap uses finger 0 for two frames, down and lift. Both touch commands are due at time 0 as
  // well, but they are put off to frames 2 and 3.
  Load("tap 100 200\ntouch 0 began 300 300\ntouch 0 moved 310 300\n");
  const std::vector<TouchRow> rows = {{1, TouchPhase::Began, 100, 200, 1},
                                      {1, TouchPhase::Ended, 100, 200, 1},
                                      {1, TouchPhase::Began, 300, 300, 1},
                                      {1, TouchPhase::Moved, 310, 300, 1}};
  for (std::size_t f = 0; f < rows.size(); ++f) {
    SCOPED_TRACE(::testing::Message() << "frame " << f);
    Frame();
    ExpectTouch(rows[f]);
  }
  EXPECT_TRUE(player_->Finished());
}

TEST_F(ScriptPlayerTest, ATrailingWaitIsPlayedOut) {
  // The key acts in frame 0, yet the script is not finished until the wait after it has run out.
  Load("key a down\nwait 0.1\n");
  for (int f = 0; f <= 6; ++f) {
    Frame();
    EXPECT_EQ(player_->Finished(), f >= 6) << f;  // frame 6 is at 0.1 s
  }
}

TEST_F(ScriptPlayerTest, ClicksThatCannotActAreCountedAndTheScriptGoesOn) {
  Load("click Missing\nclick Play\nclick Missing\nkey b down\n");
  Frame();
  // Counts the clicks for which the handler returned false: the two on Missing, not the one on
  // Play.
  EXPECT_EQ(player_->failedCommands(), 2);
  EXPECT_THAT(clicks_, ElementsAre(Pair(0, "Missing"), Pair(0, "Play"), Pair(0, "Missing")));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(ScriptPlayerTest, TheClockStaysExactOverALongScript) {
  // A day of waits summed in double precision still lands on the frame it names.
  std::string text;
  for (int i = 0; i < 8640; ++i) text += "wait 10\n";
  text += "key c down\n";
  EXPECT_DOUBLE_EQ(ScriptSeconds(ParseInputScript(text, "t.txt").commands), 86400.0);
  Load(text);
  // Advance is called directly with the times that matter, since stepping through a day would take
  // 5,184,000 frames. One frame before the end the key must still be up; at 86400 s exactly it
  // must go down.
  player_->Advance(86400.0 - 1.0 / 60.0);
  EXPECT_FALSE(player_->Finished());
  // Input shows what the player has fed it after a snapshot, so BeginFrame has to follow each
  // Advance before the key is read.
  InputFeed::BeginFrame(kDt);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
  player_->Advance(86400.0);
  InputFeed::BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_TRUE(player_->Finished());
}

TEST_F(ScriptPlayerTest, AnEmptyScriptIsFinishedAtOnce) {
  Load("# nothing\n");
  // With no commands there is nothing to wait for, so this holds before the first Advance; the
  // frame after it checks that playing on is harmless.
  EXPECT_TRUE(player_->Finished());
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace app
