#pragma once
// PlayerPrefs: the static preference API the scripts call. Every call goes to one process-wide
// current PrefsStore, optionally bound to a file. See prefs_store.h for the value rules.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_file.h"
#include "platform/prefs/prefs_store.h"

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // --- values (Set throws PrefsError while the store refuses writes)
  [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // --- persistence
  // Loads the current store from `path` (replacing its content) and remembers the path for Save.
  // A file with bad lines is logged at error level, one line per bad line, and copied aside; the
  // store keeps its good entries (prefs_file.h).
  // An empty path binds no file (with a warning): the store stays in memory only.
  static PrefsLoadResult Bind(const std::filesystem::path& path);
  // The path given to Bind; empty when none.
  [[nodiscard]] static const std::filesystem::path& BoundPath();
  // Writes the store to the bound path now (nothing to do without one). A failure is logged at
  // error level and recorded in LastSaveFailed. When Bind found the file unreadable and left it
  // in place, saves are refused rather than destroy it.
  static void Save();
  // Whether the most recent Save failed (a later successful one clears it).
  [[nodiscard]] static bool LastSaveFailed();

  // --- context
  [[nodiscard]] static PrefsStore& Store();
  // A fresh empty in-memory store, no bound file, no failed save.
  static void ResetForTests();
};

}  // namespace engine
