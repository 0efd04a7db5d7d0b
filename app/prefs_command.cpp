#include <cstdio>
#include <string>

#include "app/commands.h"
#include "platform/prefs/prefs_listing.h"
#include "platform/prefs/prefs_path.h"
#include "platform/prefs/prefs_store.h"

namespace app {

// Only reads: a corrupt file is reported (and its good values listed), never copied or moved.
int PrintPrefs(const PrefsOptions& options) {
  const std::filesystem::path path =
      options.prefsPath ? std::filesystem::path(*options.prefsPath) : engine::DefaultPrefsPath();
  engine::PrefsStore store;
  const engine::PrefsLoadResult result = store.Load(path, engine::PrefsCorruptCopy::None);
  const std::string listing = engine::FormatListing(store);
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  for (const std::string& line : result.Report()) std::fprintf(stderr, "petcare: %s\n", line.c_str());
  if (std::fflush(stdout) != 0) {
    std::perror("petcare: cannot write the listing");
    return kExitFailure;
  }
  return result.ok() ? kExitSuccess : kExitFailure;
}

}  // namespace app
