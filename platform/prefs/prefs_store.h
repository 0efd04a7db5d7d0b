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
#include "platform/runtime/kept.h"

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

class PrefsKeyReader;

class PrefsStore {
 public:
  PrefsStore();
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
  // A number that changes whenever a key is added or removed or the whole content is replaced (a
  // load, a restore, an assignment): while it holds, each key's value stays where it is, even as
  // writes change it. Writes to keys already there leave it. It is drawn from one count for all
  // stores, not counted per store (a VersionStamp would be), so that it never takes a number this
  // or another store had: a key reader that last read a store now gone sees a change when a new
  // store is built at the same place.
  [[nodiscard]] std::uint64_t keysVersion() const noexcept { return keysVersion_; }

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
  friend class PrefsKeyReader;
  void Write(std::string_view key, PrefsValue value);
  // `value` (none: a missing key) when it has the type asked; else none, with the warning a read
  // of another type gives.
  [[nodiscard]] static const PrefsValue* Checked(std::string_view key, const PrefsValue* value,
                                                 PrefsType asked);
  [[nodiscard]] const PrefsValue* Find(std::string_view key, PrefsType asked) const;
  // The only ways the whole content changes: they keep the index whole too.
  void Replace(PrefsImage image);
  void Reindex();

  // The entries in key order (listings and files) ...
  PrefsImage values_;
  // ... and the same entries by hash, so a read or a rewrite of a key costs one hash and one
  // compare whatever the store's size. The views are the keys inside values_'s nodes, which stay
  // put while the entry exists; every insert and erase in values_ is mirrored here. Each slot
  // counts the writes of its value, so that a reader can tell that its key was not written
  // without reading it (PrefsKeyReader::writes).
  struct Slot {
    PrefsImage::iterator entry;
    VersionStamp writes;
  };
  std::unordered_map<std::string_view, Slot> index_;
  std::uint64_t keysVersion_;
  bool failWrites_ = false;
};

// Reads of one key, over and over (a key read every frame), kept by the caller: the key is looked
// up in the store again only when the store's keys changed (keysVersion) or another store is read,
// not at each read, where a getter hashes the key's text each time. Each read gives what the
// store's getter of that type gives, warning included.
class PrefsKeyReader {
 public:
  explicit PrefsKeyReader(std::string key) : key_(std::move(key)) {}

  [[nodiscard]] const std::string& key() const noexcept { return key_; }

  [[nodiscard]] std::int32_t GetInt(const PrefsStore& store, std::int32_t defaultValue = 0);
  // The string in place, good until the store next changes (`defaultValue` when there is none).
  [[nodiscard]] std::string_view GetStringView(const PrefsStore& store, std::string_view defaultValue = {});

  // A count that moves on at every write of the key in `store` (even of the value it holds); 0
  // while the key is missing. It is the key's own count, kept only while the store's keys stay:
  // with store.keysVersion() it makes a key under which every read of this key gives what it
  // gave, for a value made from a few keys of a store that other keys are written to every frame.
  [[nodiscard]] std::uint64_t writes(const PrefsStore& store) {
    if (store_ != &store || keysVersion_ != store.keysVersion()) Locate(store);
    return slot_ ? slot_->writes.value() : 0;
  }
  // True while a read of `type` gives no warning: the key is missing or holds a `type` value.
  [[nodiscard]] bool ReadsAs(const PrefsStore& store, PrefsType type);

 private:
  // Finds the key in `store` again (the store or its keys changed since the last look).
  void Locate(const PrefsStore& store);
  [[nodiscard]] const PrefsValue* Find(const PrefsStore& store, PrefsType asked);

  std::string key_;
  const PrefsStore* store_ = nullptr;
  std::uint64_t keysVersion_ = 0;
  const PrefsStore::Slot* slot_ = nullptr;  // the key's slot; none while it is missing
};

}  // namespace engine
