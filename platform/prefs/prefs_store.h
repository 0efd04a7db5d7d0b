#pragma once
// The preference store: typed values (int32, float32, string) by key, in memory, with a file
// form (prefs_file.h). Keys are arbitrary byte texts, compared and stored exactly as given.
//
// Reads never fail: a missing key reads as the getter's default (0, 0.0f, "" unless one is
// passed), and so does a key that holds another type (with a warning line: a key is meant to be
// read with the getter of the type it was written with). Writes replace the value at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs/prefs_file.h"

namespace engine {

enum class PrefsType { Int, Float, String };

// "int", "float" or "string": the names the file and the listing use.
[[nodiscard]] std::string_view PrefsTypeName(PrefsType type) noexcept;

using PrefsValue = std::variant<std::int32_t, float, std::string>;

[[nodiscard]] PrefsType TypeOf(const PrefsValue& value) noexcept;

struct PrefsEntry {
  std::string key;
  PrefsType type;
  PrefsValue value;
};

// The whole content of a store, for snapshots.
using PrefsImage = std::map<std::string, PrefsValue, std::less<>>;

class PrefsStore {
 public:
  PrefsStore() = default;
  // Copies and moves rebuild the key index, which points into the store's own entries.
  PrefsStore(const PrefsStore& other);
  PrefsStore(PrefsStore&& other);
  PrefsStore& operator=(const PrefsStore& other);
  PrefsStore& operator=(PrefsStore&& other);
  ~PrefsStore() = default;

  // --- values
  // Each Set throws PrefsError while failWrites() is on; the store is then unchanged.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  // Afterwards the key reads as missing; deleting a missing key does nothing.
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // --- listing
  // Every entry, sorted by key in byte order.
  [[nodiscard]] std::vector<PrefsEntry> Entries() const;
  [[nodiscard]] std::size_t Count() const { return values_.size(); }

  // --- files (prefs_file.h)
  // Replaces the whole content with the file's good entries (prefs_file.h); empty when the file
  // is missing, unreadable or no save at all.
  [[nodiscard]] PrefsLoadResult Load(const std::filesystem::path& path,
                                     PrefsCorruptCopy copy = PrefsCorruptCopy::Keep);
  // Writes the whole content atomically, creating the parent directory if missing. On failure
  // the old file and the values in memory are untouched.
  [[nodiscard]] PrefsSaveResult Save(const std::filesystem::path& path) const;

  // --- tests
  // While on, every Set throws PrefsError; earlier values stay.
  void set_failWrites(bool fail) { failWrites_ = fail; }
  [[nodiscard]] bool failWrites() const { return failWrites_; }
  // A copy of the whole content, and putting one back (a simulated restart). Restore is not a
  // write from a script: failWrites does not stop it.
  [[nodiscard]] PrefsImage Snapshot() const { return values_; }
  void Restore(PrefsImage image) { Replace(std::move(image)); }

 private:
  void Write(std::string_view key, PrefsValue value);
  [[nodiscard]] const PrefsValue* Find(std::string_view key, PrefsType asked) const;
  // The only ways the whole content changes: they keep the index whole too.
  void Replace(PrefsImage image);
  void Reindex();

  // The entries in key order (listings and files) ...
  PrefsImage values_;
  // ... and the same entries by hash, so a read or a rewrite of a key costs one hash and one
  // compare whatever the store's size. The views are the keys inside values_'s nodes, which stay
  // put while the entry exists; every insert and erase in values_ is mirrored here.
  std::unordered_map<std::string_view, PrefsImage::iterator> index_;
  bool failWrites_ = false;
};

}  // namespace engine
