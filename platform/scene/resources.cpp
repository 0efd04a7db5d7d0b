/*
 * Keeps one process-wide map from path to prefab, which registration fills and loading reads.
 */
#include "platform/scene/resources.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, Prefab, std::less<>>& Table() {
  static std::map<std::string, Prefab, std::less<>> table;
  return table;
}

}  // namespace

// Registering a path again replaces its earlier prefab.
void Resources::Register(std::string path, Prefab prefab) { Table()[std::move(path)] = std::move(prefab); }

Prefab Resources::Load(std::string_view path) {
  auto it = Table().find(path);
  return it != Table().end() ? it->second : Prefab{};
}

void Resources::Clear() { Table().clear(); }

}  // namespace engine
