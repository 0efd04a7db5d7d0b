// The events scene's probe names the particles inside it once a second, with the other reports,
// instead of in every frame: a ten-second run stays readable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

TEST(ParticleEventsProgramTest, TheProbeNamesItsParticlesOnceASecond) {
  for (const char* seed : {"1", "7"}) {
    SCOPED_TRACE(seed);
    const engine::testing_prefs::TempDir dir;
    const testing::ProgramResult r =
        testing::RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "ParticleEvents",
                             "--seed", seed, "--seconds", "10", "--timestamps"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::set<std::string> times;  // the times the probe wrote at
    int inside = 0;
    int total = 0;
    for (std::string line; std::getline(lines, line); ++total) {
      if (line.find("info: Particle ") == std::string::npos ||
          line.find(" is inside the manipulator") == std::string::npos)
        continue;
      ++inside;
      times.insert(line.substr(0, line.find(']') + 1));
    }
    EXPECT_GT(inside, 0) << r.out;
    EXPECT_LE(times.size(), 10U) << r.out;
    EXPECT_LT(total, 100) << r.out;
  }
}

}  // namespace
}  // namespace app
