/*
 * Checks how a preference store is written to and read from its text file: a header line, then one
 * line per key with type, key and value separated by tabs. Round trips save to a path in a
 * temporary directory and compare values, snapshots or raw bytes after loading. Damaged files come
 * from two tables that share one loading check, which expects a numbered error and an untouched
 * copy set aside. The other tests set up file system conditions such as links, permissions,
 * missing directories and blocked paths, and check that a failure leaves the existing file as it
 * was.
 */
#include "platform/prefs/prefs_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "platform/runtime/log.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_prefs::ReadFile;
using testing_prefs::TempDir;
using testing_prefs::WriteFile;

class PrefsFileTest : public ::testing::Test {
 protected:
  // Saves `store` and loads it into a fresh store, as a restart would.
  PrefsStore Reloaded(const PrefsStore& store) {
    const PrefsSaveResult saved = store.Save(path_);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions returning void.
    EXPECT_TRUE(saved.ok()) << saved.error;
    PrefsStore loaded;
    const PrefsLoadResult result = loaded.Load(path_);
    EXPECT_EQ(result.status, PrefsLoadStatus::Loaded) << ::testing::PrintToString(result.errors);
    return loaded;
  }

  TempDir dir_;
  // Built from dir_, so the declaration order of the two members matters.
  fs::path path_ = dir_ / "prefs.txt";
};

TEST_F(PrefsFileTest, FileHoldsTheHeaderThenOneEscapedLinePerKey) {
  PrefsStore store;
  store.SetString("Name\t0", "Bo\\b\n");
  store.SetInt("Coins", 250);
  store.SetFloat("Food0", 0.75f);
  ASSERT_TRUE(store.Save(path_).ok());
  // Name was set first but comes last, so the lines do not follow the order of the calls. In its
  // line the tab and newline become \t and \n and the backslash is doubled, which leaves real tabs
  // only between fields and a real newline only at the end.
  EXPECT_EQ(ReadFile(path_),
            "petcare-prefs 1\n"
            "int\tCoins\t250\n"
            "float\tFood0\t0.75\n"
            "string\tName\\t0\tBo\\\\b\\n\n");
}

