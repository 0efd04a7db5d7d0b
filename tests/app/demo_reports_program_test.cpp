// Each demonstration scene reports what a person would see it do: `petcare run --scene NAME` with
// a short script prints, in order, the lines that show the effect (a ball marked or made, a label
// changed, a stroke matched and its score, the stick's axis, the showcase's speed and face).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

// One scene, the input script fed to it and the output it must give. An entry of `lines` has to
// match from the start of an output line, but may stop before its end.
struct DemoCase {
  std::string scene;
  std::string script;
  std::vector<std::string> lines;  // expected in this order, each a part of one output line
};

// GoogleTest finds this by argument type and uses it to print the parameter, so a failure names
// the scene instead of dumping the script.
void PrintTo(const DemoCase& demo, std::ostream* os) { *os << demo.scene; }

// A mouse stroke through `points`, one move every 0.02 s, then half a second's rest.
std::string Stroke(const std::vector<std::pair<int, int>>& points) {
  // Needs at least one point, since the first and last are read directly. The press and the first
  // move share a position. A stroke of 21 points takes 21 waits of 0.02 s and one more before the
  // release, 0.44 s in all.
  std::string script =
      "mouse " + std::to_string(points[0].first) + " " + std::to_string(points[0].second) + " down\n";
  for (const auto& [x, y] : points)
    script += "wait 0.02\nmouse " + std::to_string(x) + " " + std::to_string(y) + " move\n";
  script += "wait 0.02\nmouse " + std::to_string(points.back().first) + " " +
            std::to_string(points.back().second) + " up\nwait 0.5\n";
  return script;
}

// Upright, it runs from 300 600 down to 500 200 and up to 700 600; upside down, from 300 200 to
// 500 600 and back to 700 200. The second loop starts at 1 so that the corner is not entered
// twice, which gives 21 points.
std::vector<std::pair<int, int>> Vee(bool upsideDown) {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i <= 10; ++i) points.emplace_back(300 + 20 * i, upsideDown ? 200 + 40 * i : 600 - 40 * i);
  for (int i = 1; i <= 10; ++i) points.emplace_back(500 + 20 * i, upsideDown ? 600 - 40 * i : 200 + 40 * i);
  return points;
}

// A level stroke from 300 400 to 700 400 in 11 points, used as the shape that must not match.
std::vector<std::pair<int, int>> Line() {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i <= 10; ++i) points.emplace_back(300 + 40 * i, 400);
  return points;
}

