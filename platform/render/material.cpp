/*
 * Stores a material's properties in separate tables by kind, keyed by name. Setters create or
 * overwrite entries; getters look up without creating and, on a miss, go through WarnMissing and
 * return a default. Texture, offset and scale share one slot, so setting one of them makes the
 * other two readable without a warning. Keywords and tags are held apart and never warn.
 */
#include "platform/render/material.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Returns a pointer into the map, or null when the key is absent. The maps' transparent comparison
// lets a string_view be looked up without building a string.
template <class Map>
auto FindIn(const Map& map, std::string_view key) -> const typename Map::mapped_type* {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

Material::Material(AssetRef<Shader> materialShader) : shader(std::move(materialShader)) {
  // Must precede the name's copy, because dereferencing a none shader would throw
  // MissingReferenceError instead.
  if (!shader) throw ArgumentNullError("a material needs a shader");
  name = shader->name;
}

// Textures and shader are shared with the source, not cloned. The set of warnings already given is
// not copied, so the new material reports its missing properties afresh.
Material::Material(const Material& source)
    : Asset(source.name),
      shader(source.shader),
      vectors_(source.vectors_),
      floats_(source.floats_),
      matrices_(source.matrices_),
      textures_(source.textures_),
      tags_(source.tags_),
      keywords_(source.keywords_) {}

void Material::WarnMissing(std::string_view kind, std::string_view property) const {
  // The kind is part of the key: reading a missing "_Tint" as a color and then as a vector logs
  // two lines, while repeating either logs nothing more.
  std::string key = fmt::format("{}:{}", kind, property);
  if (warned_.contains(key)) return;
  warned_.insert(std::move(key));
  Debug::LogWarning(fmt::format("Material '{}' has no {} property '{}'", name, kind, property));
}

void Material::SetColor(std::string_view property, const Color& c) {
  SetVector(property, Vector4(c.r, c.g, c.b, c.a));
}

Color Material::GetColor(std::string_view property) const {
  if (const Vector4* v = FindIn(vectors_, property)) return {v->x, v->y, v->z, v->w};
  WarnMissing("color", property);
  return Color::clear;
}

void Material::SetVector(std::string_view property, const Vector4& vector) {
  vectors_.insert_or_assign(std::string(property), vector);
}

Vector4 Material::GetVector(std::string_view property) const {
  if (const Vector4* v = FindIn(vectors_, property)) return *v;
  WarnMissing("vector", property);
  return Vector4::zero;
}

// Tables are independent, so a float does not replace a vector of the same name; both stay
// readable.
void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  if (const float* f = FindIn(floats_, property)) return *f;
  WarnMissing("float", property);
  return 0.0f;
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& matrix) {
  matrices_.insert_or_assign(std::string(property), matrix);
}

Matrix4x4 Material::GetMatrix(std::string_view property) const {
  if (const Matrix4x4* m = FindIn(matrices_, property)) return *m;
  WarnMissing("matrix", property);
  return Matrix4x4::identity;
}

Material::TextureSlot& Material::Slot(std::string_view property) {
  auto it = textures_.find(property);
  // A new slot starts with no texture, offset zero and scale one, so a setter needs to fill in
  // only its own part.
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

// The reading counterpart of Slot: it never inserts, so a failed read does not make HasProperty
// true.
const Material::TextureSlot* Material::FindSlot(std::string_view kind, std::string_view property) const {
  if (const TextureSlot* slot = FindIn(textures_, property)) return slot;
  WarnMissing(kind, property);
  return nullptr;
}

void Material::SetTexture(std::string_view property, AssetRef<Texture> texture) {
  Slot(property).texture = std::move(texture);
}

AssetRef<Texture> Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindSlot("texture", property);
  // A slot created by its offset or scale alone yields a none texture here without a warning.
  return slot ? slot->texture : AssetRef<Texture>();
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  Slot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot("texture", property);
  return slot ? slot->offset : Vector2::zero;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  Slot(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot("texture", property);
  return slot ? slot->scale : Vector2::one;
}

bool Material::HasProperty(std::string_view property) const {
  return vectors_.contains(property) || floats_.contains(property) || matrices_.contains(property) ||
         textures_.contains(property);
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
  // Erases by iterator because the lookup accepts a string_view where erasing by key would need a
  // string. An absent keyword is ignored.
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

std::vector<std::string> Material::shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  tags_.insert_or_assign(std::string(tag), std::string(value));
}

std::string Material::GetTag(std::string_view tag, bool /*searchFallbacks*/,
                             std::string_view defaultValue) const {
  // A tag set to empty text still counts as set and hides defaultValue.
  if (const std::string* value = FindIn(tags_, tag)) return *value;
  return std::string(defaultValue);
}

}  // namespace engine