TEST_F(PrefsFileTest, FloatsSurviveARestartBitIdentical) {
  // Values that a trip through decimal text can easily spoil: the sign of zero, subnormals, both
  // ends of the range, infinities, and NaNs with a sign or payload. 16777217 is 2^24 + 1, which a
  // float cannot hold, so the stored value is already rounded to 16777216.
  const float values[] = {
      0.9f + 0.25f,
      -0.0f,
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min() * 3.0f,
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      16777217.0f,
      3.14159265f,
      1e-38f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(0xffc0'0000u),  // the NaN of 0/0 on common hardware
      std::bit_cast<float>(0x7f80'1234u),
  };
  PrefsStore store;
  for (std::size_t i = 0; i < std::size(values); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
  const PrefsStore loaded = Reloaded(store);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Bits are compared because float equality would fail for a NaN that came back intact and
    // would pass for a -0 that came back as +0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(values[i]))
        << "value #" << i;
  }
}

TEST_F(PrefsFileTest, KeysAndTextsSurviveARestartExactly) {
  // Each text is used both as a key and as a value, so both fields must escape tabs, line ends and
  // backslashes. The string with a NUL is given its length, 8, since construction from a plain
  // literal would stop after "nul".
  const std::string texts[] = {
      "",
      "plain",
      "tab\there",
      "line\nbreak",
      "cr\rlf\r\n",
      "back\\slash",
      "\\t is not a tab",
      "ends with \\",
      "\xC3\xA9t\xC3\xA9 \xF0\x9F\x90\xB6",
      "  spaced  ",
      std::string("nul\0byte", 8),
      "int\t1\t2",
  };
  PrefsStore store;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    // Pairs each key with the next text and wraps at the end: key "" gets "plain", and the last
    // key gets "".
    store.SetString(texts[i], texts[(i + 1) % std::size(texts)]);
  }
  store.SetInt("min", std::numeric_limits<std::int32_t>::min());
  store.SetInt("max", std::numeric_limits<std::int32_t>::max());
  const PrefsStore loaded = Reloaded(store);
  // Comparing whole snapshots also catches keys that were lost, added or merged, not just wrong
  // values.
  EXPECT_EQ(loaded.Snapshot(), store.Snapshot());
}

TEST_F(PrefsFileTest, LoadReplacesTheWholeContent) {
  PrefsStore saved;
  saved.SetInt("kept", 1);
  ASSERT_TRUE(saved.Save(path_).ok());
  PrefsStore store;
  // Exists only in memory, so it must be gone after the load: loading replaces and does not merge.
  store.SetInt("dropped", 2);
  EXPECT_EQ(store.Load(path_).status, PrefsLoadStatus::Loaded);
  EXPECT_EQ(store.Snapshot(), saved.Snapshot());
  EXPECT_FALSE(store.HasKey("dropped"));
  EXPECT_EQ(store.GetInt("kept"), 1);
  store.SetInt("kept", 3);
  store.DeleteKey("kept");
  EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PrefsFileTest, MissingFileIsAnEmptyStoreWithoutMessage) {
  PrefsStore store;
  store.SetInt("old", 1);
  LogCapture log;
  // The second path lacks its parent directories too, and that also counts as missing rather than
  // unreadable.
  for (const fs::path& path : {path_, dir_ / "no" / "such" / "dir" / "prefs.txt"}) {
    const PrefsLoadResult result = store.Load(path);
    EXPECT_EQ(result.status, PrefsLoadStatus::Missing);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(store.Count(), 0u);
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsFileTest, SaveCreatesTheDirectoryAndLeavesNoTemporaryFile) {
  const fs::path path = dir_ / "a" / "b" / "prefs.txt";
  PrefsStore store;
  store.SetInt("Coins", 5);
  ASSERT_TRUE(store.Save(path).ok());
  // The second save has an existing file to replace, unlike the first, which had to create the
  // directories.
  store.SetInt("Coins", 6);
  ASSERT_TRUE(store.Save(path).ok());
  std::size_t files = 0;
  // A temporary file left behind by either save would appear here as a second entry with another
  // name.
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    EXPECT_EQ(entry.path().filename(), "prefs.txt");
    ++files;
  }
  EXPECT_EQ(files, 1u);
  PrefsStore loaded;
  ASSERT_TRUE(loaded.Load(path).ok());
  EXPECT_EQ(loaded.GetInt("Coins"), 6);
}

// A leftover temporary file from an interrupted save is replaced, and a link placed there is not
// followed into its target.
TEST_F(PrefsFileTest, SaveReplacesALeftoverTemporaryFile) {
  const fs::path temporary = dir_ / "prefs.txt.tmp";
  const fs::path target = dir_ / "other.txt";
  WriteFile(target, "keep me");
  // If the save opened this link for writing, the text would end up in other.txt.
  fs::create_symlink(target, temporary);
  PrefsStore store;
  store.SetInt("Coins", 7);
  ASSERT_TRUE(store.Save(path_).ok());
  EXPECT_EQ(ReadFile(target), "keep me");
  // symlink_status looks at the link itself; a plain exists() would follow it to the target, which
  // is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t7\n");
}

TEST_F(PrefsFileTest, FailedSaveReportsAndKeepsOldFileAndMemory) {
  WriteFile(dir_ / "plain-file", "x");
  fs::create_directories(dir_ / "a-directory" / "inside");
  fs::create_directories(dir_ / "prefs.txt.tmp" / "inside");  // blocks the temporary file
  WriteFile(path_, "petcare-prefs 1\nint\tCoins\t1\n");
  struct Case {
    fs::path path;
    const char* reason;
  };
  // In turn: the parent is a file, a directory would have to be created below a file, the target
  // is itself a directory, and the temporary path is blocked by a non-empty directory. In the last
  // case the reason names the temporary file, while the message still starts with the path asked
  // for.
  const Case cases[] = {
      {dir_ / "plain-file" / "prefs.txt", "Not a directory"},
      {dir_ / "plain-file" / "sub" / "prefs.txt", "Not a directory"},
      {dir_ / "a-directory", "Is a directory"},
      {path_, "prefs.txt.tmp"},
  };
  PrefsStore store;
  store.SetInt("Coins", 2);
  for (const Case& c : cases) {
    const PrefsSaveResult result = store.Save(c.path);
    ASSERT_FALSE(result.ok()) << c.path;
    EXPECT_TRUE(result.error.starts_with("cannot write the save file " + c.path.string() + ": "))
        << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    // The error must fit on one log line.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(store.GetInt("Coins"), 2);
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t1\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "a-directory" / "inside"));
}

