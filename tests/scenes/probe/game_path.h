#pragma once
// The game runs of the component probe, read from game_path.txt, which the probe plays in process
// and a program test plays through the program.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scenes::probe {

struct GameRun {
  std::string scene;    // empty: the program's own start
  std::string script;   // under tests/app/scripts/
  std::string save;     // the save's name; runs of one name continue each other
  std::string fixture;  // the save it starts from, under tests/app/scripts/; empty: none
  std::string clock;    // UTC, as --clock takes it
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

inline std::filesystem::path GamePathFile(const std::filesystem::path& sourceDir) {
  return sourceDir / "tests" / "scenes" / "probe" / "game_path.txt";
}

// The runs in the file's order; a line that does not read whole is left out, so the caller
// compares the count with what it expects.
inline std::vector<GameRun> ReadGamePath(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<GameRun> runs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    GameRun run;
    if (!(words >> run.scene >> run.script >> run.save >> run.fixture >> run.clock)) continue;
    if (std::sscanf(run.clock.c_str(), "%d-%d-%dT%d:%d", &run.year, &run.month, &run.day, &run.hour,
                    &run.minute) != 5)
      continue;
    if (run.scene == "-") run.scene.clear();
    if (run.fixture == "-") run.fixture.clear();
    runs.push_back(run);
  }
  return runs;
}

}  // namespace scenes::probe
