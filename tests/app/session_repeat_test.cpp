// A scripted session is reproducible: the benchmark's nine-pet session, played twice from the same
// save with the same seed and clock, prints the same log and writes the same save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using ::testing::HasSubstr;
using testing::ProgramResult;
using testing::RunProgram;

const fs::path kBenchDir = PETCARE_BENCH_DIR;

struct Session {
  ProgramResult result;
  std::string save;
};

Session Play(const fs::path& dir) {
  const fs::path save = dir / "prefs.txt";
  fs::copy_file(kBenchDir / "nine_pets.prefs", save, fs::copy_options::overwrite_existing);
  Session s;
  s.result = RunProgram({"run", "--scene", "Game", "--script", (kBenchDir / "nine_pets_session.txt").string(),
                         "--seconds", "40", "--seed", "7", "--clock", "2026-01-01T00:00:00Z", "--workers",
                         "0", "--prefs", save.string()});
  s.save = ReadFile(save);
  return s;
}

TEST(SessionRepeatTest, TheSameScriptOnTheSameSavePrintsAndSavesTheSame) {
  TempDir first, second;
  const Session a = Play(first.path());
  const Session b = Play(second.path());
  ASSERT_EQ(a.result.status, 0) << a.result.err;
  EXPECT_EQ(a.result.err, "");
  EXPECT_THAT(a.result.out, HasSubstr("info: scene loaded: Game\n"));
  EXPECT_EQ(a.result.out, b.result.out);
  EXPECT_EQ(a.save, b.save);
  // The nine pets are still owned and named as the save had them.
  EXPECT_THAT(a.save, HasSubstr("int\tPetsOwned\t9\n"));
  for (int slot = 0; slot < 9; ++slot)
    EXPECT_THAT(a.save,
                HasSubstr("string\tPetName" + std::to_string(slot) + "\tPet" + std::to_string(slot) + "\n"));
}

}  // namespace
}  // namespace app
