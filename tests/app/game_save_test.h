#pragma once
// The fixture of the game scene's program tests that play on a later run's save: `Pets` pets in
// slots 0, 1, ..., each half fed, trained and bathed with full energy, written afresh for every run
// in the test's own folder, where the test reads back what the run stored.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/game_save_fixture.h"
#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app::testing {

template <std::size_t Pets>
class GameSaveTest : public ::testing::Test {
 protected:
  // Plays the script file `script` of tests/app/scripts; the run must go through.
  ProgramResult Play(const std::string& script) {
    ProgramResult r = PlayGameScene(save_, HalfCaredPets(), script);
    ExpectClean(r);
    return r;
  }
  // Plays `commands` from standard input, listing what can be pressed and touched at the end
  // (`options` come before the script, e.g. "--timestamps"); the run must go through.
  ProgramResult PlayListed(const std::string& commands, const std::vector<std::string>& options = {}) {
    engine::testing_prefs::WriteFile(save_, LaterRunSave(HalfCaredPets()));
    std::vector<std::string> args{
        "run",     "--scene",      "Game",          "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
        "--prefs", save_.string(), "--list-buttons"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--script", "-"});
    ProgramOptions run;
    run.input = commands;
    ProgramResult r = RunProgram(args, run);
    ExpectClean(r);
    return r;
  }

  engine::testing_prefs::TempDir dir_;
  std::filesystem::path save_ = dir_ / "prefs.txt";

 private:
  static std::vector<SavedPet> HalfCaredPets() {
    return std::vector<SavedPet>(Pets, {0.5f, 0.5f, 0.5f, 1.0f});
  }
};

}  // namespace app::testing
