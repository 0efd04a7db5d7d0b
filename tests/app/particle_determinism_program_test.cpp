// Every particle scene prints and saves the same bytes for any number of worker threads and from
// run to run: a few simulated seconds of each, with 0, 1, 4 and 8 workers, twice each, the runs
// of one scene side by side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

struct ProgramRun {
  int workers = 0;
  testing::ProgramResult result;
  std::string save;
};

// Mouse clicks, a held button and a drag in the middle of the screen, for the scenes that paint,
// burst, switch and pull on them; a plain wait for the scenes a click advances.
constexpr const char* kPointerScript =
    "wait 0.5\nmouse 400 300 down\nwait 0.1\nmouse 400 300 up\nwait 0.6\n"
    "mouse 300 250 down\nwait 0.5\nmouse 500 350 move\nwait 0.5\nmouse 500 350 up\n"
    "drag 300 250 500 350 0.6\nwait 1.2\n";
constexpr const char* kWaitScript = "wait 4\n";

struct SceneRun {
  const char* scene;
  const char* script;
  friend void PrintTo(const SceneRun& run, std::ostream* out) { *out << run.scene; }
};

class ParticleDeterminism : public ::testing::TestWithParam<SceneRun> {};

TEST_P(ParticleDeterminism, OutputAndSaveAreTheSameForAnyNumberOfWorkersAndEveryRun) {
  const TempDir dir;
  const auto script = dir / "script.txt";
  WriteFile(script, GetParam().script);
  std::vector<std::future<ProgramRun>> runs;
  int k = 0;
  for (int workers : {0, 1, 4, 8})
    for (int repeat = 0; repeat < 2; ++repeat) {
      const auto save = dir / ("prefs" + std::to_string(k++) + ".txt");
      runs.push_back(std::async(std::launch::async, [=] {
        ProgramRun run;
        run.workers = workers;
        run.result = testing::RunProgram({"run", "--scene", GetParam().scene, "--script", script.string(),
                                          "--seed", "1", "--clock", "2026-01-01T08:00:00Z", "--workers",
                                          std::to_string(workers), "--prefs", save.string()});
        run.save = ReadFile(save);
        return run;
      }));
    }
  std::vector<ProgramRun> done;
  for (auto& run : runs) done.push_back(run.get());
  const ProgramRun& first = done.front();
  ASSERT_EQ(first.result.status, 0) << first.result.err;
  EXPECT_THAT(first.result.err, Not(HasSubstr("error:")));
  EXPECT_THAT(first.result.out, HasSubstr(std::string("scene loaded: ") + GetParam().scene));
  for (std::size_t i = 1; i < done.size(); ++i) {
    SCOPED_TRACE(std::to_string(done[i].workers) + " workers, run " + std::to_string(i % 2 + 1));
    EXPECT_EQ(done[i].result.status, first.result.status);
    EXPECT_EQ(done[i].result.out, first.result.out);
    EXPECT_EQ(done[i].result.err, first.result.err);
    EXPECT_EQ(done[i].save, first.save);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryParticleScene, ParticleDeterminism,
    ::testing::Values(SceneRun{"ParticleFountain", kWaitScript}, SceneRun{"ParticlePicture", kWaitScript},
                      SceneRun{"ParticleExamples", kPointerScript}, SceneRun{"ParticleRings", kPointerScript},
                      SceneRun{"ParticleSnapshots", kPointerScript}, SceneRun{"ParticleMeshes", kWaitScript},
                      SceneRun{"ParticlePaint", kPointerScript}, SceneRun{"ParticleEvents", kPointerScript},
                      SceneRun{"EffectUtilities", kPointerScript}),
    [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace app
