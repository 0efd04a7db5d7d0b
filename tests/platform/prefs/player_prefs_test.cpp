/*
 * Checks a static preference facade that sends typed reads and writes to one current store, loads
 * that store from a file on Bind and writes it back on Save. The store, the bound path and the
 * outcome of the last save are shared static state, so the fixture resets them around each test. A
 * restart is imitated by a reset followed by a second Bind to the same path. Where messages
 * matter, a LogCapture is opened just before the calls whose log output is checked.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_prefs::ReadFile;
using testing_prefs::TempDir;
using testing_prefs::WriteFile;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The facade's state outlives the fixture object, so it is cleared before the body as well as
  // after it. TearDown runs before the members are destroyed, which unbinds the store while dir_
  // still exists.
  void SetUp() override { PlayerPrefs::ResetForTests(); }
  void TearDown() override { PlayerPrefs::ResetForTests(); }

  TempDir dir_;
  // Initialized from dir_, so it must stay declared after it. The "petcare" directory does not
  // exist yet: tests that write the file directly create it first, the others leave that to Save.
  fs::path path_ = dir_ / "petcare" / "prefs.txt";
};

TEST_F(PlayerPrefsTest, CallsGoToTheCurrentStore) {
  PlayerPrefs::SetInt("Coins", 250);
  PlayerPrefs::SetFloat("Food0", 0.9f + 0.25f);
  PlayerPrefs::SetString("Name0", "Bo");
  EXPECT_EQ(PlayerPrefs::Store().GetInt("Coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("Food0"), 1.15f);
  EXPECT_EQ(PlayerPrefs::GetString("Name0"), "Bo");
  EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("Missing", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Missing", "d"), "d");
  EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
  PlayerPrefs::DeleteKey("Coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
}

TEST_F(PlayerPrefsTest, RefusedWritesThrowThroughTheFacade) {
  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::Store().set_failWrites(true);
  EXPECT_THROW(PlayerPrefs::SetInt("Coins", 2), PrefsError);
  EXPECT_THROW(PlayerPrefs::SetFloat("Food0", 2.0f), PrefsError);
  EXPECT_THROW(PlayerPrefs::SetString("Name0", "x"), PrefsError);
  // The refused write must not have touched the old value.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1);
}

TEST_F(PlayerPrefsTest, ResetGivesAFreshUnboundStore) {
  ASSERT_TRUE(PlayerPrefs::Bind(path_).ok());
  PlayerPrefs::SetInt("Coins", 1);
  // By now the store content, the bound path and the refusal flag all differ from their defaults,
  // so a reset that skipped one of them would show below.
  PlayerPrefs::Store().set_failWrites(true);
  PlayerPrefs::ResetForTests();
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
  EXPECT_FALSE(PlayerPrefs::Store().failWrites());
  EXPECT_TRUE(PlayerPrefs::BoundPath().empty());
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
}

TEST_F(PlayerPrefsTest, SaveWithoutABoundFileDoesNothing) {
  LogCapture log;
  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, BoundValuesSurviveARestart) {
  LogCapture log;
  const PrefsLoadResult first = PlayerPrefs::Bind(path_);
  // A first start has no file; that is an expected state, and the empty log at the end shows it
  // raises no message.
  EXPECT_EQ(first.status, PrefsLoadStatus::Missing);
  EXPECT_EQ(PlayerPrefs::BoundPath(), path_);
  PlayerPrefs::SetString("NextRewardTime", "-8585000000000000000");
  PlayerPrefs::SetFloat("Energy0", 0.75f);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());

  // Drops both memory and binding, so the values read next can come only from the file.
  PlayerPrefs::ResetForTests();
  EXPECT_EQ(PlayerPrefs::Bind(path_).status, PrefsLoadStatus::Loaded);
  EXPECT_EQ(PlayerPrefs::GetString("NextRewardTime"), "-8585000000000000000");
  EXPECT_EQ(PlayerPrefs::GetFloat("Energy0"), 0.75f);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, ACorruptFileIsLoggedKeptAsideAndSavedWithItsGoodLines) {
  fs::create_directories(path_.parent_path());
  WriteFile(path_, "petcare-prefs 1\nint\tCoins\tlots\nint\tLevel\t4\n");
  LogCapture log;
  const PrefsLoadResult result = PlayerPrefs::Bind(path_);
  EXPECT_EQ(result.status, PrefsLoadStatus::Corrupt);
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], path_.string() + ":2: bad int value 'lots'");
  EXPECT_NE(errors[1].find(path_.string() + ".corrupt"), std::string::npos) << errors[1];
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);

  PlayerPrefs::SetInt("Coins", 3);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t3\nint\tLevel\t4\n");
  EXPECT_EQ(ReadFile(path_.string() + ".corrupt"), "petcare-prefs 1\nint\tCoins\tlots\nint\tLevel\t4\n");
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndRemembered) {
  ASSERT_TRUE(PlayerPrefs::Bind(path_).ok());
  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("Coins", 2);
  // A save is written to the ".tmp" path first; a non-empty directory there can be neither opened
  // for writing nor removed as a file.
  const fs::path blocker = path_.string() + ".tmp";
  fs::create_directories(blocker / "inside");

  LogCapture log;
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::LastSaveFailed());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(
      log.Messages(LogLevel::Error)[0].starts_with("cannot write the save file " + path_.string() + ": "));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2);
  // Memory holds 2 while the file keeps the 1 of the last good save.
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t1\n");

  fs::remove_all(blocker);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t2\n");
}

TEST_F(PlayerPrefsTest, AFileUnreadableAtStartIsNeverSavedOver) {
  fs::create_directories(path_.parent_path());
  // A FIFO exists but is no regular file, so the load fails whatever the user's permissions are.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  LogCapture log;
  const PrefsLoadResult result = PlayerPrefs::Bind(path_);
  EXPECT_EQ(result.status, PrefsLoadStatus::Unreadable);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read the save file " + path_.string()));

  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::Save();
  // The content on disk was never seen, so saving the one new key over it could lose data; the
  // refusal counts as a failed save.
  EXPECT_TRUE(PlayerPrefs::LastSaveFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "cannot write the save file " + path_.string() + ": it could not be read"));
  EXPECT_TRUE(fs::is_fifo(path_));
}

TEST_F(PlayerPrefsTest, BindingNoPathKeepsTheStoreInMemory) {
  PlayerPrefs::SetInt("Coins", 1);
  LogCapture log;
  EXPECT_TRUE(PlayerPrefs::Bind({}).ok());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // Binding replaces the content even without a path: the value set before it is gone.
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
  PlayerPrefs::SetInt("Coins", 2);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
}

}  // namespace
}  // namespace engine
