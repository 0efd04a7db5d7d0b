/*
 * Runs three small scripts on bare objects of the task rig: one swaps a free object for an idle
 * proxy, one sets up a stroke player and colours a material, and one logs when a tagged visitor
 * enters. Per-frame behaviour is driven by stepping the world. Events are delivered by hand,
 * through SendMessage or a direct OnTriggerEnter call, so no stroke has to be drawn and no physics
 * contact arranged.
 */
#include "tasks/small/task_scene_behaviours.h"

#include <gtest/gtest.h>

#include "game/menu/menu_names.h"
#include "input/stroke_player/stroke_gesture_player.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "tasks/walk/pet_joystick_animator.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using engine::Vector3;

TEST_F(TaskRig, TheFinderSnapsToTheFreeObjectWhileTheStickRestsAndShowsItWhileItMoves) {
  GameObject& free = Node(std::string(SwapTargetName));
  GameObject& proxy = Node("IdleProxy");
  GameObject& self = Node("Finder");
  auto& finder = self.AddComponent<ObjectFinderTeleport>();
  finder.idleProxy = proxy;
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, SwapTargetName));
  EXPECT_FALSE(free.activeSelf());
  EXPECT_TRUE(proxy.activeSelf());

  // The free object is inactive at this point, yet its transform is still the source: the finder
  // takes its position and the proxy its position and rotation in the next frame.
  free.transform().set_position({3, 0, 4});
  free.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  world.Step();
  EXPECT_EQ(self.transform().position(), Vector3(3, 0, 4));
  EXPECT_EQ(proxy.transform().position(), Vector3(3, 0, 4));
  EXPECT_EQ(proxy.transform().rotation(), free.transform().rotation());

  // A static flag, which the rig clears before and after each test, so it needs no reset here.
  PetJoystickAnimator::stickActive = true;
  world.Step();
  EXPECT_TRUE(free.activeSelf());
  EXPECT_FALSE(proxy.activeSelf());
}

TEST_F(TaskRig, TheColourTimerWithoutAPlayerLogsOneErrorAndConfiguresNothing) {
  Node("Surface").AddComponent<MaterialColorTimer>();
  // Three frames with a single error show that the missing player is reported once and not in each
  // update.
  world.StepFrames(3);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, MissingGestureTargetText));
}

// The player keeps the template until it is replaced: set once, every stroke is scored against it.
TEST_F(TaskRig, TheColourTimerSetsThePlayersTemplateAndThresholdAndColoursItsOwnMaterial) {
  GameObject& playerObject = Node("StrokePlayer");
  auto& player = playerObject.AddComponent<input::StrokeGesturePlayer>();
  GameObject& surface = Node("Surface");
  auto& renderer = surface.AddComponent<engine::MeshRenderer>();
  auto shared = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Standard"));
  shared->set_color({1, 1, 1, 1});
  renderer.set_sharedMaterial(shared);
  auto& timer = surface.AddComponent<MaterialColorTimer>();
  timer.gesturePlayerObject = playerObject;
  timer.templateTexture = engine::AssetRef<engine::Texture2D>::Make(8, 8);
  world.Step();
  EXPECT_EQ(player.templateTexture, timer.templateTexture);
  EXPECT_FLOAT_EQ(player.matchThreshold, MaterialColorTimer::kMatchThreshold);

  surface.SendMessage(input::GestureMatchedMessage);
  EXPECT_EQ(renderer.material()->color(), engine::Color(0, 1, 0, 1));
  // The result colour goes to the renderer's own material; the shared one stays white, so other
  // users of it keep their colour.
  EXPECT_EQ(shared->color(), engine::Color(1, 1, 1, 1));
  surface.SendMessage(input::GestureFailedMessage);
  EXPECT_EQ(renderer.material()->color(), engine::Color(1, 0, 0, 1));
  world.StepFrames(2);
  EXPECT_EQ(player.templateTexture, timer.templateTexture) << "kept for the next stroke";
}

TEST_F(TaskRig, TheTagTriggerLogsFalseForThePlayerOnly) {
  auto& trigger = Node("Gate").AddComponent<TagFlagTrigger>();
  GameObject& other = Node("Visitor");
  auto& collider = other.AddComponent<engine::SphereCollider>();
  // The visitor has no player tag yet, so this first entry must not log the value.
  trigger.OnTriggerEnter(collider);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "False"));
  other.tag = std::string(game::PlayerTag);
  trigger.OnTriggerEnter(collider);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "False"));
}

}  // namespace
}  // namespace tasks::testing
