// The program plays the training course from an input script: `petcare run --scene Game --script`
// with the later run's record picks the pet's area with a tap, runs the course to its result,
// ends the task and saves the record with the training paid and the energy spent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tasks::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CourseScriptTest, TheProgramPlaysTheTrainingCourseFromAScriptAndSavesTheRewards) {
  const fs::path dir = fs::temp_directory_path() / ("petcare_course_script_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path prefs = dir / "record.prefs";
  const fs::path out = dir / "out.txt";
  fs::copy_file(fs::path(TASK_SCRIPTS_DIR) / "later_run.prefs", prefs, fs::copy_options::overwrite_existing);

  const std::string command = std::string(PETCARE_PROGRAM) + " run --scene Game --seed 7 --script " +
                              (fs::path(TASK_SCRIPTS_DIR) / "training_course.txt").string() + " --prefs " +
                              prefs.string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(out);

  const std::string log = ReadAll(out);
  EXPECT_NE(log.find("training course finished"), std::string::npos) << log;
  EXPECT_EQ(log.find("warning:"), std::string::npos) << log;
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;

  const std::string record = ReadAll(prefs);
  for (const char* line : {"float\tTraining0\t0.75", "float\tEnergy0\t0.75", "int\tTrainingMode\t0",
                           "int\tFreePlayMode\t1", "int\tSelectedPet\t0"})
    EXPECT_NE(record.find(line), std::string::npos) << line << "\n" << record;
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace tasks::testing
