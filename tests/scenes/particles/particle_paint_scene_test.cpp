// The paint scene as the program plays it: 3 s of an input script's clicks on the worker pool.
// Clicks on the turning box and on the wall paint there, a click past the wall paints nothing,
// the paint turns with the box, the sprayer paints the wall, the projector's rays land, and
// nothing is reported.
#include "scenes/particles/particle_paint_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "app/script_player.h"
#include "effects/core/particle_engine_api.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 180;  // 3 s

// The box at the centre of the screen, the wall to its right, nothing in the top corner.
constexpr std::string_view kClicks = R"(wait 0.3
mouse 512 384 down
wait 0.05
mouse 512 384 up
wait 0.4
mouse 612 384 down
wait 0.05
mouse 612 384 up
wait 0.4
mouse 1000 700 down
wait 0.05
mouse 1000 700 up
wait 1.5
)";

TEST(ParticlePaintSceneTest, ClicksPaintOnTheBoxAndTheWallAndTheSlideLands) {
  engine::WorkerPool::Configure(4);
  effects::ParticleEngineApi::ResetStatics();
  {
    engine::testing::HeadlessWorld world;
    UseParticleDemoBuild();
    RegisterScenes(ParticleSceneTable());
    ASSERT_TRUE(world.LoadScene(std::string(ParticlePaintSceneName)));
    app::InputScript parsed = app::ParseInputScript(kClicks, "clicks");
    ASSERT_TRUE(parsed.ok());
    app::ScriptPlayer player(std::move(parsed.commands), nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
      player.Advance(static_cast<double>(frame + 1) * static_cast<double>(kDt));
      world.Step(kDt);
    }
    EXPECT_TRUE(player.Finished());

    const auto paint = engine::GameObject::Find("Paint")->GetComponent<effects::ParticleEngineSystem>();
    paint->WaitIdle();
    ASSERT_TRUE(paint->paint);
    const effects::PaintSource& source = *paint->paint;
    ASSERT_EQ(source.paintPositionCount, 2);
    const auto turner = engine::GameObject::Find("Turner");
    EXPECT_EQ(source.GetParent(0), engine::Ref<engine::Transform>(&turner->transform()));
    EXPECT_EQ(source.GetParent(1)->gameObject().name, "Wall");
    // The first paint turned with the box, and its particles follow it.
    const Vector3 onBox = turner->transform().TransformPoint(source.paintPositions->front()->localPosition);
    EXPECT_GT(Vector3::Distance(onBox, {0, 0, -1}), 0.1f);
    EXPECT_LT(Vector3::Distance(paint->particleArrays.targetPosition[0], onBox), 0.1f);

    // The sprayer's rays paint the wall, one position a ray, along its upper part.
    const auto spray = engine::GameObject::Find("Spray")->GetComponent<effects::ParticleEngineSystem>();
    spray->WaitIdle();
    ASSERT_TRUE(spray->paint);
    EXPECT_GE(spray->paint->paintPositionCount, 14);
    for (int i = 0; i < spray->paint->paintPositionCount; ++i) {
      EXPECT_EQ(spray->paint->GetParent(i)->gameObject().name, "Wall");
      EXPECT_NEAR(spray->paint->GetPosition(i).y, 2.5f, 1e-4f);
    }

    const auto slide = engine::GameObject::Find("Slide")->GetComponent<effects::ParticleEngineSystem>();
    slide->WaitIdle();
    int hits = 0;
    for (int i = 0; i < slide->projection->positionCount(); ++i) hits += slide->projection->GetHit(i) ? 1 : 0;
    EXPECT_EQ(hits, slide->projection->positionCount());
    EXPECT_TRUE(
        world.log().Contains(engine::LogLevel::Info, "Paint: 2 positions painted; by the sprayer's ray "));
    for (const auto& entry : world.log().Entries())
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << entry.message;

    // Clicks paint here; Return goes on to the next demonstration scene.
    engine::InputFeed::SetKey(engine::KeyCode::Return, true);
    world.Step(kDt);
    engine::InputFeed::SetKey(engine::KeyCode::Return, false);
    world.Step(kDt);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ParticleEvents");
  }
  engine::WorkerPool::Configure(0);
}

}  // namespace
}  // namespace scenes
