/*
 * Picks the save location from the environment, falling back to the user database for a home
 * directory and finally to an empty path.
 */
#include "platform/prefs/prefs_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// An empty value fails too, since its first character is the terminator.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && IsAbsolute(user->pw_dir)) {
    return user->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultPrefsPath() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); IsAbsolute(data)) {
    return std::filesystem::path(data) / "petcare" / "prefs.txt";
  }
  const std::filesystem::path home = HomeDirectory();
  // Joining onto an empty path would give one relative to the working directory.
  if (home.empty()) return {};
  return home / ".local" / "share" / "petcare" / "prefs.txt";
}

}  // namespace engine
