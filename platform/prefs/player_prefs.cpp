/*
 * Forwards every preference call to one process-wide store and ties that store to a file. Reads
 * and writes of values touch only the store; the disk is reached in Bind, which loads, and in
 * Save, which writes to the path Bind remembered. Bind also decides whether later saves are
 * allowed, so it has to run before Save can have any effect.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/runtime/log.h"

namespace engine {
namespace {

struct Context {
  PrefsStore store;
  std::filesystem::path path;
  // Why saves to `path` are refused; empty when they are allowed.
  std::string saveRefusal;
  bool lastSaveFailed = false;
};

Context& Current() {
  // Built on first use, so calls made during static initialization elsewhere still find a
  // constructed store.
  static Context context;
  return context;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current().store.GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().store.SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().store.GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().store.SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().store.GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().store.SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().store.HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().store.DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().store.DeleteAll(); }

PrefsLoadResult PlayerPrefs::Bind(const std::filesystem::path& path) {
  Context& context = Current();
  context.path = path;
  context.saveRefusal.clear();
  context.lastSaveFailed = false;
  if (path.empty()) {
    // Drops values left from an earlier binding, as Load does on the other path.
    context.store.DeleteAll();
    Debug::LogWarning("PlayerPrefs: no save file path; the preferences are kept in memory only");
    return {};
  }
  PrefsLoadResult result = context.store.Load(path);
  for (const std::string& line : result.Report()) Debug::LogError(line);
  // The store now lacks some or all of the file's content and no copy exists, so saving would lose
  // it. With one bad line copied aside, saves stay allowed; if that copy fails, they are refused
  // until the next Bind.
  if (result.FileLeftInPlace()) {
    context.saveRefusal = "it could not be read at start and is kept as it is";
  }
  return result;
}

const std::filesystem::path& PlayerPrefs::BoundPath() { return Current().path; }

void PlayerPrefs::Save() {
  Context& context = Current();
  if (context.path.empty()) {
    context.lastSaveFailed = false;
    return;
  }
  std::string error;
  if (!context.saveRefusal.empty()) {
    error = "cannot write the save file " + context.path.string() + ": " + context.saveRefusal;
  } else {
    error = context.store.Save(context.path).error;
  }
  context.lastSaveFailed = !error.empty();
  if (context.lastSaveFailed) Debug::LogError(error);
}

bool PlayerPrefs::LastSaveFailed() { return Current().lastSaveFailed; }

PrefsStore& PlayerPrefs::Store() { return Current().store; }

// Assigns in place, so references from Store() and BoundPath() stay valid and see the reset state.
void PlayerPrefs::ResetForTests() { Current() = Context{}; }

}  // namespace engine