TEST_F(PrefsFileTest, LineEndsOfOtherToolsAndAMissingLastNewlineAreRead) {
  // The first text ends its lines with CR LF, the second stops without a newline. Both count as
  // fully loaded, so no copy is made. A carriage return in the middle of a line is an error
  // instead, as the "raw carriage return" case shows.
  for (const std::string text : {"petcare-prefs 1\r\nint\ta\t1\r\nstring\tname\tBo\r\n",
                                 "petcare-prefs 1\nint\ta\t1\nstring\tname\tBo"}) {
    WriteFile(path_, text);
    PrefsStore store;
    const PrefsLoadResult result = store.Load(path_);
    EXPECT_EQ(result.status, PrefsLoadStatus::Loaded) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("name"), "Bo");
    EXPECT_FALSE(fs::exists(dir_ / "prefs.txt.corrupt"));
  }
}

struct CorruptCase {
  const char* name;
  std::string text;
  int line;
  const char* what;
};

// Files that are no save at all: nothing is read.
const CorruptCase kNotASaveCases[] = {
    {"empty", "", 1, "the file is empty"},
    {"no header", "int\tCoins\t1\n", 1, "not a preference file"},
    {"other version", "petcare-prefs 2\nint\tCoins\t1\n", 1, "unsupported format version '2'"},
};

