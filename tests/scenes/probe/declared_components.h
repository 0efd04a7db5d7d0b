#pragma once
// The script component classes the sources declare: every `ENGINE_COMPONENT(Name)` line of the
// headers and sources under the given folders, read from the source tree when the test runs, so
// the list cannot fall behind the code.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace scenes::probe {

// Class name to "folder/file.h:line" of its declaration, for every class declared under
// root/folder (each folder searched whole).
[[nodiscard]] std::map<std::string, std::string> DeclaredComponents(
    const std::filesystem::path& root, std::span<const std::string_view> folders);

}  // namespace scenes::probe
