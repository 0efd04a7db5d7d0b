/*
 * Keeps typed values in an ordered map and finds them through a hash index whose slots hold
 * iterators into that map. The setters funnel into Write and the getters into Find and Checked,
 * which turns a type mismatch into a warning and a default. PrefsKeyReader skips the hash by
 * caching a slot pointer, which it uses only while the store's address and keysVersion_ both
 * match. Code that adds, removes or rebuilds slots must therefore also draw a new version.
 */
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"

namespace engine {
namespace {

// Key sets are numbered from one count for every store, so that a reader of a store that is gone
// never takes a new store at the same place for it.
std::uint64_t NewKeysVersion() {
  // The first number given is 1, so the 0 in a fresh key reader matches no store.
  static std::uint64_t versions = 0;
  return ++versions;
}

}  // namespace

std::string_view PrefsTypeName(PrefsType type) noexcept {
  switch (type) {
    case PrefsType::Int: return "int";
    case PrefsType::Float: return "float";
    case PrefsType::String: return "string";
  }
  return "int";
}

PrefsType TypeOf(const PrefsValue& value) noexcept {
  // The indices follow the order of alternatives in PrefsValue, so both must change together.
  switch (value.index()) {
    case 0: return PrefsType::Int;
    case 1: return PrefsType::Float;
    default: return PrefsType::String;
  }
}

PrefsStore::PrefsStore() : keysVersion_(NewKeysVersion()) {}

PrefsStore::PrefsStore(const PrefsStore& other) : values_(other.values_), failWrites_(other.failWrites_) {
  Reindex();
}

PrefsStore::PrefsStore(PrefsStore&& other)
    : values_(std::move(other.values_)), failWrites_(other.failWrites_) {
  Reindex();
  // The moved-from map may have lost its nodes, so its index is rebuilt from what remains and its
  // readers see a new version.
  other.Reindex();
}

PrefsStore& PrefsStore::operator=(const PrefsStore& other) {
  if (this != &other) {
    // The by-value argument is copied before anything here changes, so a copy that throws leaves
    // this store as it was.
    Replace(other.values_);
    failWrites_ = other.failWrites_;
  }
  return *this;
}

PrefsStore& PrefsStore::operator=(PrefsStore&& other) {
  if (this != &other) {
    Replace(std::move(other.values_));
    failWrites_ = other.failWrites_;
    other.Reindex();
  }
  return *this;
}

void PrefsStore::Replace(PrefsImage image) {
  values_ = std::move(image);
  Reindex();
}

void PrefsStore::Reindex() {
  // Drawn before the slots go, so readers drop their cached pointers even if the rebuild below
  // throws.
  keysVersion_ = NewKeysVersion();
  index_.clear();
  index_.reserve(values_.size());
  for (auto it = values_.begin(); it != values_.end(); ++it) index_.emplace(it->first, Slot{it, {}});
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const PrefsValue* value = Find(key, PrefsType::Int);
  return value ? std::get<std::int32_t>(*value) : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefsValue* value = Find(key, PrefsType::Float);
  return value ? std::get<float>(*value) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefsValue* value = Find(key, PrefsType::String);
  return value ? std::get<std::string>(*value) : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return index_.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto at = index_.find(key);
  if (at == index_.end()) return;
  // Copied out because erasing the slot destroys the iterator stored in it.
  const auto entry = at->second.entry;
  index_.erase(at);  // before the key it views goes
  values_.erase(entry);
  keysVersion_ = NewKeysVersion();
}

void PrefsStore::DeleteAll() { Replace({}); }

std::vector<PrefsEntry> PrefsStore::Entries() const {
  std::vector<PrefsEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back(PrefsEntry{key, TypeOf(value), value});
  return entries;
}

void PrefsStore::Write(std::string_view key, PrefsValue value) {
  if (failWrites_) {
    throw PrefsError(fmt::format("the preference store refused the write of '{}'", Printable(key)));
  }
  // A rewrite changes the value inside its node, even to another type, so the slot stays where it
  // is and only its write count moves.
  if (const auto at = index_.find(key); at != index_.end()) {
    at->second.entry->second = std::move(value);
    at->second.writes.Changed();
  } else {
    const auto entry = values_.emplace(std::string(key), std::move(value)).first;
    // The view must come from the node's own key, as the caller's text may not outlive the call.
    // Other slots stay put even when the table rehashes; the new version is for readers that
    // cached this key as missing.
    index_.emplace(entry->first, Slot{entry, {}});
    keysVersion_ = NewKeysVersion();
  }
}

const PrefsValue* PrefsStore::Find(std::string_view key, PrefsType asked) const {
  const auto at = index_.find(key);
  return Checked(key, at == index_.end() ? nullptr : &at->second.entry->second, asked);
}

const PrefsValue* PrefsStore::Checked(std::string_view key, const PrefsValue* value, PrefsType asked) {
  if (!value) return nullptr;
  const PrefsType stored = TypeOf(*value);
  // With 0.5f stored under a key, GetInt(key, 3) logs the mismatch and gives 3; no conversion is
  // tried.
  if (stored != asked) {
    Debug::LogWarning(fmt::format("PlayerPrefs: '{}' is stored as {} and read as {}; the default is returned",
                                  Printable(key), PrefsTypeName(stored), PrefsTypeName(asked)));
    return nullptr;
  }
  return value;
}

void PrefsKeyReader::Locate(const PrefsStore& store) {
  const auto at = store.index_.find(key_);
  slot_ = at == store.index_.end() ? nullptr : &at->second;
  store_ = &store;
  keysVersion_ = store.keysVersion();
}

const PrefsValue* PrefsKeyReader::Find(const PrefsStore& store, PrefsType asked) {
  // store_ is compared but never followed, so it may name a store that is gone.
  if (store_ != &store || keysVersion_ != store.keysVersion()) Locate(store);
  return PrefsStore::Checked(key_, slot_ ? &slot_->entry->second : nullptr, asked);
}

bool PrefsKeyReader::ReadsAs(const PrefsStore& store, PrefsType type) {
  if (store_ != &store || keysVersion_ != store.keysVersion()) Locate(store);
  // Checked is bypassed here so that asking about the type logs nothing.
  return !slot_ || TypeOf(slot_->entry->second) == type;
}

std::int32_t PrefsKeyReader::GetInt(const PrefsStore& store, std::int32_t defaultValue) {
  const PrefsValue* value = Find(store, PrefsType::Int);
  return value ? std::get<std::int32_t>(*value) : defaultValue;
}

std::string_view PrefsKeyReader::GetStringView(const PrefsStore& store, std::string_view defaultValue) {
  const PrefsValue* value = Find(store, PrefsType::String);
  return value ? std::string_view(std::get<std::string>(*value)) : defaultValue;
}

}  // namespace engine
