#pragma once
// Where the preference file lives when the program is given no path.

#include <filesystem>

namespace engine {

// `$XDG_DATA_HOME/petcare/prefs.txt` when XDG_DATA_HOME is set and absolute, else
// `$HOME/.local/share/petcare/prefs.txt` (HOME from the user database when unset or not
// absolute). Empty when no home directory can be found.
[[nodiscard]] std::filesystem::path DefaultPrefsPath();

}  // namespace engine
