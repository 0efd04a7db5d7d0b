#include <cstdio>

#include "app/commands.h"
#include "platform/prefs/prefs_listing.h"
#include "platform/prefs/prefs_path.h"
#include "platform/prefs/prefs_store.h"

namespace app {

int PrintPrefs(const PrefsOptions& options) {
  const std::filesystem::path path =
      options.prefsPath ? std::filesystem::path(*options.prefsPath) : engine::DefaultPrefsPath();
  engine::PrefsStore store;
  if (auto result = store.Load(path); !result.ok()) {
    std::fprintf(stderr, "petcare: %s\n", result.Report().c_str());
    return kExitFailure;
  }
  std::fputs(engine::FormatListing(store).c_str(), stdout);
  return kExitSuccess;
}

}  // namespace app
