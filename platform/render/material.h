#pragma once
// Materials: a shader and named properties, kept as the scenes and scripts set them (headless,
// no shader declares its properties, so a property exists once it has been set).
//
// - Colours and vectors share one table, floats and ints another (an int is stored as a float),
//   as the engine's do: SetColor("_Tint", c) reads back as GetVector("_Tint").
// - A texture property has a texture (or none), an offset and a scale; setting only the offset
//   or scale creates the property without a texture.
// - Reading a property the material lacks gives the zero value (scale: one, matrix: identity)
//   and one warning line per material and property name.
// - Keywords are per material; the shader's global keywords are in shader.h. Tags are the
//   shader's tags as scene content overrides them (GetTag looks no further: no fallbacks).
// - `Material(const Material&)` makes a new material with the same name, shader, properties,
//   keywords and tags; later changes to either leave the other alone.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/render/asset.h"
#include "platform/render/asset_ref.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace engine {

// The property names of the colour and main-texture shorthands.
inline constexpr std::string_view kColorProperty = "_Color";
inline constexpr std::string_view kMainTextureProperty = "_MainTex";

class Material final : public Asset {
 public:
  ENGINE_ASSET(Material)

  // A material of that shader, named after it. Throws ArgumentNullError for none.
  explicit Material(AssetRef<Shader> shader);
  Material(const Material& source);
  Material& operator=(const Material&) = delete;

  AssetRef<Shader> shader;

  // Colours and vectors.
  void SetColor(std::string_view property, const Color& color);
  [[nodiscard]] Color GetColor(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& vector);
  [[nodiscard]] Vector4 GetVector(std::string_view property) const;
  [[nodiscard]] Color color() const { return GetColor(kColorProperty); }
  void set_color(const Color& value) { SetColor(kColorProperty, value); }

  // Floats and ints.
  void SetFloat(std::string_view property, float value);
  [[nodiscard]] float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  // The stored float, truncated.
  [[nodiscard]] int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }

  void SetMatrix(std::string_view property, const Matrix4x4& matrix);
  [[nodiscard]] Matrix4x4 GetMatrix(std::string_view property) const;

  // Textures with their offset and scale (texture coordinates).
  void SetTexture(std::string_view property, AssetRef<Texture> texture);
  [[nodiscard]] AssetRef<Texture> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  [[nodiscard]] Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  [[nodiscard]] Vector2 GetTextureScale(std::string_view property) const;
  [[nodiscard]] AssetRef<Texture> mainTexture() const { return GetTexture(kMainTextureProperty); }
  void set_mainTexture(AssetRef<Texture> texture) { SetTexture(kMainTextureProperty, std::move(texture)); }
  [[nodiscard]] Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTextureProperty); }
  void set_mainTextureOffset(const Vector2& offset) { SetTextureOffset(kMainTextureProperty, offset); }
  [[nodiscard]] Vector2 mainTextureScale() const { return GetTextureScale(kMainTextureProperty); }
  void set_mainTextureScale(const Vector2& scale) { SetTextureScale(kMainTextureProperty, scale); }

  // Whether any kind of property of that name has been set.
  [[nodiscard]] bool HasProperty(std::string_view property) const;

  // Keywords of this material.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
  // The enabled keywords, sorted.
  [[nodiscard]] std::vector<std::string> shaderKeywords() const;

  // Shader tags as scene content sets them; GetTag gives defaultValue for a tag never set.
  void SetOverrideTag(std::string_view tag, std::string_view value);
  [[nodiscard]] std::string GetTag(std::string_view tag, bool searchFallbacks,
                                   std::string_view defaultValue = "") const;

 private:
  struct TextureSlot {
    AssetRef<Texture> texture;
    Vector2 offset = Vector2::zero;
    Vector2 scale = Vector2::one;
  };
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  void WarnMissing(std::string_view kind, std::string_view property) const;
  TextureSlot& Slot(std::string_view property);
  [[nodiscard]] const TextureSlot* FindSlot(std::string_view kind, std::string_view property) const;

  Table<Vector4> vectors_;
  Table<float> floats_;
  Table<Matrix4x4> matrices_;
  Table<TextureSlot> textures_;
  Table<std::string> tags_;
  std::set<std::string, std::less<>> keywords_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