// Saves with one bad line among good ones (`a` = 1 on line 2 is always good).
const CorruptCase kBadLineCases[] = {
    {"unknown type", "petcare-prefs 1\nint\ta\t1\nbool\tb\t1\n", 3, "unknown type 'bool'"},
    {"missing field", "petcare-prefs 1\nint\ta\t1\nint\tb\n", 3, "expected TYPE<TAB>KEY<TAB>VALUE"},
    {"empty line", "petcare-prefs 1\nint\ta\t1\n\n", 3, "expected TYPE<TAB>KEY<TAB>VALUE"},
    {"bad int", "petcare-prefs 1\nint\ta\t1\nint\tb\t12x\n", 3, "bad int value '12x'"},
    {"empty int", "petcare-prefs 1\nint\ta\t1\nint\tb\t\n", 3, "bad int value ''"},
    {"int too large", "petcare-prefs 1\nint\ta\t1\nint\tb\t2147483648\n", 3,
     "int value '2147483648' is out of range"},
    {"bad float", "petcare-prefs 1\nint\ta\t1\nfloat\tb\t1.5.2\n", 3, "bad float value '1.5.2'"},
    {"float too large", "petcare-prefs 1\nint\ta\t1\nfloat\tb\t1e39\n", 3, "bad float value '1e39'"},
    {"bad key escape", "petcare-prefs 1\nint\ta\t1\nint\tb\\qb\t1\n", 3, "bad escape in the key"},
    {"bad value escape", "petcare-prefs 1\nint\ta\t1\nstring\tb\tends\\\n", 3, "bad escape in the value"},
    {"raw tab in text", "petcare-prefs 1\nint\ta\t1\nstring\tb\tx\ty\n", 3, "unescaped tab in the value"},
    {"raw carriage return", "petcare-prefs 1\nint\ta\t1\nstring\tb\tx\ry\n", 3, "unescaped carriage return"},
    {"duplicate key", "petcare-prefs 1\nint\ta\t1\nint\tb\t2\nfloat\ta\t1\n", 4,
     "duplicate key 'a' (first on line 2)"},
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so "bad int" becomes
// "bad_int". The names must also be unique within a table.
std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

class PrefsCorruptFileTest : public PrefsFileTest, public ::testing::WithParamInterface<CorruptCase> {
 protected:
  // Loads the case's file; checks the report and the copy, and that the file stays in place.
  PrefsLoadResult LoadCase(PrefsStore& store) {
    const CorruptCase& c = GetParam();
    WriteFile(path_, c.text);
    // A value from before the load; it must vanish even if the file turns out to be no save at
    // all.
    store.SetInt("old", 1);
    const PrefsLoadResult result = store.Load(path_);
    EXPECT_EQ(result.status, PrefsLoadStatus::Corrupt);
    EXPECT_EQ(result.errors.size(), 1u);
    // EXPECT does not stop the function, and front() on an empty vector is undefined, so a missing
    // error becomes an empty string that fails the checks below.
    const std::string first = result.errors.empty() ? std::string() : result.errors.front();
    EXPECT_TRUE(first.starts_with(path_.string() + ":" + std::to_string(c.line) + ": ")) << first;
    EXPECT_NE(first.find(c.what), std::string::npos) << first;
    EXPECT_EQ(result.asidePath, dir_ / "prefs.txt.corrupt");
    EXPECT_EQ(ReadFile(result.asidePath), c.text);
    // The damaged file is copied, not moved. FileLeftInPlace() is nevertheless false here; it is
    // true when a file could not be read and no copy was made.
    EXPECT_EQ(ReadFile(path_), c.text);
    EXPECT_FALSE(result.FileLeftInPlace());
    EXPECT_FALSE(store.HasKey("old"));
    return result;
  }
};

// Two empty subclasses, because each parameterized suite is instantiated with its own table and
// has its own expectations.
class PrefsNotASaveTest : public PrefsCorruptFileTest {};
class PrefsBadLineTest : public PrefsCorruptFileTest {};

TEST_P(PrefsNotASaveTest, IsReportedKeptAsideAndReadAsEmpty) {
  PrefsStore store;
  const PrefsLoadResult result = LoadCase(store);
  // Without a valid header nothing is trusted, not even the well-formed Coins line in two of the
  // cases.
  EXPECT_FALSE(result.isSave);
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(result.Report().back(), "starting afresh; the file is kept as " + result.asidePath.string());
}

TEST_P(PrefsBadLineTest, IsReportedAndTheGoodLinesAreKept) {
  PrefsStore store;
  const PrefsLoadResult result = LoadCase(store);
  EXPECT_TRUE(result.isSave);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(result.Report().back(),
            "the good lines are kept; the original file is kept as " + result.asidePath.string());
}

// Gives test names such as Kinds/PrefsNotASaveTest.IsReportedKeptAsideAndReadAsEmpty/no_header.
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsNotASaveTest, ::testing::ValuesIn(kNotASaveCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsBadLineTest, ::testing::ValuesIn(kBadLineCases), CaseName);

TEST_F(PrefsFileTest, ManyBadLinesAreReportedUpToTwentyThenCounted) {
  std::string text = "petcare-prefs 1\n";
  for (int i = 0; i < 25; ++i) text += "junk\n";
  text += "int\tCoins\t7\n";
  WriteFile(path_, text);
  PrefsStore store;
  const PrefsLoadResult result = store.Load(path_);
  ASSERT_EQ(result.errors.size(), 21u);
  EXPECT_EQ(result.errors[19], path_.string() + ":21: expected TYPE<TAB>KEY<TAB>VALUE");
  EXPECT_EQ(result.errors[20], path_.string() + ": and 5 more bad lines");
  EXPECT_EQ(store.GetInt("Coins"), 7);
}

TEST_F(PrefsFileTest, ReadingOnlyCopiesNothing) {
  const std::string text = "petcare-prefs 1\nint\ta\t1\nbroken\n";
  WriteFile(path_, text);
  PrefsStore store;
  const PrefsLoadResult result = store.Load(path_, PrefsCorruptCopy::None);
  EXPECT_EQ(result.status, PrefsLoadStatus::Corrupt);
  EXPECT_EQ(result.errors, std::vector<std::string>{path_.string() + ":3: expected TYPE<TAB>KEY<TAB>VALUE"});
  EXPECT_TRUE(result.asidePath.empty());
  EXPECT_EQ(store.GetInt("a"), 1);
  // The directory holds just the preference file, so no copy was written under any name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(ReadFile(path_), text);
}

TEST_F(PrefsFileTest, LaterCorruptionsNeverOverwriteAnEarlierCopy) {
  PrefsStore store;
  for (int round = 0; round < 3; ++round) {
    const std::string text = "petcare-prefs 1\nint\tround\t" + std::to_string(round) + "\nbroken line\n";
    WriteFile(path_, text);
    const PrefsLoadResult result = store.Load(path_);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{path_.string() + ":3: expected TYPE<TAB>KEY<TAB>VALUE"});
    // Round 0 gives "prefs.txt.corrupt", round 1 "prefs.txt.corrupt.1" and round 2
    // "prefs.txt.corrupt.2".
    const fs::path expected =
        dir_ / (round == 0 ? "prefs.txt.corrupt" : "prefs.txt.corrupt." + std::to_string(round));
    EXPECT_EQ(result.asidePath, expected);
    EXPECT_EQ(ReadFile(expected), text);
    EXPECT_EQ(store.GetInt("round"), round);
  }
  // Read again after the last round, to show that later copies left the earlier ones alone.
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt.corrupt"), "petcare-prefs 1\nint\tround\t0\nbroken line\n");
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt.corrupt.1"), "petcare-prefs 1\nint\tround\t1\nbroken line\n");
}

TEST_F(PrefsFileTest, ASaveThroughALinkUpdatesTheFileItPointsTo) {
  fs::create_directory(dir_ / "real");
  // A relative link target is resolved from the directory holding the link, not from the working
  // directory. The file it names does not exist yet, so the save has to create it through a
  // dangling link.
  fs::create_symlink("real/prefs.txt", path_);
  PrefsStore store;
  store.SetInt("Coins", 5);
  ASSERT_TRUE(store.Save(path_).ok());
  // Renaming a new file onto path_ itself would have replaced the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(ReadFile(dir_ / "real" / "prefs.txt"), "petcare-prefs 1\nint\tCoins\t5\n");
  EXPECT_EQ(SaveTarget(path_), dir_ / "real" / "prefs.txt");
  EXPECT_EQ(SaveWriteProblem(path_), "");
}

