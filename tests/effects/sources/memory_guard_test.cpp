// The memory guard: every state builder (texture, mesh, projection, the systems made from images
// or meshes) asks it before reading anything, and refuses a source whose pool would not fit in the
// words the pool itself is refused in. The tests pretend 4 MB of available memory, half of which a
// pool may take, so a 128 x 128 image (16384 points) is too large and an 8 x 8 one is not.
#include "effects/core/memory_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/sources/point_cloud_factory.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::AssetRef;
using engine::Vector3;

constexpr int kLargeSide = 128;
constexpr int kLargePoints = kLargeSide * kLargeSide;

AssetRef<engine::Texture2D> Picture(int side) {
  auto texture = AssetRef<engine::Texture2D>::Make(side, side);
  texture->SetPixels32(engine::Array<engine::Color32>(side * side, engine::Color32(255, 255, 255, 255)));
  return texture;
}

AssetRef<engine::Mesh> Mesh(int vertices) {
  auto mesh = AssetRef<engine::Mesh>::Make();
  mesh->set_vertices(engine::Array<Vector3>(vertices));
  mesh->set_uv(engine::Array<engine::Vector2>(vertices));
  return mesh;
}

class MemoryGuardTest : public testing::ParticleFixture {
 protected:
  MemoryGuardTest() { detail::PretendMachineMemoryForTests(4u << 20); }
  ~MemoryGuardTest() override { detail::PretendMachineMemoryForTests(0); }

  // The refusal's words after the source's name, which the pool's refusal uses too.
  static std::string Refusal(const std::string& message) { return message.substr(message.find("a pool of")); }
};

TEST_F(MemoryGuardTest, EveryStateBuilderRefusesASourceWhosePoolWouldNotFitBeforeReadingIt) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  const AssetRef<engine::Texture2D> large = Picture(kLargeSide);
  const AssetRef<engine::Mesh> largeMesh = Mesh(kLargePoints);
  const std::size_t systems = manager->particleSystems.size();
  struct Case {
    const char* builder;
    std::function<void()> build;
    std::string source;  // how the refusal names it
  };
  const Case cases[] = {
      {"texture state", [&] { ParticleEngineApi::AddTextureState(s, large, "Large", 1, Vector3::zero); },
       "the state 'Large' of 128 x 128 pixels"},
      {"texture state with relief",
       [&] {
         ParticleEngineApi::AddTextureStateWithDepth(s, large, Picture(2), "Relief", 1, 1, Vector3::zero);
       },
       "the state 'Relief' of 128 x 128 pixels"},
      {"mesh state", [&] { ParticleEngineApi::AddMeshState(s, largeMesh, "Mesh", 1, Vector3::zero); },
       "the state 'Mesh' of 16384 vertices"},
      {"mesh state coloured by a texture",
       [&] {
         ParticleEngineApi::AddMeshTextureState(s, largeMesh, Picture(2), "Coloured", 1, Vector3::zero);
       },
       "the state 'Coloured' of 16384 vertices"},
      {"state built when added",
       [&] {
         auto state = std::make_shared<PointCloudSource>();
         state->name = "Added";
         state->texture = large;
         ParticleEngineApi::AddState(s, state);
       },
       "the state 'Added' of 128 x 128 pixels"},
      {"projection",
       [&] {
         s.projection->texture = large;
         s.projection->Initialize();
       },
       "the projection of 128 x 128 pixels"},
      {"system from images",
       [&] {
         (void)ParticleEngineApi::CreateSystem(std::vector{Picture(8), large});
       },
       "of 128 x 128 pixels"},
      {"system from meshes",
       [&] {
         (void)ParticleEngineApi::CreateSystem({Mesh(8), largeMesh}, {Picture(2), Picture(2)});
       },
       "of 16384 vertices"},
  };
  std::string refusal;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builder);
    try {
      c.build();
      ADD_FAILURE() << "built";
    } catch (const engine::ArgumentError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.source + ": a pool of 16384 particles needs "), std::string::npos) << message;
      EXPECT_NE(message.find(" MB, more than half of the 4 MB of memory available"), std::string::npos)
          << message;
      refusal = Refusal(message);
    }
  }
  EXPECT_TRUE(s.states.empty());
  EXPECT_EQ(s.projection->positionCount(), 0);
  EXPECT_EQ(manager->particleSystems.size(), systems) << "a refused system is not made";

  // The pool of as many particles is refused in the same words, and sources that fit are built.
  s.particleCount = kLargePoints;
  world.Step();
  const std::vector<std::string> errors = world.log().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(Refusal(errors[0]), refusal + "; it keeps its 4 particles");
  ParticleEngineApi::AddTextureState(s, Picture(8), "Small", 1, Vector3::zero);
  ParticleEngineApi::AddMeshState(s, Mesh(64), "Small mesh", 1, Vector3::zero);
  ASSERT_EQ(s.states.size(), 2u);
  EXPECT_EQ(s.states[0]->pointCount(), 64);
  EXPECT_EQ(s.states[1]->pointCount(), 64);
}

}  // namespace
}  // namespace effects
