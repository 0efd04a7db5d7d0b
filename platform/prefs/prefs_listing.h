#pragma once
// The text of the `petcare prefs` command.

#include <string>

#include "platform/prefs/prefs_store.h"

namespace engine {

// One `key<TAB>type<TAB>value` line per entry, sorted by key (byte order), each ending with a
// newline; keys and string values escaped as printable text (runtime/printable.h: the file's
// escapes, and `\xNN` for every other control byte, NUL included), floats in their exact shortest
// form.
// An empty store gives an empty text.
[[nodiscard]] std::string FormatListing(const PrefsStore& store);

}  // namespace engine
