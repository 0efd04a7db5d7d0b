// PaintOnClick on a system of a scene, which comes without a paint source.
#include "effects/examples/paint_on_click.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/core/particle_resources.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "tests/effects/examples/wall_click_fixture.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector3;

// Puts PaintOnClick on a system loaded from the prefab, clicks the fixture's wall and reads the
// painted position, normal and parent back from the system's paint source. A first step has to
// pass before the click, since the paint source is created at Start. The last test gives the
// script no system and checks what it logs.
class PaintOnClickTest : public testing::WallClickFixture {};

TEST_F(PaintOnClickTest, AClickPaintsOnTheColliderOfASceneSystem) {
  GameObject* painter = nullptr;
  world.Build([&] {
    painter = &engine::Resources::Load(SystemPrefabName).build();
    auto& script = painter->AddComponent<PaintOnClick>();
    script.collisionType = 0;
    script.color = engine::Color::red;
  });
  world.Step();
  auto system = painter->GetComponent<ParticleEngineSystem>();
  ASSERT_TRUE(system->paint) << "created at Start";
  EXPECT_EQ(system->sourceMode, ParticleSourceMode::Paint);
  EXPECT_FALSE(system->inheritSourceVelocity);
  Click();
  ASSERT_EQ(system->paint->paintPositionCount, 1);
  // The wall is 1 thick and centred on the origin, so the ray from the camera at z = -10 meets its
  // near face at z = -0.5, and the normal points back along -z.
  EXPECT_LT(Vector3::Distance(system->paint->GetPosition(0), {0, 0, -0.5f}), 1e-4f);
  EXPECT_EQ(system->paint->GetNormal(0), Vector3(0, 0, -1));
  EXPECT_EQ(system->paint->GetParent(0), engine::Ref<engine::Transform>(&wall->transform()));
  // An inactive wall takes no part in the raycast, so the second click hits nothing and the count
  // stays at 1.
  wall->SetActive(false);
  Click();
  EXPECT_EQ(system->paint->paintPositionCount, 1) << "a miss paints nothing";
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(PaintOnClickTest, WithoutASystemItSaysSoOnce) {
  world.Build([&] { world.Create("Painter").AddComponent<PaintOnClick>(); });
  // Three frames with a single message show that the script does not report the missing system
  // again in each frame.
  world.StepFrames(3);
  EXPECT_EQ(world.log().Messages(engine::LogLevel::Info).size(), 1u);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(PaintSystemMissingMessage)));
}

}  // namespace
}  // namespace effects
