// Materials, shaders and the asset handles that hold them.
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

// Sets and reads material properties, keywords and tags, then checks what copying a material and
// destroying an asset do to its holders. Each test starts with a fresh world and one material on
// the "Water" shader. The world is declared before the material, so the render state is cleared
// before the shader is looked up and the material is released before the world goes. The world's
// log serves as evidence too, since reads of missing properties warn there.
class MaterialTest : public ::testing::Test {
 protected:
  testing::RenderWorld fx;
  AssetRef<Material> m = AssetRef<Material>::Make(Shader::Find("Water"));
};

TEST_F(MaterialTest, PropertiesByNameWithColoursAndVectorsSharingOneTable) {
  EXPECT_EQ(m->name, "Water") << "named after its shader";
  m->SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
  // Written as a colour and read as a vector, which works because both kinds share one table.
  EXPECT_EQ(m->GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  m->set_color(Color::green);
  EXPECT_EQ(m->GetColor(kColorProperty), Color::green);
  m->SetInt("_Mode", 3);
  EXPECT_FLOAT_EQ(m->GetFloat("_Mode"), 3.0f);
  m->SetFloat("_Scale", 2.75f);
  // The fraction is cut off: 2.75 reads as 2, where rounding would give 3.
  EXPECT_EQ(m->GetInt("_Scale"), 2);
  const Matrix4x4 wave = Matrix4x4::TRS(Vector3(1, 2, 0), Quaternion::identity, Vector3(3, 4, 1));
  m->SetMatrix("_Wave", wave);
  EXPECT_EQ(m->GetMatrix("_Wave"), wave);

  auto texture = AssetRef<Texture2D>::Make(4, 4);
  m->SetTexture("_Reflection", texture);
  EXPECT_TRUE(m->GetTexture("_Reflection") == texture);
  m->set_mainTextureOffset(Vector2(1.5f, -2));
  m->set_mainTextureScale(Vector2(2, 2));
  EXPECT_EQ(m->GetTextureOffset(kMainTextureProperty), Vector2(1.5f, -2)) << "offsets are never wrapped";
  EXPECT_EQ(m->mainTextureScale(), Vector2(2, 2));
  EXPECT_FALSE(m->mainTexture()) << "an offset alone makes the property without a texture";
  for (const char* p : {"_Tint", "_Color", "_Mode", "_Wave", "_Reflection", "_MainTex"})
    EXPECT_TRUE(m->HasProperty(p)) << p;
  EXPECT_FALSE(m->HasProperty("_Missing"));
  // Asking HasProperty for a missing name just above must not warn, unlike reading it.
  EXPECT_TRUE(fx.world.log().Entries().empty());
}

TEST_F(MaterialTest, MissingPropertiesReadAsZeroWithOneWarningEach) {
  EXPECT_EQ(m->GetColor("_Missing"), Color::clear);
  EXPECT_EQ(m->GetColor("_Missing"), Color::clear);
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0.0f);
  // A missing scale reads as one, the scale that changes nothing, rather than zero.
  EXPECT_EQ(m->GetTextureScale("_Missing"), Vector2::one);
  EXPECT_EQ(m->GetTextureOffset("_Missing"), Vector2::zero);
  // Five reads give three warnings: the second colour read is silent, and scale and offset count
  // together as one texture property.
  EXPECT_EQ(fx.world.log().Count(LogLevel::Warning, "_Missing"), 3u) << "once per kind and name";
}

TEST_F(MaterialTest, CopiesAreIndependentKeywordsAndTagsIncluded) {
  m->set_color(Color::white);
  m->EnableKeyword("WATER_REFLECTIVE");
  m->SetOverrideTag("WaterMode", "Refractive");
  Material copy(*m);
  EXPECT_EQ(copy.name, "Water");
  EXPECT_TRUE(copy.shader == m->shader);
  EXPECT_EQ(copy.color(), Color::white);
  EXPECT_TRUE(copy.IsKeywordEnabled("WATER_REFLECTIVE"));
  EXPECT_EQ(copy.GetTag("WaterMode", false), "Refractive");
  // From here only the copy changes; the checks below look for traces of that in the original.
  copy.set_color(Color::black);
  copy.DisableKeyword("WATER_REFLECTIVE");
  copy.shader = Shader::Find("Other");
  EXPECT_EQ(m->color(), Color::white);
  EXPECT_TRUE(m->IsKeywordEnabled("WATER_REFLECTIVE"));
  EXPECT_EQ(m->shader->name, "Water");
  EXPECT_EQ(m->GetTag("Missing", false, "Plain"), "Plain");
  EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"WATER_REFLECTIVE"}));
}

TEST_F(MaterialTest, ShaderFindSharesOneShaderPerNameAndGlobalKeywords) {
  EXPECT_TRUE(Shader::Find("Water") == m->shader);
  EXPECT_FALSE(Shader::Find("Other") == m->shader);
  EXPECT_FALSE(Shader::Find(""));
  EXPECT_THROW(Material{Shader::Find("")}, ArgumentNullError);
  Shader::EnableKeyword("WATER_PLAIN");
  Shader::EnableKeyword("WATER_PLAIN");
  EXPECT_TRUE(Shader::IsKeywordEnabled("WATER_PLAIN"));
  // Enabled twice and disabled once, the keyword is off, so enables are not counted.
  Shader::DisableKeyword("WATER_PLAIN");
  EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_PLAIN"));
  // Disabling a keyword that was never on must not leave an entry behind.
  Shader::DisableKeyword("NEVER_SET");
  EXPECT_TRUE(Shader::globalKeywords().empty());
}

TEST_F(MaterialTest, DestroyingAnAssetTurnsEveryHandleToNone) {
  // A second owning handle and a weak one to the same material, neither of which is passed to the
  // destroy call.
  AssetRef<Material> other = m;
  Ref<Material> weak = m;
  Object::DestroyImmediate(m);
  EXPECT_FALSE(m);
  EXPECT_FALSE(other);
  EXPECT_FALSE(weak);
  EXPECT_TRUE(other == nullptr);
  // Use through a dead handle throws, even though the memory is still there.
  EXPECT_THROW(other->set_color(Color::red), MissingReferenceError);
  EXPECT_NE(other.shared(), nullptr) << "the memory stays with its holders";
  // A destroyed shader is made again on the next find.
  AssetRef<Shader> water = Shader::Find("Water");
  Object::DestroyImmediate(water);
  EXPECT_TRUE(Shader::Find("Water"));
  EXPECT_FALSE(Shader::Find("Water") == water);
}

}  // namespace
}  // namespace engine
