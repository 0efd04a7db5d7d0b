// Every particle scene prints and saves the same bytes for any number of worker threads and from
// run to run: a few simulated seconds of each, with 0, 1, 4 and 8 workers, twice each, the runs
// of one scene side by side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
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
// Mouse moves without a button, for the scene whose camera orbits with the mouse.
constexpr const char* kMoveScript = "wait 1\nmouse 500 400 move\nwait 0.5\nmouse 620 350 move\nwait 2.5\n";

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

// What each scene printed from its load to the next load, in load order.
std::vector<std::pair<std::string, std::string>> SceneSections(const std::string& out) {
  static constexpr std::string_view kLoaded = "info: scene loaded: ";
  std::vector<std::pair<std::string, std::string>> sections;
  for (std::size_t at = out.find(kLoaded); at != std::string::npos;) {
    const std::size_t nameEnd = out.find('\n', at);
    const std::size_t next = out.find(kLoaded, nameEnd);
    sections.emplace_back(out.substr(at + kLoaded.size(), nameEnd - at - kLoaded.size()),
                          out.substr(nameEnd, next == std::string::npos ? next : next - nameEnd));
    at = next;
  }
  return sections;
}

// Return twice round the demonstration build: each scene prints the same at its second load as at
// its first (nothing of the earlier scenes carries over into its particles).
TEST(ParticleSceneReload, EveryParticleSceneShowsTheSameAtItsSecondLoad) {
  const TempDir dir;
  const auto script = dir / "twice.txt";
  std::string text = "wait 2\n";
  for (int k = 0; k < 16; ++k) text += "key return down\nkey return up\nwait 2\n";
  WriteFile(script, text);
  const testing::ProgramResult r = testing::RunProgram(
      {"run", "--scene", "ParticleFountain", "--script", script.string(), "--seed", "1", "--clock",
       "2026-01-01T08:00:00Z", "--workers", "4", "--prefs", (dir / "prefs.txt").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto sections = SceneSections(r.out);
  ASSERT_EQ(sections.size(), 17U) << r.out;
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(sections[k].first);
    EXPECT_EQ(sections[k + 8].first, sections[k].first);
    EXPECT_EQ(sections[k + 8].second, sections[k].second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryParticleScene, ParticleDeterminism,
    ::testing::Values(SceneRun{"ParticleFountain", kWaitScript}, SceneRun{"ParticlePicture", kMoveScript},
                      SceneRun{"ParticleExamples", kPointerScript}, SceneRun{"ParticleRings", kPointerScript},
                      SceneRun{"ParticleSnapshots", kPointerScript}, SceneRun{"ParticleMeshes", kWaitScript},
                      SceneRun{"ParticlePaint", kPointerScript}, SceneRun{"ParticleEvents", kPointerScript},
                      SceneRun{"EffectUtilities", kPointerScript}),
    [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace app