// The scripts are timed: waits let the scene start, and let an effect appear before the next
// input. Coordinates in them and in the expected lines are screen positions, so moving an object
// in a scene can require changes here.
std::vector<DemoCase> Cases() {
  // Some entries are cut short to leave the rest open: `Ball2 ball at 8` accepts any x beginning
  // with 8. In the pinch case the fingers are 40, then 80, then 120 apart, so each move widens the
  // gap by 40, the number on the label. The stroke case ends with the upright V again, which shows
  // that the failed strokes before it did not replace the template.
  return {
      {"TouchPhysicsDemo",
       "wait 1\ntap 312 168\nwait 1\ntap 600 500\nwait 2\ntap 312 168\nwait 1\ndrag 712 168 900 300 "
       "0.3\nwait 2\n",
       {"screen: Ball0 ball at 312 168", "screen: tap marker at 312 168", "screen: spawned ball at 600 ",
        "screen: tap marker gone", "screen: Ball2 ball at 8"}},
      {"TouchManipulateDemo",
       "wait 1\ndrag 512 384 600 384 0.5\nwait 1\n",
       {"screen: Card cube at 512 384", "screen: Card cube at 574 384"}},
      {"TouchPairDemo",
       "wait 1\ntouch 0 began 160 584\ntouch 1 began 200 584\nwait 0.1\ntouch 0 moved 140 584\n"
       "touch 1 moved 220 584\nwait 0.1\ntouch 0 moved 120 584\ntouch 1 moved 240 584\nwait 0.1\n"
       "touch 0 ended 120 584\ntouch 1 ended 240 584\nwait 1\ntouch 0 began 500 317\ntouch 1 began 525 317\n"
       "wait 0.05\ntouch 0 ended 500 317\ntouch 1 ended 525 317\nwait 1\n",
       {"screen: PinchLabel: \"Pinch me\"", "screen: Pinch cube at 179 584",
        "screen: PinchLabel: \"Pinch: 40\"", "screen: PinchLabel: \"Pinch me\"", "screen: Tap cube turns ("}},
      {"TouchLayerDemo",
       "wait 1\ntap 512 300\nwait 0.5\ntap 712 317\nwait 0.5\ntap 100 600\nwait 1\n",
       {"screen: LayerLabel: \"Nothing picked\"", "screen: SpecialA cube turns (",
        "screen: LayerLabel: \"Layer: Special\"", "screen: TouchableB cube turns (",
        "screen: LayerLabel: \"Layer: Touchable\"", "screen: LayerLabel: \"Touch in a reserved area\""}},
      {"TouchDemoMenu",
       "wait 1\ndrag 300 384 700 384 0.2\nwait 1\n",
       {"screen: Cube0 cube at 512 384", "screen: Cube0 cube gone", "screen: Cube1 cube at 570 384"}},
      {"StrokeGestureDemo",
       "wait 0.5\n" + Stroke(Vee(false)) + Stroke(Line()) + Stroke(Vee(true)) + Stroke(Vee(false)),
       {"info: stroke matched the V: score 1.00", "screen: Surface cube turns green",
        "info: stroke did not match the V: score 0.00", "screen: Surface cube turns red",
        "info: stroke did not match the V", "info: stroke matched the V: score 1.00",
        "screen: Surface cube turns green"}},
      {"JoystickDemo",
       "wait 0.5\ndrag 150 150 150 300 1\nwait 1\n",
       {"info: stick MoveJoystick: centre at 130 130", "screen: Mover cube at 512 366",
        "info: stick MoveJoystick: axis x 0.1, y 0.1", "info: stick MoveJoystick: axis x 0.2, y 1.0",
        "info: stick MoveJoystick: released", "screen: Mover cube at 547 440"}},
      {"Showcase",
       "wait 0.5\nclick SpeedButton\nwait 0.5\nclick SpeedButton\nwait 0.5\nclick ShapeButton\nwait 0.5\n"
       "mouse 512 384 down\nwait 0.1\nmouse 600 384 move\nwait 0.5\nmouse 600 384 up\nwait 1\n",
       {"screen: dog Corgi at 512 329", "info: Corgi: speed level 1", "info: Corgi: speed level 2",
        "info: Corgi: face shape Smile", "screen: dog Beagle at 339 348"}},
  };
}

class DemoReportsProgramTest : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoReportsProgramTest, TheDemoReportsWhatItDoes) {
  const DemoCase& demo = GetParam();
  // A preferences file of its own keeps what one scene saves from affecting another.
  const engine::testing_prefs::TempDir dir;
  testing::ProgramOptions options;
  options.input = demo.script;
  // The fixed seed makes random choices repeatable, and the dash makes the program read the script
  // from the input set above.
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", demo.scene, "--seed", "1", "--prefs",
                           (dir / "demo.prefs").string(), "--script", "-"},
                          options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("error:")));
  EXPECT_THAT(r.out, ::testing::StartsWith("info: scene loaded: " + demo.scene + "\n"));
  // The search position only moves forward, which enforces the order. An entry listed twice, such
  // as the `Pinch me` label, must therefore be printed twice.
  std::size_t at = 0;
  for (const std::string& line : demo.lines) {
    // The leading newline ties the match to a line start. The very first output line has none
    // before it, but that one was checked above.
    const std::size_t found = r.out.find("\n" + line, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << r.out;
    // This is the last matched character, because `found` is at the newline before the line. The
    // newline that follows stays available to the next search, so neighbouring lines can both
    // match.
    at = found + line.size();
  }
}

// Scene names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Demos, DemoReportsProgramTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DemoCase>& param) { return param.param.scene; });

}  // namespace
}  // namespace app
