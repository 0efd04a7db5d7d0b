// The touch demonstrations whose effect the screen does not show, as the program logs them: the
// on-screen buttons of ButtonDemo (one at each anchor, pressed, held and released, their active
// look, and the reserved area that keeps a press on a button from summoning the stick behind),
// and the size and turn that two fingers give TouchManipulateDemo's card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

testing::ProgramResult Play(const std::string& scene, const std::string& script) {
  const engine::testing_prefs::TempDir dir;
  testing::ProgramOptions options;
  options.input = script;
  testing::ProgramResult r = testing::RunProgram(
      {"run", "--scene", scene, "--seed", "1", "--prefs", (dir / "demo.prefs").string(), "--script", "-"},
      options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  return r;
}

// The lines of `out` that contain `part`, in order.
std::vector<std::string> Lines(const std::string& out, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

struct Anchored {
  std::string button;
  int x = 0;
  int y = 0;  // the centre of its square, screen pixels from the bottom left
};

const std::vector<Anchored>& Buttons() {
  static const std::vector<Anchored> buttons = {
      {"TopLeftButton", 32, 736},    {"TopCenterButton", 512, 736},    {"TopRightButton", 992, 736},
      {"MiddleLeftButton", 32, 384}, {"MiddleCenterButton", 512, 384}, {"MiddleRightButton", 992, 384},
      {"BottomLeftButton", 32, 32},  {"BottomCenterButton", 512, 32},  {"BottomRightButton", 992, 32},
  };
  return buttons;
}

TEST(ButtonDemoProgramTest, ATapOnTheButtonOfEachAnchorPressesAndReleasesItInItsActiveLook) {
  std::string script = "wait 0.5\n";
  for (const Anchored& b : Buttons())
    script += "tap " + std::to_string(b.x) + " " + std::to_string(b.y) + "\nwait 0.3\n";
  const testing::ProgramResult r = Play("ButtonDemo", script);
  for (const Anchored& b : Buttons()) {
    SCOPED_TRACE(b.button);
    const std::string prefix = "info: button " + b.button + ": ";
    EXPECT_THAT(
        Lines(r.out, prefix),
        ElementsAre(prefix + "at " + std::to_string(b.x) + " " + std::to_string(b.y), prefix + "pressed",
                    prefix + "active look", prefix + "released", prefix + "normal look"));
  }
  EXPECT_THAT(Lines(r.out, "stick"), IsEmpty());
}

TEST(ButtonDemoProgramTest, AFingerKeptOnAButtonHoldsItEveryFrameUntilItLifts) {
  const testing::ProgramResult r =
      Play("ButtonDemo", "wait 0.5\ntouch 0 began 992 32\nwait 0.1\ntouch 0 ended 992 32\nwait 0.3\n");
  const std::string prefix = "info: button BottomRightButton: ";
  // Six frames down: the first presses, the next five hold (the folder counts the repeats).
  EXPECT_THAT(
      Lines(r.out, prefix),
      ElementsAre(prefix + "at 992 32", prefix + "pressed", prefix + "active look", prefix + "held",
                  prefix + "held [repeated 4 more times]", prefix + "released", prefix + "normal look"));
}

TEST(ButtonDemoProgramTest, ATouchBegunOnAButtonIsTheButtonsAloneAndOneOnFreeScreenShowsTheStick) {
  const testing::ProgramResult r =
      Play("ButtonDemo", "wait 0.5\ndrag 512 384 512 500 0.5\nwait 0.5\ndrag 300 300 300 400 0.5\nwait 1\n");
  const std::string prefix = "info: button MiddleCenterButton: ";
  // Slid off while held, the button goes idle without a release.
  const std::vector<std::string> button = Lines(r.out, prefix);
  EXPECT_THAT(button,
              ElementsAre(prefix + "at 512 384", prefix + "pressed", prefix + "active look", prefix + "held",
                          HasSubstr(prefix + "held [repeated"), prefix + "normal look"));
  // Only the second drag summons the stick, where it began, and it moves the cube forward.
  const std::vector<std::string> stick = Lines(r.out, "info: stick DynamicJoystick: ");
  ASSERT_GE(stick.size(), 4u) << r.out;
  EXPECT_EQ(stick.front(), "info: stick DynamicJoystick: shown at 300 300");
  EXPECT_EQ(stick.back(), "info: stick DynamicJoystick: hidden");
  EXPECT_THAT(stick, ::testing::Contains("info: stick DynamicJoystick: axis x 0.0, y 1.0"));
  EXPECT_LT(r.out.find(button.back()), r.out.find(stick.front()));
  EXPECT_THAT(Lines(r.out, "screen: Mover cube at"),
              ElementsAre("screen: Mover cube at 333 366", "screen: Mover cube at 347 391"));
}

TEST(TouchManipulateDemoProgramTest, TwoFingersPinchTheCardOutAndInAndTwistIt) {
  const testing::ProgramResult r =
      Play("TouchManipulateDemo",
           "wait 1\n"
           "touch 0 began 462 384\ntouch 1 began 562 384\nwait 0.1\n"
           "touch 0 moved 442 384\ntouch 1 moved 582 384\nwait 0.1\n"  // 40 apart
           "touch 0 moved 462 384\ntouch 1 moved 562 384\nwait 0.1\n"  // 40 closer
           "touch 0 ended 462 384\ntouch 1 ended 562 384\nwait 1\n"
           "touch 0 began 462 384\ntouch 1 began 562 384\nwait 0.1\n"
           "touch 0 moved 462 404\ntouch 1 moved 562 364\nwait 0.1\n"  // clockwise
           "touch 0 ended 462 404\ntouch 1 ended 562 364\nwait 1\n");
  // A pinch changes the scale by the frame time x the pixels / 25; the twist's distance change
  // pinches out a little too.
  EXPECT_THAT(Lines(r.out, "info: Card: "), ElementsAre("info: Card: scale 2.03, turned 0.0 degrees",
                                                        "info: Card: scale 2.00, turned 0.0 degrees",
                                                        "info: Card: scale 2.01, turned -21.8 degrees"));
}

}  // namespace
}  // namespace app
