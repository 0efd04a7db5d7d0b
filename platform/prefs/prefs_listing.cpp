/*
 * Builds the listing in one pass over a sorted copy of the store's entries, picking each value's
 * text form by its type.
 */
#include "platform/prefs/prefs_listing.h"

#include "platform/prefs/prefs_text.h"
#include "platform/runtime/printable.h"

namespace engine {

std::string FormatListing(const PrefsStore& store) {
  std::string text;
  for (const PrefsEntry& entry : store.Entries()) {
    text += Printable(entry.key);
    text += '\t';
    text += PrefsTypeName(entry.type);
    text += '\t';
    // std::get throws on a type mismatch, so these cases rely on Entries() deriving the type from
    // the value itself.
    switch (entry.type) {
      case PrefsType::Int: text += std::to_string(std::get<std::int32_t>(entry.value)); break;
      case PrefsType::Float: text += detail::FormatPrefsFloat(std::get<float>(entry.value)); break;
      case PrefsType::String: text += Printable(std::get<std::string>(entry.value)); break;
    }
    text += '\n';
  }
  return text;
}

}  // namespace engine
