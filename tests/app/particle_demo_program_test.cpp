// The program's frame loop driven by an input script steps through the particle demonstrations
// with the Return key; each scene shows its systems' label.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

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

}  // namespace
}  // namespace app
