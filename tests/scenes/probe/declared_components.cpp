/*
 * Walks each given folder with its subfolders, tests the lines of the .h and .cpp files against
 * one pattern, and gathers the class names with the place of each in a sorted map.
 */
#include "tests/scenes/probe/declared_components.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace scenes::probe {

std::map<std::string, std::string> DeclaredComponents(const std::filesystem::path& root,
                                                      std::span<const std::string_view> folders) {
  // The macro on a line of its own, as a class body has it (not a mention in a comment).
  static const std::regex declaration(R"(^\s*ENGINE_COMPONENT\((\w+)\)\s*$)");
  std::map<std::string, std::string> classes;
  for (const std::string_view folder : folders) {
    const std::filesystem::path dir = root / folder;
    // A missing folder stops the search, since skipping it would shorten the list unnoticed.
    if (!std::filesystem::is_directory(dir)) throw std::runtime_error("no source folder " + dir.string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const std::filesystem::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
      std::ifstream file(path);
      int number = 0;
      for (std::string line; std::getline(file, line);) {
        ++number;
        if (std::smatch match; std::regex_match(line, match, declaration))
          classes.emplace(match[1].str(),
                          std::filesystem::relative(path, root).string() + ":" + std::to_string(number));
      }
    }
  }
  return classes;
}

}  // namespace scenes::probe
