// The beam along a ray and the pool of prefab systems placed by clicks.
#include "effects/examples/ray_scripts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/core/particle_resources.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "tests/effects/examples/wall_click_fixture.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector3;

// Checks two ray users: a beam that spreads a system's particles along a ray by setting its layer
// offset, and a pool of prefab systems that clicks place on a wall in turn. The beam tests change
// the scene or the script's fields and step the world to see the system follow. The pool tests
// build a switcher through a helper and click at the middle of the screen.
class RayScriptsTest : public testing::ParticleFixture {};

TEST_F(RayScriptsTest, TheBeamFillsTheRayUpToTheHit) {
  RaycastEmitter* beam = nullptr;
  ParticleEngineSystem* system = nullptr;
  GameObject* wall = nullptr;
  world.Build([&] {
    GameObject& object = engine::Resources::Load(SystemPrefabName).build();
    system = object.GetComponent<ParticleEngineSystem>().Get();
    system->particleCount = 1000;
    system->sourceMode = ParticleSourceMode::Transform;
    system->sourceTransform = &object.transform();
    beam = &object.AddComponent<RaycastEmitter>();
    wall = &world.Create("Wall");
    // The box is 1 deep, so a centre at 50.5 puts its near face at z = 50, the distance expected
    // for the hit.
    wall->transform().set_position({0, 0, 50.5f});
    wall->AddComponent<engine::BoxCollider>().size = {10, 10, 1};
  });
  world.Step();
  // The ray is divided by the particle count plus one: 50 / 1001, about 0.04995 per particle.
  EXPECT_FLOAT_EQ(system->layerOffset.z, 50.0f / 1001.0f);
  wall->SetActive(false);
  world.Step();
  EXPECT_FLOAT_EQ(system->layerOffset.z, 100.0f / 1001.0f) << "a miss spans the ray's length";

  // The script's own count is passed on to the system, and the spacing follows it to 100 / 201.
  beam->particleCount = 200;
  world.StepFrames(2);
  EXPECT_EQ(system->particleCount, 200);
  EXPECT_FLOAT_EQ(system->layerOffset.z, 100.0f / 201.0f);
  auto gradient = std::make_shared<engine::Gradient>();
  beam->lifetimeColor = gradient;
  world.Step();
  EXPECT_EQ(system->lifetimeColor, gradient) << "another gradient object is handed on";
}

class PrefabSwitcherTest : public testing::WallClickFixture {
 protected:
  // Builds a switcher whose pool holds the given number of small systems and steps once, so that
  // the pool exists on return. The count has to be set inside the Build callback, before that
  // step. The world owns the component, so the reference is good only while the fixture lives.
  SystemPrefabSwitcher& Switcher(int instances) {
    SystemPrefabSwitcher* switcher = nullptr;
    world.Build([&] {
      switcher = &world.Create("Switcher").AddComponent<SystemPrefabSwitcher>();
      switcher->prefab = {"Burst", []() -> GameObject& {
                            GameObject& object = engine::Resources::Load(SystemPrefabName).build();
                            object.GetComponent<ParticleEngineSystem>()->particleCount = 20;
                            return object;
                          }};
      switcher->instanceCount = instances;
    });
    world.Step();
    return *switcher;
  }
};

TEST_F(PrefabSwitcherTest, ClicksPlaceThePoolInTurn) {
  SystemPrefabSwitcher& switcher = Switcher(10);
  ASSERT_EQ(switcher.systems.size(), 10u);
  // The pool starts inactive; a system is switched on by the click that places it.
  for (const auto& system : switcher.systems) EXPECT_FALSE(system->gameObject().activeSelf());
  Click();
  ParticleEngineSystem& first = *switcher.systems[0];
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_TRUE(first.emit);
  EXPECT_LT(Vector3::Distance(first.transform().position(), {0, 0, -0.5f}), 1e-3f);
  EXPECT_FALSE(switcher.systems[1]->gameObject().activeSelf());
  // Moved away so that only a second placement can bring it back to the wall. Clicks 2 to 10 use
  // systems 1 to 9, and click 11 wraps to system 0 and leaves nextIndex at 1.
  first.transform().set_position({5, 5, 5});
  for (int click = 2; click <= 11; ++click) Click();
  EXPECT_EQ(switcher.nextIndex, 1);
  EXPECT_LT(Vector3::Distance(first.transform().position(), {0, 0, -0.5f}), 1e-3f) << "the eleventh click";
  for (const auto& system : switcher.systems) EXPECT_TRUE(system->gameObject().activeSelf());
}

// With no systems there is nothing to wrap the index by, and a remainder by zero is undefined, so
// the click must leave nextIndex at 0.
TEST_F(PrefabSwitcherTest, AnEmptyPoolPlacesNothing) {
  SystemPrefabSwitcher& switcher = Switcher(0);
  Click();
  EXPECT_EQ(switcher.nextIndex, 0);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace effects
