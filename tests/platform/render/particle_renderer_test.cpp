// The particle renderer's box: it holds the drawn records, and a kept box never outlives a change
// to the records, the simulation space or the object's placement.
#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using Particle = ParticleSystem::Particle;

Particle At(Vector3 position, float size) {
  Particle p;
  p.position = position;
  p.startSize = size;
  return p;
}

class ParticleRendererTest : public ::testing::Test {
 protected:
  ParticleRendererTest() : object(world.Create("Particles")) {
    system = &object.AddComponent<ParticleSystem>();
    renderer = &object.AddComponent<ParticleSystemRenderer>();
    object.transform().set_position({10, 0, 0});
  }
  testing::HeadlessWorld world;
  GameObject& object;
  ParticleSystem* system = nullptr;
  ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(ParticleRendererTest, BoxFollowsEveryChangeItDependsOn) {
  system->main.simulationSpace = ParticleSimulationSpace::World;
  // No records: an empty box at the object.
  EXPECT_EQ(renderer->bounds(), Bounds(Vector3(10, 0, 0), Vector3::zero));
  // Only records of size above 0 count.
  system->SetParticles({At({0, 0, 0}, 2), At({4, 0, 0}, 2), At({100, 0, 0}, 0)});
  EXPECT_EQ(renderer->bounds().min(), Vector3(-1, -1, -1));
  EXPECT_EQ(renderer->bounds().max(), Vector3(5, 1, 1));
  EXPECT_EQ(renderer->bounds(), renderer->bounds());  // asked again, unchanged
  system->SetParticles({At({1, 2, 3}, 2)});
  EXPECT_EQ(renderer->bounds(), Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)));
  // The records in local space move with the object, and with the space setting.
  system->main.simulationSpace = ParticleSimulationSpace::Local;
  EXPECT_EQ(renderer->bounds(), Bounds(Vector3(11, 2, 3), Vector3(2, 2, 2)));
  object.transform().set_position({20, 0, 0});
  EXPECT_EQ(renderer->bounds(), Bounds(Vector3(21, 2, 3), Vector3(2, 2, 2)));
  // Emit adds records at the origin (local space) with the start size; Clear drops them all.
  system->main.startSize = 4;
  system->Emit(1);
  EXPECT_EQ(renderer->bounds().min(), Vector3(18, -2, -2));
  system->Clear();
  EXPECT_EQ(renderer->bounds(), Bounds(Vector3(20, 0, 0), Vector3::zero));
}

}  // namespace
}  // namespace engine
