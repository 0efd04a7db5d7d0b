#pragma once
// Plays a scene of the built program from a save and an input script, for the program tests of
// the game's screens: the save starts as the given text, the run uses a fixed seed and clock, and
// what it printed comes back with the save it wrote.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app::testing {

// A later run's save: Bella in slot 0 with full energy, 600 coins, day 1 seen, the tutorial done.
inline std::string OnePetSave() {
  return engine::testing_prefs::ReadFile(std::filesystem::path(APP_SCRIPTS_DIR) / "one_pet.prefs");
}

struct Played {
  ProgramResult result;
  std::string save;  // `petcare prefs` of the save after the run
};

// Runs `petcare run --scene SCENE --script scripts/SCRIPT --seed 1 --clock ...` on a save holding
// `save` (none when empty).
inline Played PlayScene(const std::string& scene, const std::string& script, const std::string& save) {
  const engine::testing_prefs::TempDir dir;
  const std::filesystem::path prefs = dir / "prefs.txt";
  if (!save.empty()) engine::testing_prefs::WriteFile(prefs, save);
  Played played;
  played.result = RunProgram(
      {"run", "--scene", scene, "--script", (std::filesystem::path(APP_SCRIPTS_DIR) / script).string(),
       "--seed", "1", "--clock", "2026-01-01T08:00:00Z", "--prefs", prefs.string(), "--list-buttons"});
  played.save = RunProgram({"prefs", "--prefs", prefs.string()}).out;
  return played;
}

// A run that went through: exit status 0 and no warning or error line.
inline void ExpectClean(const ProgramResult& result) {
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.err, ::testing::Not(::testing::HasSubstr("warning:")));
  EXPECT_THAT(result.err, ::testing::Not(::testing::HasSubstr("error:")));
}

// Each line of `lines` appears in `out` after the one before it.
inline void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << out;
    at = found + line.size();
  }
}

// The buttons the screen offers when the run ends (the part after "buttons:").
inline std::string ButtonsAtTheEnd(const std::string& out) {
  const std::size_t at = out.rfind("buttons:\n");
  return at == std::string::npos ? std::string() : out.substr(at);
}

// The command of the listing line that ends with "# LABEL"; empty when none.
inline std::string ListedCommand(const std::string& out, const std::string& label) {
  std::smatch match;
  const std::regex line("\n  ((tap|drag|mouse)[ 0-9]+?( down)?)   # " + label + "\n");
  if (!std::regex_search(out, match, line)) return {};
  return match[1];
}

// A line of a `--timestamps` run: the simulated time it was written at, and its text.
struct TimedLine {
  double at = 0.0;
  std::string text;
};

// The lines of a `--timestamps` run that carry a time, in order.
inline std::vector<TimedLine> TimedLines(const std::string& out) {
  std::vector<TimedLine> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t close = line.find("] ");
    if (!line.starts_with("[") || close == std::string::npos) continue;
    lines.push_back({std::stod(line.substr(1, close - 1)), line.substr(close + 2)});
  }
  return lines;
}

}  // namespace app::testing
