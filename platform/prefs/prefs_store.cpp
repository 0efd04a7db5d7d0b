#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"

namespace engine {

std::string_view PrefsTypeName(PrefsType type) noexcept {
  switch (type) {
    case PrefsType::Int: return "int";
    case PrefsType::Float: return "float";
    case PrefsType::String: return "string";
  }
  return "int";
}

PrefsType TypeOf(const PrefsValue& value) noexcept {
  switch (value.index()) {
    case 0: return PrefsType::Int;
    case 1: return PrefsType::Float;
    default: return PrefsType::String;
  }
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

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PrefsStore::DeleteAll() { values_.clear(); }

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
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

const PrefsValue* PrefsStore::Find(std::string_view key, PrefsType asked) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  const PrefsType stored = TypeOf(it->second);
  if (stored != asked) {
    Debug::LogWarning(fmt::format("PlayerPrefs: '{}' is stored as {} and read as {}; the default is returned",
                                  Printable(key), PrefsTypeName(stored), PrefsTypeName(asked)));
    return nullptr;
  }
  return &it->second;
}

}  // namespace engine
