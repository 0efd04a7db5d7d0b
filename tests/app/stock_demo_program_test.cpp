// The stock-script demonstrations as the program plays them: the ball rolls under the Forward
// button and steers by the device's tilt, the walkers turn with the mouse and say when the cursor
// is locked and freed, both cars of the route demonstration lap, and the runner says when it
// crouches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

testing::ProgramResult Play(const std::string& scene, const std::string& script) {
  const engine::testing_prefs::TempDir dir;
  const auto path = dir / "script.txt";
  engine::testing_prefs::WriteFile(path, script);
  testing::ProgramResult r = testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene",
                                                  scene, "--seed", "1", "--script", path.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  return r;
}

// The lines of `out` that start with `prefix`.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(prefix)) lines.push_back(line);
  return lines;
}

struct Report {
  float x = 0, y = 0, z = 0;
  int facing = 0;
};

// "info: NAME at (x, y, z)" with an optional " facing N".
Report Parse(const std::string& line, const std::string& name) {
  Report r;
  const std::string format = "info: " + name + " at (%f, %f, %f) facing %d";
  std::sscanf(line.c_str(), format.c_str(), &r.x, &r.y, &r.z, &r.facing);
  return r;
}

TEST(StockDemoProgramTest, TheBallRollsForwardByTorqueAndStaysOnTheCourse) {
  const auto r = Play("RollingBallDemo",
                      "wait 0.2\n"
                      "touch 1 began 160 200\n"  // Forward, held 3 s
                      "wait 3\n"
                      "touch 1 ended 160 200\n"
                      "wait 0.5\n");
  const auto reports = Lines(r.out, "info: Ball at");
  ASSERT_GE(reports.size(), 3u) << r.out;
  const Report last = Parse(reports.back(), "Ball");
  EXPECT_GT(last.z, 3.0f) << reports.back();
  EXPECT_LT(last.z, 20.0f) << "rolled, not flung: " << reports.back();
  EXPECT_NEAR(last.x, 0.0f, 0.5f);
  EXPECT_NEAR(last.y, 0.5f, 0.5f) << "still on the course";
}

// A sideways tilt steers the ball while the device reports one; with none the Left button steers
// again.
TEST(StockDemoProgramTest, TiltingTheDeviceSteersTheBallUntilTheTiltIsGone) {
  const auto r = Play("RollingBallDemo",
                      "wait 0.2\n"
                      "tilt 0.42 -0.91 0\n"  // 25 degrees to the right: a full turn
                      "wait 1\n"
                      "tilt 0 0 0\n"  // no reading: the buttons steer
                      "wait 1\n"
                      "touch 1 began 70 120\n"  // Left, held 3 s
                      "wait 3\n"
                      "touch 1 ended 70 120\n"
                      "wait 0.5\n");
  const auto on = r.out.find("info: Tilt steering on\n");
  const auto off = r.out.find("info: Tilt steering off\n");
  ASSERT_NE(on, std::string::npos) << r.out;
  ASSERT_NE(off, std::string::npos) << r.out;
  EXPECT_LT(on, off);
  float furthest = 0.0f;
  Report last;
  for (const std::string& line : Lines(r.out, "info: Ball at")) {
    last = Parse(line, "Ball");
    furthest = std::max(furthest, last.x);
    EXPECT_NEAR(last.z, 0.0f, 0.1f) << "steered, not driven forward: " << line;
  }
  EXPECT_GT(furthest, 2.0f) << r.out;
  EXPECT_LT(last.x, furthest - 2.0f) << "the Left button brings it back: " << r.out;
}

TEST(StockDemoProgramTest, TheWalkersTurnWithTheMouseAndSayWhenTheCursorIsFreed) {
  for (const std::string scene : {"FootstepWalkerDemo", "RigidbodyWalkerDemo"}) {
    SCOPED_TRACE(scene);
    const auto r = Play(scene,
                        "mouse 500 400 move\n"
                        "wait 0.5\n"
                        "mouse 600 400 move\n"  // 100 pixels right: 10 look units, 20 degrees
                        "wait 0.5\n"
                        "mouse 550 400 move\n"  // back 10 degrees
                        "wait 0.5\n"
                        "key escape down\n"
                        "key escape up\n"
                        "wait 0.5\n");
    const auto reports = Lines(r.out, "info: Walker at");
    ASSERT_GE(reports.size(), 2u) << r.out;
    EXPECT_EQ(Parse(reports.front(), "Walker").facing, 0) << reports.front();
    EXPECT_EQ(Parse(reports.back(), "Walker").facing, 10) << reports.back();
    bool turnedRight = false;
    for (const std::string& line : reports) turnedRight = turnedRight || Parse(line, "Walker").facing == 20;
    EXPECT_TRUE(turnedRight) << r.out;
    for (std::size_t i = 1; i < reports.size(); ++i)
      EXPECT_NE(reports[i], reports[i - 1]) << "once per change";
    const auto locked = r.out.find("info: Cursor locked\n");
    const auto freed = r.out.find("info: Cursor freed\n");
    ASSERT_NE(locked, std::string::npos) << r.out;
    EXPECT_GT(freed, locked);
    EXPECT_EQ(Lines(r.out, "info: Cursor").size(), 2u);
  }
}

