// The scenes as a newcomer meets them: `petcare --help` lists the program's scene table, the
// README's Scenes section names the same scenes in the same order, and each of them starts with
// the line that names it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

// The names of the help's scene section: each group's line starts with two spaces, then the names
// separated by ", ", then (after two or more spaces) what they are.
std::vector<std::string> HelpScenes() {
  const testing::ProgramResult help = testing::RunProgram({"--help"});
  const std::size_t begin = help.out.find("Scenes (run --scene NAME):\n");
  const std::size_t end = help.out.find("\n\n", begin);
  std::istringstream section(help.out.substr(begin, end - begin));
  std::vector<std::string> names;
  std::string line;
  std::getline(section, line);
  while (std::getline(section, line)) {
    if (!line.starts_with("  ") || line.starts_with("   ")) continue;
    const std::string group =
        line.substr(2, line.find("   ") == std::string::npos ? std::string::npos : line.find("   ") - 2);
    std::istringstream parts(group);
    for (std::string name; std::getline(parts, name, ',');) {
      name.erase(0, name.find_first_not_of(' '));
      if (!name.empty()) names.push_back(name);
    }
  }
  return names;
}

// The names in backticks on the bullet lines (and their continuations) of the README's Scenes
// section.
std::vector<std::string> ReadmeScenes() {
  std::ifstream file(PETCARE_README);
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const std::size_t begin = readme.find("\n## Scenes\n");
  const std::size_t end = readme.find("\n\n", readme.find("\n- ", begin) + 1);
  std::vector<std::string> names;
  const std::string bullets = readme.substr(begin, end - begin);
  std::istringstream lines(bullets);
  for (std::string line; std::getline(lines, line);) {
    // A bullet, or a continuation of its names; the names end at the colon.
    if (!line.starts_with("- `") && !line.starts_with("  `")) continue;
    const std::string head = line.substr(0, line.find(':'));
    static const std::regex name("`([A-Za-z]+)`");
    for (std::sregex_iterator it(head.begin(), head.end(), name), stop; it != stop; ++it)
      names.push_back((*it)[1]);
  }
  return names;
}

TEST(SceneListProgramTest, TheReadmeListsTheScenesOfTheHelpInItsOrder) {
  const std::vector<std::string> help = HelpScenes();
  ASSERT_GE(help.size(), 20u);
  EXPECT_EQ(help.front(), "Loading");
  EXPECT_EQ(ReadmeScenes(), help);
}

TEST(SceneListProgramTest, EveryScenesFirstLineNamesIt) {
  const engine::testing_prefs::TempDir dir;
  for (const std::string& scene : HelpScenes()) {
    const testing::ProgramResult r = testing::RunProgram(
        {"run", "--scene", scene, "--seconds", "0.1", "--seed", "1", "--prefs", (dir / "p").string()});
    EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
    EXPECT_THAT(r.out, ::testing::StartsWith("info: scene loaded: " + scene + "\n")) << r.out.substr(0, 200);
  }
}

}  // namespace
}  // namespace app
