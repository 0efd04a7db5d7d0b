#pragma once
// Saves for the game scene's program tests: a later run (the tutorial done) with the pets given,
// the game scene played on it from a script of tests/app/scripts, and the stored values read back.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app::testing {

struct SavedPet {
  float food = 1.0f;
  float training = 1.0f;
  float bathing = 1.0f;
  float energy = 1.0f;
};

// A save whose tutorial is done, on day 1, owning `pets` in slots 0, 1, ... in order.
inline std::string LaterRunSave(const std::vector<SavedPet>& pets) {
  std::ostringstream out;
  out << "petcare-prefs 1\n"
      << "int\tTutorialStep\t30\nint\tDayCount\t1\nint\tDayCountSeen\t1\nint\tLevel\t1\n"
      << "int\tPetsOwned\t" << pets.size() << "\n";
  for (std::size_t slot = 0; slot < pets.size(); ++slot) {
    const SavedPet& pet = pets[slot];
    out << "int\tPetCreated" << slot << "\t1\nint\tPetUnlocked" << slot << "\t1\n"
        << "string\tPetName" << slot << "\tPet" << slot << "\nint\tPetPrefab" << slot << "\t" << slot % 3
        << "\n"
        << "float\tFood" << slot << "\t" << pet.food << "\nfloat\tTraining" << slot << "\t" << pet.training
        << "\nfloat\tBathing" << slot << "\t" << pet.bathing << "\nfloat\tEnergy" << slot << "\t"
        << pet.energy << "\n";
  }
  return out.str();
}

// Writes a later-run save of `pets` at `save` and plays the game scene on it with `script`.
inline ProgramResult PlayGameScene(const std::filesystem::path& save, const std::vector<SavedPet>& pets,
                                   const std::string& script) {
  engine::testing_prefs::WriteFile(save, LaterRunSave(pets));
  return RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z", "--prefs",
                     save.string(), "--script", (std::filesystem::path(APP_SCRIPTS_DIR) / script).string()});
}

// The stored text of `key` in the save at `path`, or none when the key is missing.
inline std::optional<std::string> SavedValue(const std::filesystem::path& path, const std::string& key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    if (line.compare(first + 1, second - first - 1, key) == 0) return line.substr(second + 1);
  }
  return std::nullopt;
}

inline int SavedInt(const std::filesystem::path& path, const std::string& key) {
  return std::stoi(SavedValue(path, key).value_or("0"));
}
inline float SavedFloat(const std::filesystem::path& path, const std::string& key) {
  return std::stof(SavedValue(path, key).value_or("0"));
}

}  // namespace app::testing
