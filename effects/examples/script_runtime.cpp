/*
 * Erases a fragment from a text by repeated search.
 */
#include "effects/examples/script_runtime.h"

namespace effects::script_runtime {

std::string RemoveAll(std::string text, std::string_view fragment) {
  // An empty fragment matches at every position without shortening the text, so the loop would not
  // end.
  if (fragment.empty()) return text;
  // The search goes on from the gap, so a match formed across it stays: "aabb" without "ab" gives
  // "ab".
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at))
    text.erase(at, fragment.size());
  return text;
}

}  // namespace effects::script_runtime