TEST_F(PrefsFileTest, AReadOnlySaveIsRefusedAndKept) {
  WriteFile(path_, "petcare-prefs 1\nint\tCoins\t1\n");
  // On POSIX a rename can replace a read-only file as long as the directory is writable, so the
  // file's own bits must be checked for this refusal.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);
  PrefsStore store;
  store.SetInt("Coins", 2);
  const PrefsSaveResult result = store.Save(path_);
  EXPECT_EQ(result.error, "cannot write the save file " + path_.string() + ": it is read-only");
  EXPECT_EQ(ReadFile(path_), "petcare-prefs 1\nint\tCoins\t1\n");
  EXPECT_EQ(SaveWriteProblem(path_), path_.string() + " is read-only");
}

TEST_F(PrefsFileTest, ASaveKeepsTheFilesPermissions) {
  WriteFile(path_, "petcare-prefs 1\n");
  // Narrower than the 0644 a new file gets under the common umask 022, so a replacement with
  // default permissions would be noticed.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  PrefsStore store;
  ASSERT_TRUE(store.Save(path_).ok());
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrefsFileTest, SaveWriteProblemsAreFoundBeforeASave) {
  fs::create_directory(dir_ / "a-directory");
  WriteFile(dir_ / "a-file", "");
  fs::create_directory(dir_ / "read-only");
  fs::permissions(dir_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  // The directory sits where the temporary file for blocked.txt would go, so the target looks fine
  // and only its ".tmp" path is a problem.
  fs::create_directories(dir_ / "blocked.txt.tmp" / "inside");
  const struct {
    fs::path path;
    std::string problem;
  } cases[] = {
      {dir_ / "fine.txt", ""},
      {dir_ / "new" / "deeper" / "prefs.txt", ""},
      {dir_ / "a-directory", (dir_ / "a-directory").string() + " is a directory"},
      {dir_ / "a-file" / "prefs.txt",
       (dir_ / "a-file" / "prefs.txt").string() + " lies under a file, not a directory"},
      {dir_ / "read-only" / "prefs.txt",
       "the directory " + (dir_ / "read-only").string() + " is not writable"},
      {dir_ / "blocked.txt",
       (dir_ / "blocked.txt.tmp").string() + ", where the save is written first, is a directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveWriteProblem(c.path), c.problem) << c.path;
  // The check is not a pure query: asking about new/deeper/prefs.txt has created the missing
  // parent directories.
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "deeper"));
  fs::permissions(dir_ / "read-only", fs::perms::owner_all);
}

TEST_F(PrefsFileTest, AFileThatCannotBeReadIsReportedAndLeftInPlace) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);  // opening it blocking would hang
  const fs::path directory = dir_ / "is-a-directory";
  fs::create_directory(directory);
  // A FIFO and a directory take the same path: neither is a regular file, so both get the same
  // reason.
  for (const fs::path& path : {path_, directory}) {
    PrefsStore store;
    store.SetInt("old", 1);
    const PrefsLoadResult result = store.Load(path);
    EXPECT_EQ(result.status, PrefsLoadStatus::Unreadable);
    EXPECT_EQ(result.errors, std::vector<std::string>{"cannot read the save file " + path.string() +
                                                      ": not a regular file"});
    EXPECT_TRUE(result.asidePath.empty());
    EXPECT_TRUE(result.FileLeftInPlace());
    // The old value is dropped although nothing could be read, so the caller must look at the
    // status to tell this from an empty save.
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path.string() + ".corrupt"));
  }
}

TEST_F(PrefsFileTest, AFileWithoutReadPermissionIsReportedAndLeftInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  WriteFile(path_, "petcare-prefs 1\nint\tCoins\t1\n");
  // Still a regular file, so here the reason is the system's own error text. The status must be
  // Unreadable and not Missing, because a save does exist at this path.
  fs::permissions(path_, fs::perms::none);
  PrefsStore store;
  const PrefsLoadResult result = store.Load(path_);
  EXPECT_EQ(result.status, PrefsLoadStatus::Unreadable);
  EXPECT_EQ(result.errors,
            std::vector<std::string>{"cannot read the save file " + path_.string() + ": Permission denied"});
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.txt.corrupt"));
}

}  // namespace
}  // namespace engine
