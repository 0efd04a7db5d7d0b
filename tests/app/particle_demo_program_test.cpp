// The program's frame loop driven by an input script steps through the particle demonstrations
// with the Return key; each scene shows its systems' label.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ParticleDemoProgramTest, ReturnCyclesThreeDemonstrationScenesEachShowingItsSystems) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "cycle.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 1.5\n"
                                   "key return down\nkey return up\nwait 1.5\n"
                                   "key return down\nkey return up\nwait 1.5\n"
                                   "key return down\nkey return up\nwait 1.5\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleFountain",
                           "--workers", "4", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  std::size_t at = 0;
  for (const std::string scene :
       {"ParticleFountain", "ParticlePicture", "ParticleExamples", "ParticleRings"}) {
    SCOPED_TRACE(scene);
    at = r.out.find("info: scene loaded: " + scene + "\n", at);
    ASSERT_NE(at, std::string::npos) << r.out;
  }
  for (const std::string label :
       {R"(screen: GUI Label: "Fountain: 600 - transform\n)",
        R"(screen: GUI Label: "Picture: 197 - state\n")", R"(Volleys: 300 - script\n)",
        R"(screen: GUI Label: "Rings: 240 - script\nSwirl: 300 - transform\n)"})
    EXPECT_THAT(r.out, HasSubstr(label));
  EXPECT_THAT(r.out, HasSubstr(R"(screen: GUI Label: "FPS: 60.0 - max 60.0 - min 60.0")"));
}

// The rings scene reports a click's burst, the swirl's fading and box, and the beads its global
// markers hold, each line only when something changed.
TEST(ParticleDemoProgramTest, TheRingsSceneReportsItsBurstsFadingBoxAndMarkers) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "rings.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 1\nmouse 400 300 down\nwait 0.1\nmouse 400 300 up\nwait 6\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleRings",
                           "--workers", "4", "--seed", "1", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("info: Rings: a burst placed at ("));
  EXPECT_THAT(r.out,
              ContainsRegex(R"(Rings: swirl 300 of 300 shown \(0 fading, back\), [1-9][0-9]* in the box)"));
  EXPECT_THAT(r.out, ContainsRegex(R"(Rings: swirl [0-9]+ of 300 shown \(100 fading, hidden\))"));
  EXPECT_THAT(r.out, ContainsRegex(R"(; [1-9][0-9]* of 90 beads held at 3 markers)"));
  std::istringstream lines(r.out);
  std::string previous, line;
  while (std::getline(lines, line)) {
    if (line.rfind("info: Rings: swirl", 0) != 0) continue;
    EXPECT_NE(line, previous) << "a line repeats unchanged";
    previous = line;
  }
}

// The snapshots scene steps through its looks by itself, each blended in, and reports how far the
// swarm spreads once the blend is done: the burst look spreads wider than the fountain.
TEST(ParticleDemoProgramTest, TheSnapshotsSceneBlendsItsLooksInTurn) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleSnapshots",
                           "--workers", "4", "--seed", "1", "--seconds", "16"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::regex loaded(R"(info: Snapshots: '(\w+)' loaded, blending in over 1\.0 s)");
  const std::regex spread(R"(info: Snapshots: the swarm spreads ([0-9.]+) around its centre)");
  std::vector<std::pair<std::string, double>> spreads;
  std::istringstream lines(r.out);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, m, loaded)) spreads.emplace_back(m[1], -1.0);
    if (std::regex_match(line, m, spread) && !spreads.empty()) spreads.back().second = std::stod(m[1]);
  }
  ASSERT_EQ(spreads.size(), 2u) << r.out;
  EXPECT_EQ(spreads[0].first, "Fountain");
  EXPECT_EQ(spreads[1].first, "Burst");
  EXPECT_GT(spreads[1].second, spreads[0].second);
}

// A click on the spinner switches it off, and holding the button makes the magnet pull until it
// is let go: each is one line when it happens, in that order.
TEST(ParticleDemoProgramTest, TheEventsSceneReportsTheSpinnerSwitchAndTheMagnetsPull) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "events.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 1\nmouse 512 384 down\nwait 0.1\nmouse 512 384 up\nwait 1\n"
                                   "mouse 700 600 down\nwait 2\nmouse 700 600 up\nwait 3\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleEvents",
                           "--workers", "4", "--seed", "1", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::size_t off =
      r.out.find("info: Particle events: a click switched the spinner off: it slows down\n");
  const std::size_t pull = r.out.find("info: Particle events: the magnet pulls the column toward it\n");
  const std::size_t go = r.out.find("info: Particle events: the magnet lets the column go\n");
  ASSERT_NE(off, std::string::npos) << r.out;
  ASSERT_NE(pull, std::string::npos) << r.out;
  ASSERT_NE(go, std::string::npos) << r.out;
  EXPECT_LT(off, pull);
  EXPECT_LT(pull, go);
  EXPECT_THAT(r.out.substr(off), HasSubstr("degrees/s (idle)"));
}

// The rain falls only while the walker passes near it, and its drops bounce off a 2-D collider.
TEST(ParticleDemoProgramTest, TheExamplesRainFallsWhileTheWalkerIsNearAndBouncesOffTheShelf) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleExamples",
                           "--workers", "4", "--seed", "1", "--seconds", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::size_t off = r.out.find("info: Particle examples: the walker at x = -9.0, the rain stops\n");
  const std::size_t on = r.out.find("the rain falls\n");
  const std::size_t bounced = r.out.find("drops bounced off the 2-D shelf\n");
  const std::size_t after = r.out.find("the rain stops\n", on);
  ASSERT_NE(off, std::string::npos) << r.out;
  ASSERT_NE(on, std::string::npos) << r.out;
  ASSERT_NE(bounced, std::string::npos) << r.out;
  ASSERT_NE(after, std::string::npos) << r.out;
  EXPECT_LT(off, on);
  EXPECT_LT(on, bounced);
  EXPECT_LT(bounced, after);
}

}  // namespace
}  // namespace app
