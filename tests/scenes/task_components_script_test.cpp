// The program plays the task components scene from an input script: `petcare run --scene
// TaskComponents --script` prints what each component does, the checkpoint's count lines in order,
// and no warning or error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scenes {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TaskComponentsScriptTest, TheProgramShowsEachComponentActingUnderTheScript) {
  const fs::path dir = fs::temp_directory_path() / ("petcare_task_components_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out.txt";
  const std::string command = std::string(PETCARE_PROGRAM) +
                              " run --scene TaskComponents --seed 3 --script " +
                              (fs::path(SCENE_SCRIPTS_DIR) / "task_components.txt").string() + " --prefs " +
                              (dir / "record.prefs").string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(out);

  const std::string log = ReadAll(out);
  EXPECT_EQ(log.find("warning:"), std::string::npos) << log;
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;
  // What the components do, in the script's order; the checkpoint's lines, in their own order.
  const std::vector<std::vector<std::string>> sequences{
      {"info: scene loaded: TaskComponents", "info: dog at the marker: SlotDog0(Clone) at (-2.5, -1.0, 5.0)",
       "info: Backdrop: scale (-12.3, -9.2, 4.0)", "info: ScreenFade: alpha 0.99",
       "info: Spinner: turned -30.0 degrees", "info: MapCamera: at (-1.3, 10.0, 6.0), size 5.00, roll 0.0",
       "info: LookAroundRig: yaw 60.0, pitch 0.0", "size 2.50, roll 0.0", "info: ScreenFade: alpha 0.00"},
      {"checkpoints counted: 0\ninfo: checkpoint entered: 2",
       "checkpoints counted: 1\ninfo: checkpoint entered: 1",
       "checkpoints counted: 1\ninfo: checkpoint entered: 3",
       "checkpoints counted: 2\ninfo: checkpoint entered: 2",
       "checkpoints counted: 2\ninfo: checkpoint entered: 1",
       "checkpoints counted: 3\ninfo: checkpoint entered: 3"}};
  for (const std::vector<std::string>& sequence : sequences) {
    std::size_t at = 0;
    for (const std::string& line : sequence) {
      const std::size_t found = log.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << log;
      at = found + line.size();
    }
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace scenes
