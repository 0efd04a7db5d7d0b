#pragma once
// The preference file and what loading or saving it reports.
//
// Format: a text file; the first line is the header `petcare-prefs 1`, then one entry a line,
// `TYPE<TAB>KEY<TAB>VALUE`, TYPE being `int`, `float` or `string`, in key order. Keys and string
// values escape backslash, tab, newline and carriage return as `\\`, `\t`, `\n`, `\r`; ints are
// plain decimal; floats use the shortest text that reads back bit-identical (`inf`, `-inf`,
// `nan`, `-nan`, `nan(0xPAYLOAD)` for the special values). Every line ends with a newline.
// Reading also takes CRLF line ends and a last line without a newline, as other tools write them.
//
// Saving writes `PATH.tmp` next to PATH, flushes it to disk and renames it over PATH, so PATH is
// always either the old or the new save. A symbolic link at PATH is followed: the file it points
// to is the one replaced. A save file without write permission is refused, never replaced.
//
// A file with bad lines keeps its good ones: each bad line is reported (the first 20, then a
// count), the original is copied to `PATH.corrupt` (or `PATH.corrupt.1`, `.2`, ... when that
// exists; never overwritten) and the store holds the good entries. A file that is not a save at
// all (no header) is copied aside the same way and read as empty.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class PrefsLoadStatus {
  Loaded,      // the file was read; the store holds its entries
  Missing,     // there is no file: the store is empty (a first run), no message
  Corrupt,     // bad lines: the store holds the good entries (none without a header); the
               // original was copied aside
  Unreadable,  // the file exists but could not be read: the store is empty, the file left alone
};

// Whether loading a corrupt file keeps a copy of it (the game, which will save over it) or only
// reads (a listing).
enum class PrefsCorruptCopy { Keep, None };

struct PrefsLoadResult {
  PrefsLoadStatus status = PrefsLoadStatus::Missing;
  // Empty on success, one line each. Corrupt: "PATH:LINE: what is wrong" per bad line (at most
  // 20, then "PATH: and N more bad lines"), and when the copy failed a last line saying so;
  // Unreadable: "cannot read the save file PATH: reason".
  std::vector<std::string> errors;
  // Where the copy of a corrupt file went; empty when none was made.
  std::filesystem::path asidePath;
  // Corrupt: whether the file had the header (its good lines were read).
  bool isSave = false;

  [[nodiscard]] bool ok() const { return errors.empty(); }
  // The lines to show the user: the errors, then what became of the file.
  [[nodiscard]] std::vector<std::string> Report() const;
  // True when the file's content exists nowhere else, so a save over it would destroy it
  // (unreadable, or corrupt without a copy).
  [[nodiscard]] bool FileLeftInPlace() const;
};

// Whether a save at `path` could be written, checked before anything is played: "" when it can,
// else the reason ("PATH is a directory", "the directory D is not writable", "PATH is read-only",
// "PATH.tmp, where the save is written first, is a directory", ...). Creates the missing
// directories, as a save would. Follows a symbolic link at PATH.
[[nodiscard]] std::string SaveWriteProblem(const std::filesystem::path& path);

// The file a save at `path` replaces: `path` with every symbolic link at it followed (relative
// targets taken from the link's directory; at most 40 links).
[[nodiscard]] std::filesystem::path SaveTarget(const std::filesystem::path& path);

struct PrefsSaveResult {
  // Empty on success, else "cannot write the save file PATH: reason".
  std::string error;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

}  // namespace engine
