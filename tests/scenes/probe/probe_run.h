#pragma once
// One run of a scene as `petcare run` plays it, watched for the component classes it uses. Each
// run plays in a child process of its own, so that it starts from a fresh process as the program
// does (the game keeps state in statics from scene to scene); what the child saw comes back
// through a pipe.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace scenes::probe {

struct ProbeRun {
  std::string label;             // names the run in messages
  std::string scene;             // empty: the program's start scene
  std::filesystem::path script;  // the input script; empty: none
  double seconds = 0.0;          // the least length of the run; its script may make it longer
  std::int64_t clockTicks = 0;   // the game's wall clock at the start (DateTime ticks, UTC)
  std::filesystem::path prefs;   // the save it reads and writes, as --prefs
};

struct ProbeResult {
  std::set<std::string> attached;     // the classes of the components attached to objects
  std::set<std::string> scripts;      // those of them that are scripts, which need a Start
  std::set<std::string> started;      // the classes of the scripts that got Start
  std::vector<std::string> problems;  // errors logged, commands that could not act, a crash
};

// Plays `run` with seed 1 at 60 frames a second, in a child process.
[[nodiscard]] ProbeResult PlayInChild(const ProbeRun& run);

}  // namespace scenes::probe
