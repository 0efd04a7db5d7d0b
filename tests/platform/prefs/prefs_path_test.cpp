/*
 * Checks how DefaultPrefsPath picks its directory from XDG_DATA_HOME, then HOME, then the user
 * database. ScopedEnv changes the process environment around each call and puts it back on
 * destruction, so cases don't leak into one another.
 */
#include "platform/prefs/prefs_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears one environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv or unsetenv runs, since either may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPrefsPathTest, PrefersAnAbsoluteXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/me", "/data/me/petcare/prefs.txt"},
      {nullptr, "/home/me/.local/share/petcare/prefs.txt"},
      {"", "/home/me/.local/share/petcare/prefs.txt"},
      {"relative/data", "/home/me/.local/share/petcare/prefs.txt"},
  };
  const ScopedEnv home("HOME", "/home/me");
  for (const Case& c : cases) {
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultPrefsPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DefaultPrefsPathTest, FallsBackToTheUserDatabaseWithoutAnAbsoluteHome) {
  const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  const ScopedEnv home("HOME", "not/absolute");
  const auto path = DefaultPrefsPath();
  // An empty result is accepted, so the test also passes where no home directory is found.
  if (!path.empty()) {
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), "prefs.txt");
    EXPECT_EQ(path.parent_path().filename(), "petcare");
  }
}

}  // namespace
}  // namespace engine
