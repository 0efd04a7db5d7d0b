#pragma once
// The preference file and what loading or saving it reports.
//
// Format: a text file; the first line is the header `petcare-prefs 1`, then one entry a line,
// `TYPE<TAB>KEY<TAB>VALUE`, TYPE being `int`, `float` or `string`, in key order. Keys and string
// values escape backslash, tab, newline and carriage return as `\\`, `\t`, `\n`, `\r`; ints are
// plain decimal; floats use the shortest text that reads back bit-identical (`inf`, `-inf`,
// `nan`, `-nan`, `nan(0xPAYLOAD)` for the special values). Every line ends with a newline.
//
// Saving writes `PATH.tmp` next to PATH, flushes it to disk and renames it over PATH, so PATH is
// always either the old or the new save. A file that cannot be parsed is moved aside to
// `PATH.corrupt` (or `PATH.corrupt.1`, `.2`, ... when that exists), never overwritten.

#include <filesystem>
#include <string>

namespace engine {

enum class PrefsLoadStatus {
  Loaded,      // the file was read; the store holds its entries
  Missing,     // there is no file: the store is empty (a first run), no message
  Corrupt,     // the file could not be parsed: the store is empty and the file moved aside
  Unreadable,  // the file exists but could not be read: the store is empty, the file left alone
};

struct PrefsLoadResult {
  PrefsLoadStatus status = PrefsLoadStatus::Missing;
  // Empty on success. Corrupt: "PATH:LINE: what is wrong"; Unreadable: "cannot read the save
  // file PATH: reason". One line.
  std::string error;
  // Where a corrupt file was moved; empty when nothing was moved (also when the move failed,
  // which `error` then says).
  std::filesystem::path asidePath;

  [[nodiscard]] bool ok() const { return error.empty(); }
  // The line to show the user: the error, plus where the file went.
  [[nodiscard]] std::string Report() const;
  // True when the file is still at its path unread, so a save over it would destroy it.
  [[nodiscard]] bool FileLeftInPlace() const;
};

struct PrefsSaveResult {
  // Empty on success, else "cannot write the save file PATH: reason".
  std::string error;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

}  // namespace engine
