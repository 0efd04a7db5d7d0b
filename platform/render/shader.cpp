/*
 * Gives out shaders by name and tracks the global keywords. The static methods share one
 * process-wide state, reached through State(), so a change made by one caller is seen by all the
 * others.
 */
#include "platform/render/shader.h"

#include <map>
#include <set>

namespace engine {
namespace {

struct ShaderState {
  // The transparent std::less<> lets lookups take a string_view without building a std::string.
  std::map<std::string, AssetRef<Shader>, std::less<>> byName;
  std::set<std::string, std::less<>> globalKeywords;
};

ShaderState& State() {
  static ShaderState state;
  return state;
}

}  // namespace

AssetRef<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return {};
  auto& byName = State().byName;
  auto it = byName.find(name);
  // An entry whose shader no longer tests true counts as missing, and insert_or_assign then
  // overwrites it, where a plain insert would keep the old one.
  if (it != byName.end() && it->second) return it->second;
  auto shader = AssetRef<Shader>::Make(std::string(name));
  byName.insert_or_assign(std::string(name), shader);
  return shader;
}

void Shader::EnableKeyword(std::string_view keyword) { State().globalKeywords.emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  auto& keywords = State().globalKeywords;
  if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return State().globalKeywords.contains(keyword); }

std::vector<std::string> Shader::globalKeywords() {
  const auto& keywords = State().globalKeywords;
  return {keywords.begin(), keywords.end()};
}

void Shader::ResetForTests() {
  State().byName.clear();
  State().globalKeywords.clear();
}

}  // namespace engine
