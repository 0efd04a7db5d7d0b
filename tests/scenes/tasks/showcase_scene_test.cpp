// The showcase scene as the program loads it: it runs with its buttons clicked and logs no
// warning or error, and it has one event system.
#include "scenes/tasks/showcase_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "scenes/scenes.h"
#include "tasks/presentation/animation_switcher.h"
#include "tasks/presentation/presentation_names.h"

namespace scenes {
namespace {

using engine::LogLevel;

TEST(ShowcaseSceneTest, RunsThreeSecondsWithEveryButtonClickedWithoutAWarning) {
  engine::testing::HeadlessWorld world;
  RegisterScenes();
  ASSERT_TRUE(world.LoadScene(std::string(ShowcaseSceneName)));
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
  const std::vector<std::string_view> clicks{tasks::SwitcherButtonName1,
                                             tasks::SwitcherButtonName2,
                                             tasks::SwitcherButtonName2,
                                             SpeedButtonName,
                                             SpeedButtonName,
                                             tasks::SwitcherButtonName3,
                                             MaterialButtonName,
                                             ShapeButtonName,
                                             tasks::SwitcherButtonName5,
                                             NextModelButtonName,
                                             tasks::SwitcherButtonName0,
                                             NextModelButtonName,
                                             NextModelButtonName,
                                             tasks::SwitcherButtonName1};
  std::size_t next = 0;
  world.Step();  // the scene starts before the first click
  while (world.engine().time().time < 3.0) {
    if (next < clicks.size()) {
      EXPECT_TRUE(engine::EventSystem::Click(clicks[next])) << clicks[next];
      ++next;
    }
    world.StepFrames(10);
  }
  EXPECT_EQ(next, clicks.size());
  std::vector<std::string> problems = world.log().Messages(LogLevel::Error);
  for (std::string& w : world.log().Messages(LogLevel::Warning)) problems.push_back(std::move(w));
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  // The clicks reached the models: the beagle took the idle press, the corgi (shown again) the last one.
  EXPECT_EQ(engine::GameObject::Find("Corgi")->GetComponent<tasks::AnimationSwitcher>()->mode, 1);
  EXPECT_EQ(engine::GameObject::Find("Beagle")->GetComponent<tasks::AnimationSwitcher>()->currentButtonName,
            tasks::SwitcherButtonName0);
  engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace scenes
