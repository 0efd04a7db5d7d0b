// The program's frame loop driven by an input script steps through the particle demonstrations
// with the Return key; each scene shows its systems' label.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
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

// A click goes on from the picture to the examples; the button, still held in the new scene's
// first frames, waits for its systems to boot instead of emitting into a pool not made yet.
TEST(ParticleDemoProgramTest, AButtonHeldIntoTheExamplesSceneWaitsForItsSystems) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "held.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 3\nmouse 512 384 down\nwait 0.1\nmouse 512 384 up\nwait 0.5\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticlePicture",
                           "--seed", "1", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("info: scene loaded: ParticleExamples\n"));
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
}

// The lines of `out` that `pattern` is found in: for each, the whole match and its groups.
std::vector<std::vector<std::string>> Matches(const std::string& out, const std::regex& pattern) {
  std::vector<std::vector<std::string>> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, pattern)) found.emplace_back(m.begin(), m.end());
  }
  return found;
}

// The fountain's particles start their cycles at random phases, waiting out of sight for their
// first birth: none of them dies before it has lived a lifetime (2 s), and every death is where
// the fountain's particles fly, not at the parking place far above.
TEST(ParticleDemoProgramTest, TheFountainReportsOnlyDeathsOfParticlesThatLived) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleFountain",
                           "--workers", "4", "--seed", "1", "--seconds", "5"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Matches(r.out, std::regex(R"(info: Fountain: .*; (\d+) sparks, (.*))"));
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0][2], "no death yet");  // at 1 s and 2 s: the first births are under 2 s old
  EXPECT_EQ(lines[1][2], "no death yet");
  const std::regex death(R"((\d+) deaths, the last at \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
  for (std::size_t k = 2; k < lines.size(); ++k) {
    std::smatch m;
    const std::string text = lines[k][2];
    ASSERT_TRUE(std::regex_match(text, m, death)) << text;
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_LT(std::abs(std::stod(m[3])), 20.0) << text;  // near the fountain
    EXPECT_GT(std::stoi(lines[k][1]), 0);                // and the dying ones threw sparks
  }
}

// Every click throws a burst of confetti up from a fixed point: twelve in the air, then none once
// they have come down; two quick clicks throw twice as many.
TEST(ParticleDemoProgramTest, AClickInTheExamplesThrowsABurstOfConfetti) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "confetti.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 1\nmouse 400 300 down\nwait 0.1\nmouse 400 300 up\nwait 2\n"
                                   "mouse 400 300 down\nwait 0.05\nmouse 400 300 up\nwait 0.05\n"
                                   "mouse 400 300 down\nwait 0.05\nmouse 400 300 up\nwait 3\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleExamples",
                           "--workers", "4", "--seed", "1", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Matches(
      r.out, std::regex(R"(info: Particle examples: (\d+ confetti in the air|the confetti has come down))"));
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0][1], "12 confetti in the air");
  EXPECT_EQ(lines[1][1], "the confetti has come down");
  EXPECT_EQ(lines[2][1], "24 confetti in the air");
  EXPECT_EQ(lines[3][1], "the confetti has come down");
}

// The picture ripples in Perlin turbulence, off its pixels; moving the mouse to the right orbits
// the camera round it, and the picture narrows on the screen as it is seen from the side.
TEST(ParticleDemoProgramTest, ThePictureRipplesAndTheMouseOrbitsTheCameraRoundIt) {
  const engine::testing_prefs::TempDir dir;
  const auto script = dir / "orbit.txt";
  engine::testing_prefs::WriteFile(script,
                                   "wait 4\nmouse 500 400 move\nwait 0.5\nmouse 620 400 move\nwait 2\n");
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticlePicture",
                           "--workers", "4", "--seed", "1", "--script", script.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Matches(
      r.out,
      std::regex(
          R"(info: Picture: (\d+) of 197 pixels drawn, the farthest ([0-9.]+) from its pixel, (\d+) x (\d+) px on the screen)"));
  ASSERT_EQ(lines.size(), 6u) << r.out;
  double farthest = 0;
  for (const auto& m : lines) farthest = std::max(farthest, std::stod(m[2]));
  EXPECT_GT(farthest, 0.2);                   // the turbulence moves the pixels
  const int before = std::stoi(lines[3][3]);  // at 4 s, still face on
  const int after = std::stoi(lines[5][3]);   // turned 60 degrees round it
  EXPECT_LT(after, before * 2 / 3) << r.out;
  EXPECT_GT(after, before / 3) << r.out;
  EXPECT_NEAR(std::stoi(lines[5][4]), std::stoi(lines[3][4]), std::stoi(lines[3][4]) / 5);  // as tall
}

// The morph heads for the ring, the square and the strip in turn, two seconds each, taking each
// one's colours (the strip's white), and closes in on it; the tail's tip, skinned off the main
// thread, swings up and down.
TEST(ParticleDemoProgramTest, TheMeshesMorphFromShapeToShapeAndTheTailTipSwings) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleMeshes",
                           "--workers", "4", "--seed", "1", "--seconds", "8"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Matches(
      r.out,
      std::regex(
          R"(info: Meshes: the (\w+) in use; the morph ([0-9.]+) from the (\w+), its first particle (#[0-9A-F]{6}); the tail tip at \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))"));
  ASSERT_EQ(lines.size(), 7u) << r.out;
  const std::vector<std::string> heading = {"ring", "square", "square", "strip", "strip", "ring", "ring"};
  double low = 0, high = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k][0]);
    EXPECT_EQ(lines[k][3], heading[k]);
    const double distance = std::stod(lines[k][2]);
    if (k % 2 == 1)
      EXPECT_GT(distance, 1.0);  // just after the switch
    else
      EXPECT_LT(distance, 0.25);  // a second or more on its way
    low = std::min(low, std::stod(lines[k][6]));
    high = std::max(high, std::stod(lines[k][6]));
  }
  EXPECT_EQ(lines[3][4], "#FFFFFF");    // the strip has no colours: one for all
  EXPECT_NE(lines[1][4], lines[0][4]);  // the square's colours are not the ring's
  EXPECT_LT(low, -1.0);
  EXPECT_GT(high, 1.0);
}

// The sprayer sweeps its paint ray across the upper wall: the count grows by five a second and
// the last painted point is on the wall's face, somewhere along the stripe.
TEST(ParticleDemoProgramTest, TheSprayersRayPaintsAStripeAcrossTheWall) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticlePaint",
                           "--workers", "4", "--seed", "1", "--seconds", "4"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Matches(
      r.out,
      std::regex(
          R"(info: Paint: 0 positions painted; by the sprayer's ray (\d+), the last at \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\);)"));
  ASSERT_EQ(lines.size(), 3u) << r.out;
  std::set<std::string> places;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k][0]);
    EXPECT_EQ(std::stoi(lines[k][1]), 5 * static_cast<int>(k + 1));
    EXPECT_LT(std::abs(std::stod(lines[k][2])), 6.0);
    EXPECT_EQ(lines[k][3], "2.5");
    EXPECT_EQ(lines[k][4], "2.5");
    places.insert(lines[k][2]);
  }
  EXPECT_EQ(places.size(), 3u);  // it sweeps
}

}  // namespace
}  // namespace app