// A tap on the jump button moves the pointer to the button, but the mouse has not moved: its next
// placement turns nothing, and the move after it turns the walker 20 degrees right.
TEST(StockDemoProgramTest, AJumpTapDoesNotTurnTheWalkersOnTheNextMouseMove) {
  for (const std::string scene : {"FootstepWalkerDemo", "RigidbodyWalkerDemo"}) {
    SCOPED_TRACE(scene);
    const auto r = Play(scene,
                        "wait 0.5\n"
                        "tap 874 150\n"  // jump
                        "wait 1.5\n"
                        "mouse 500 400 move\n"
                        "wait 0.6\n"
                        "mouse 600 400 move\n"
                        "wait 0.6\n");
    const auto reports = Lines(r.out, "info: Walker at");
    ASSERT_GE(reports.size(), 2u) << r.out;
    for (const std::string& line : reports) {
      const int facing = Parse(line, "Walker").facing;
      EXPECT_TRUE(facing == 0 || facing == 20) << line;
    }
    EXPECT_EQ(Parse(reports.back(), "Walker").facing, 20) << r.out;
  }
}

// The strafe button steps the walker sideways while held and the look pad turns it; the pace
// bar keeps the runner going forward after the finger has left it.
TEST(StockDemoProgramTest, TheStrafeButtonsTheLookPadAndThePaceBarDriveTheCharacters) {
  const auto walk = Play("FootstepWalkerDemo",
                         "wait 0.3\n"
                         "touch 0 began 730 150\n"  // StrafeRight, held 1 s
                         "wait 1\n"
                         "touch 0 ended 730 150\n"
                         "wait 0.5\n"
                         "touch 0 began 700 450\n"  // the look pad: a swipe to the right
                         "wait 0.1\n"
                         "touch 0 moved 740 450\n"
                         "wait 0.1\n"
                         "touch 0 moved 780 450\n"
                         "wait 0.1\n"
                         "touch 0 ended 780 450\n"
                         "wait 0.5\n");
  const auto walker = Lines(walk.out, "info: Walker at");
  ASSERT_GE(walker.size(), 2u) << walk.out;
  const Report last = Parse(walker.back(), "Walker");
  EXPECT_GT(last.x, 3.0f) << walker.back();
  EXPECT_NEAR(last.z, 0.0f, 0.05f);
  EXPECT_GT(last.facing, 0) << "turned right by the swipe";
  EXPECT_LT(last.facing, 30);

  const auto run = Play("AnimatedCharacterDemo",
                        "wait 0.3\n"
                        "drag 512 700 662 700 0.5\n"  // the pace bar's handle to the right end
                        "wait 1.5\n");
  const auto runner = Lines(run.out, "info: Runner at");
  ASSERT_GE(runner.size(), 2u) << run.out;
  EXPECT_GT(Parse(runner.back(), "Runner").z, 2.0f) << runner.back();
}

TEST(StockDemoProgramTest, BothCarsLapTheSquareAndNextCarSaysWhichOneDrives) {
  const auto r = Play("RouteTrackerDemo",
                      "wait 15\n"
                      "click NextCar\n"
                      "wait 17\n");
  EXPECT_THAT(r.out, HasSubstr("info: Car label: Smooth car\n"));
  EXPECT_THAT(r.out, HasSubstr("info: Smooth car lap 1\n"));
  const auto switched = r.out.find("info: Car label: Waypoint car\n");
  ASSERT_NE(switched, std::string::npos) << r.out;
  const auto lapped = r.out.find("info: Waypoint car lap 1\n");
  EXPECT_NE(lapped, std::string::npos) << r.out;
  EXPECT_GT(lapped, switched);
}

TEST(StockDemoProgramTest, TheRunnerSaysWhenItCrouchesAndStandsUp) {
  const auto r = Play("AnimatedCharacterDemo",
                      "wait 0.2\n"
                      "key c down\n"
                      "wait 0.5\n"
                      "key c up\n"
                      "wait 0.5\n");
  EXPECT_EQ(Lines(r.out, "info: Runner crouches").size(), 1u) << r.out;
  const auto crouched = r.out.find("info: Runner crouches\n");
  const auto stood = r.out.find("info: Runner stands up\n");
  ASSERT_NE(stood, std::string::npos) << r.out;
  EXPECT_GT(stood, crouched);
  EXPECT_EQ(Lines(r.out, "info: Runner at").size(), 1u) << "standing still: one position line";
}

}  // namespace
}  // namespace app
