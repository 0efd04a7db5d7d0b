// What the component probe plays, played through the program as a player would: each probe script
// of a demonstration shows its scene's effect, and each run of the probe's game path plays to its
// end with every command acting (no click refused as covered, none on a missing button).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"
#include "tests/scenes/probe/game_path.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Script and fixture paths are built from the directory that holds PETCARE_README; saves go to a
// temporary directory instead.
const fs::path kSourceDir = fs::path(PETCARE_README).parent_path();

struct ProbeScript {
  std::string scene;
  std::vector<std::string> lines;  // parts of output lines, in order
};

class ProbeScriptProgramTest : public ::testing::TestWithParam<ProbeScript> {};

TEST_P(ProbeScriptProgramTest, ShowsTheScenesEffect) {
  const ProbeScript& probe = GetParam();
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r = testing::RunProgram(
      {"run", "--scene", probe.scene, "--seed", "1", "--prefs", (dir / "prefs.txt").string(), "--script",
       (kSourceDir / "tests" / "scenes" / "probe" / "scripts" / (probe.scene + ".txt")).string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Each search starts where the last match ended, so the parts must come in this order, with
  // other output allowed between them. A part need not be a whole line: "turned (0, 8" accepts any
  // second number that begins with 8, such as 85.
  std::size_t at = 0;
  for (const std::string& line : probe.lines) {
    const std::size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << r.out;
    at = found + line.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ProbeScriptProgramTest,
    ::testing::Values(ProbeScript{"ScreenScriptsDemo",
                                  {"info: Door: hint shown",
                                   "screen: GUI Label: \"Press F to open or close the door\"",
                                   "info: DoorLeaf: turned (0, 8", "screen: flower at 600 184"}},
                      ProbeScript{"StrokeGestureDemo",
                                  {"info: stroke matched the V", "screen: Surface cube turns green",
                                   "info: stroke did not match the V", "screen: Surface cube turns red"}}),
    [](const ::testing::TestParamInfo<ProbeScript>& param) { return param.param.scene; });

TEST(ProbeGamePathProgramTest, EveryRunPlaysWithEachCommandActing) {
  const std::vector<scenes::probe::GameRun> runs =
      scenes::probe::ReadGamePath(scenes::probe::GamePathFile(kSourceDir));
  // Without this floor an empty list would let the loop below pass having played nothing.
  ASSERT_GE(runs.size(), 10U);
  const engine::testing_prefs::TempDir dir;
  const fs::path scripts = kSourceDir / "tests" / "app" / "scripts";
  for (const scenes::probe::GameRun& run : runs) {
    SCOPED_TRACE(run.script);
    const fs::path save = dir / (run.save + ".prefs");
    // Runs with the same save name share one file and go on from each other in list order, so a
    // fixture only seeds a save that is not there yet.
    if (!run.fixture.empty() && !fs::exists(save)) fs::copy_file(scripts / run.fixture, save);
    std::vector<std::string> args = {"run",         "--seed",   "1",
                                     "--clock",     run.clock,  "--prefs",
                                     save.string(), "--script", (scripts / run.script).string()};
    // An empty scene leaves the choice of the first scene to the program.
    if (!run.scene.empty()) args.insert(args.end(), {"--scene", run.scene});
    const testing::ProgramResult r = testing::RunProgram(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // A click that cannot act writes a "warning:" line to standard error, so none may appear
    // there.
    EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  }
}

}  // namespace
}  // namespace app
