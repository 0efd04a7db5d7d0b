/*
 * Takes locks on preference paths in a temporary directory and checks that Acquire returns an
 * empty text on success and an error text while another PrefsLock holds the same file.
 */
#include "platform/prefs/prefs_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/prefs/prefs_test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_prefs::TempDir;

TEST(PrefsLockTest, OneHolderPerSaveUntilItLetsGo) {
  TempDir dir;
  const fs::path path = dir / "prefs.txt";
  const fs::path link = dir / "link.txt";
  fs::create_symlink("prefs.txt", link);
  {
    PrefsLock first;
    ASSERT_EQ(first.Acquire(path), "");
    EXPECT_TRUE(first.held());
    PrefsLock second;
    EXPECT_EQ(second.Acquire(path), path.string() + " is in use by another petcare");
    EXPECT_EQ(second.Acquire(link), link.string() + " is in use by another petcare");  // the same file
    EXPECT_FALSE(second.held());
    PrefsLock other;
    EXPECT_EQ(other.Acquire(dir / "other.txt"), "");
  }
  // The scope's end destroyed the first holder, which frees the path. The lock file stays on disk,
  // so its existence alone doesn't mean held.
  PrefsLock later;
  EXPECT_EQ(later.Acquire(path), "");
  EXPECT_TRUE(fs::exists(dir / "prefs.txt.lock"));
}

}  // namespace
}  // namespace engine
