#pragma once
// The program's two commands. Each returns the process exit status (see cli.h).

#include "app/cli.h"

namespace app {

// Plays the game headless: see RunOptions.
[[nodiscard]] int RunGame(const RunOptions& options);
// Prints the stored record, one "key<TAB>type<TAB>value" line per key, sorted by key.
[[nodiscard]] int PrintPrefs(const PrefsOptions& options);

}  // namespace app
