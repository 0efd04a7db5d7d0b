#pragma once
// Shaders, headless: a shader is only its name. Shader::Find hands out one shared shader per name,
// making it on first request, so every name the scenes and scripts use is a shader (there are no
// shader files to miss); an empty name finds none. Global keywords are a process-wide set.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/asset.h"
#include "platform/render/asset_ref.h"

namespace engine {

class Shader final : public Asset {
 public:
  ENGINE_ASSET(Shader)

  explicit Shader(std::string shaderName) : Asset(std::move(shaderName)) {}

  // The shader of that name (the same one on every call); none for an empty name. A destroyed
  // shader is replaced by a new one of the same name.
  [[nodiscard]] static AssetRef<Shader> Find(std::string_view name);

  // Every headless shader runs.
  [[nodiscard]] bool isSupported() const noexcept { return true; }

  // Global keywords, seen by every material.
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);
  // The enabled global keywords, sorted.
  [[nodiscard]] static std::vector<std::string> globalKeywords();

  // Forgets every shader and global keyword.
  static void ResetForTests();
};

}  // namespace engine
