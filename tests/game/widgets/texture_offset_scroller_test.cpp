// The texture scroller: its offset grows with time, unwrapped, on the renderer's own material copy.
#include "game/widgets/texture_offset_scroller.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::AssetRef;
using engine::Material;
using engine::Vector2;

class TextureOffsetScrollerTest : public ::testing::Test {
 protected:
  // Members are built in this order, so the world already exists when the shader lookup for the
  // material runs.
  engine::testing::HeadlessWorld world;
  AssetRef<Material> shared = AssetRef<Material>::Make(engine::Shader::Find("Standard"));
};

TEST_F(TextureOffsetScrollerTest, MovesTheRenderersOwnMaterialWithoutWrapping) {
  TextureOffsetScroller* scroller = nullptr;
  engine::Renderer* renderer = nullptr;
  world.Build([&] {
    auto& water = world.Create("Water");
    renderer = &water.AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(shared);
    scroller = &water.AddComponent<TextureOffsetScroller>();
  });
  // Three frames of 0.5 s make 1.5 s, so an offset of 1.5 means the default speed is one unit per
  // second along x.
  world.StepFrames(3, 0.5f);
  EXPECT_EQ(scroller->offset, Vector2(1.5f, 0.0f));
  // No material was assigned above, so the scroller must have taken the renderer's own one itself.
  EXPECT_EQ(scroller->targetMaterial, renderer->material());
  EXPECT_EQ(renderer->material()->GetTextureOffset(MainTexturePropertyName), Vector2(1.5f, 0.0f));
  EXPECT_FALSE(shared->HasProperty(MainTexturePropertyName));  // the shared asset is untouched

  // Ten frames in all give 10 x 0.5 = 5.0. An offset wrapped to 0..1 would read 0 here.
  world.StepFrames(7, 0.5f);
  EXPECT_EQ(renderer->material()->GetTextureOffset(MainTexturePropertyName), Vector2(5.0f, 0.0f));
}

TEST_F(TextureOffsetScrollerTest, AGivenMaterialAndPropertyAreUsedAsSet) {
  TextureOffsetScroller* scroller = nullptr;
  world.Build([&] {
    scroller = &world.Create("Clouds").AddComponent<TextureOffsetScroller>();
    // This object has no renderer. The offset goes straight into the assigned asset, with no copy
    // made.
    scroller->targetMaterial = shared;
    scroller->textureProperty = "_DetailTex";
    scroller->scrollSpeed = {0.0f, -2.0f};
  });
  // 2 x 0.25 s x -2 per second = -1.0 on y.
  world.StepFrames(2, 0.25f);
  EXPECT_EQ(shared->GetTextureOffset("_DetailTex"), Vector2(0.0f, -1.0f));
}

}  // namespace
}  // namespace game
