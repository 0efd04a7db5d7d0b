// The shader swapper on a small scene: shared materials get one replacement each, other shaders
// and later renderers are left alone, and the log tells what happened.
#include "stock/utilities/shader_swapper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/render/material.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/testing/headless_world.h"
#include "stock/utilities/utility_names.h"

namespace stock {
namespace {

using engine::AssetRef;
using engine::GameObject;
using engine::LogLevel;
using engine::Material;
using engine::Shader;

// Builds renderers with known materials, lets the swapper run for one frame and then compares
// material identities, shaders and log lines. Identity matters as much as the shader: renderers
// that shared a source must share its replacement, and untouched slots must still hold the very
// same object. Materials are made by hand for each test, and render state is reset around it.
class SwapperTest : public ::testing::Test {
 protected:
  SwapperTest() { engine::ResetRenderForTests(); }
  ~SwapperTest() override { engine::ResetRenderForTests(); }

  engine::MeshRenderer& Renderer(std::string name, std::initializer_list<AssetRef<Material>> slots) {
    auto& r = world.Create(std::move(name)).AddComponent<engine::MeshRenderer>();
    r.set_sharedMaterials(engine::Array<AssetRef<Material>>(slots));
    return r;
  }
  // Makes a new material on each call, so two calls with the same arguments still count as two
  // sources.
  static AssetRef<Material> Named(std::string name, std::string_view shader) {
    auto m = AssetRef<Material>::Make(Shader::Find(shader));
    m->name = std::move(name);
    return m;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(SwapperTest, RenderersSharingAMaterialShareItsOneReplacement) {
  const auto stone = Named("Stone", "Detailed");
  const auto glass = Named("Glass", "Clear");
  auto& left = Renderer("Left", {stone});
  auto& right = Renderer("Right", {stone, glass});
  auto& window = Renderer("Window", {glass});
  // The pairs are filled in inside the build block, so they are in place before the swapper starts
  // its work.
  world.Build([&] {
    auto& swapper = world.Create("Swapper").AddComponent<ShaderSwapper>();
    swapper.pairs.items = engine::Array<ShaderPair>{{Shader::Find("Detailed"), Shader::Find("Simple")}};
  });
  world.Step();

  const auto replacement = left.sharedMaterials()[0];
  EXPECT_EQ(replacement->shader, Shader::Find("Simple"));
  EXPECT_EQ(replacement->name, "Stone" + std::string(engine::kCloneSuffix));
  // Both slots held the same stone, so both must hold the same object now; a copy for each slot
  // would pass a check of the shader alone.
  EXPECT_EQ(right.sharedMaterials()[0].Get(), replacement.Get());
  EXPECT_EQ(right.sharedMaterials()[1]->shader, Shader::Find("Clear"));
  EXPECT_EQ(window.sharedMaterials()[0].Get(), glass.Get()) << "no slot of it uses the shader";
  EXPECT_EQ(stone->shader, Shader::Find("Detailed")) << "the source itself is never changed";

  const auto& log = world.log();
  // The first count takes in every renderer, 3 with Window, although Window has nothing to swap.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "3" + std::string(RendererCountText)));
  EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(SlotSwapTextA) + "Left" + std::string(SlotSwapTextB) +
                                               "0" + std::string(SlotSwapTextC) + replacement->name));
  // Two slots change, the first of Left and the first of Right, but they share one source, so one
  // material is created.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "2" + std::string(SlotsReplacedText)));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "1" + std::string(MaterialsCreatedText)));
  // The expected summary names the source and its shader, then the replacement and its shader.
  const std::string summary = "Stone" + std::string(NameShaderSeparator) + "Detailed" +
                              std::string(SwapArrowText) + replacement->name +
                              std::string(NameShaderSeparator) + "Simple" + std::string(SummaryLineEnd);
  EXPECT_EQ(log.Count(LogLevel::Info, summary), 1u) << "each source once";
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);

  // A renderer made later keeps its shader.
  auto& late = Renderer("Late", {stone});
  // Another frame passes with the stone in use again. Its slot must keep the source, which shows
  // that the swap is not repeated.
  world.Step();
  EXPECT_EQ(late.sharedMaterials()[0].Get(), stone.Get());
}

TEST_F(SwapperTest, AnEmptySlotFailsTheStep) {
  // The single slot holds no material, so there is no shader to read from it. The step logs the
  // error instead of passing it on to the caller.
  Renderer("Broken", {nullptr});
  world.Build([&] {
    auto& swapper = world.Create("Swapper").AddComponent<ShaderSwapper>();
    swapper.pairs.items = engine::Array<ShaderPair>{{Shader::Find("Detailed"), Shader::Find("Simple")}};
  });
  world.Step();
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "MissingReferenceError"));
}

}  // namespace
}  // namespace stock
