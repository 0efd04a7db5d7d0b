// The mesh source switcher: one source per object, the first in use after Start, any other on
// request, and an error outside the list.
#include "effects/examples/mesh_source_list.h"

#include <gtest/gtest.h>

#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using testing::ParticleFixture;

TEST_F(ParticleFixture, MeshSourceListSwitchesTheSystemsMeshSource) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  auto& list = world.Create("Sources").AddComponent<MeshSourceList>();
  list.system = &s;
  for (const char* name : {"First", "Second"}) {
    engine::GameObject& object = world.Create(name);
    auto mesh = engine::AssetRef<engine::Mesh>::Make();
    mesh->set_vertices(engine::Array<engine::Vector3>(std::vector<engine::Vector3>{{1, 2, 3}}));
    object.AddComponent<engine::MeshFilter>().set_sharedMesh(mesh);
    list.sourceObjects.emplace_back(&object);
  }
  world.Step();
  ASSERT_EQ(list.meshSources.size(), 2u);
  EXPECT_EQ(s.meshSource, list.meshSources[0]);
  list.UseMeshSource(1);
  EXPECT_EQ(s.meshSource, list.meshSources[1]);
  EXPECT_EQ(s.meshSource->gameObject->name, "Second");
  EXPECT_THROW(list.UseMeshSource(2), engine::IndexOutOfRangeError);
  EXPECT_THROW(list.UseMeshSource(-1), engine::IndexOutOfRangeError);
  EXPECT_EQ(s.meshSource, list.meshSources[1]);
}

}  // namespace
}  // namespace effects
