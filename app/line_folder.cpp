#include "app/line_folder.h"

#include <fmt/format.h>

namespace app {

std::string_view LineFolder::Key(std::string_view line) {
  constexpr std::string_view kScreen = "screen: ";
  if (!line.starts_with(kScreen) || !line.ends_with('"')) return line;
  const std::size_t quote = line.find(": \"", kScreen.size());
  return quote == std::string_view::npos ? line : line.substr(0, quote + 1);
}

std::string LineFolder::Closing() const {
  if (changed_) return fmt::format("{} [after {} more changes]", heldLine_, held_);
  return fmt::format("{} [repeated {} more times]", heldLine_, held_);
}

}  // namespace app
