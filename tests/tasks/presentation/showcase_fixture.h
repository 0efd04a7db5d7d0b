/*
 * Builds the showcase scene in a headless world for each test and offers short ways to reach its
 * parts. The constructor builds the scene and runs one frame, so a test body starts with the
 * components already running. The lookups go by object name and dereference what they find without
 * a check, so the name and component asked for must exist in the scene.
 */
#pragma once
// The showcase scene as the presentation helpers' fixture: three dog models with switchers,
// cyclers and blinkers, the five mode buttons and the camera rig.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/tasks/showcase_scene.h"
#include "tasks/presentation/animation_switcher.h"
#include "tasks/presentation/caption_cycler.h"
#include "tasks/presentation/model_showcase.h"

namespace tasks::testing {

class ShowcaseTest : public ::testing::Test {
 protected:
  ShowcaseTest() {
    world.Build(scenes::BuildShowcaseScene);
    world.Step();
  }

  [[nodiscard]] static engine::GameObject& Named(std::string_view name) {
    return *engine::GameObject::Find(name);
  }
  [[nodiscard]] static ModelShowcase& Showcase() { return *Named("Showcase").GetComponent<ModelShowcase>(); }
  [[nodiscard]] static AnimationSwitcher& Switcher(std::string_view model = "Corgi") {
    return *Named(model).GetComponent<AnimationSwitcher>();
  }
  [[nodiscard]] static engine::Animator& AnimatorOf(std::string_view model = "Corgi") {
    return *Named(model).GetComponent<engine::Animator>();
  }
  [[nodiscard]] static std::string Label(std::string_view button) {
    return Named(button).GetComponentInChildren<engine::Text>()->text;
  }
  // A failed assertion leaves only this helper, not the test that called it, so the checks after a
  // failed click still run and may fail as well.
  static void Click(std::string_view button) { ASSERT_TRUE(engine::EventSystem::Click(button)); }

  engine::testing::HeadlessWorld world;
};

}  // namespace tasks::testing
