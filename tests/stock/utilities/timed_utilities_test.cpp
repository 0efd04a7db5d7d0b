// The timed, activation and display utilities on the frame loop: self-destruction, the delayed
// action list, the platform switch, the activator menu and the frame-rate label.
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "stock/utilities/activator_menu.h"
#include "stock/utilities/delayed_action_list.h"
#include "stock/utilities/frames_per_second_label.h"
#include "stock/utilities/platform_content_switch.h"
#include "stock/utilities/timed_self_destruct.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Runs each utility on simulated time and checks just before and just after the moment it should
// act. Components are configured inside a build block, so their set-up sees the finished fields,
// and some results can be read straight after the block without a step. Tests that loop over
// variants give each one its own world, so that neither objects nor elapsed time carry over.
class TimedTest : public ::testing::Test {
 protected:
  engine::testing::HeadlessWorld world;
};

TEST_F(TimedTest, SelfDestructLetsItsChildrenGoWhereTheyAre) {
  for (bool detach : {true, false}) {
    SCOPED_TRACE(detach);
    engine::testing::HeadlessWorld local;
    GameObject& rocket = local.Create("Rocket");
    rocket.transform().set_position(Vector3(5, 0, 0));
    GameObject& smoke = local.Create("Smoke", &rocket);
    smoke.transform().set_localPosition(Vector3(1, 0, 0));
    // These references can still be asked after the objects are destroyed, which the plain C++
    // references above cannot.
    const Ref<GameObject> rocketRef(rocket), smokeRef(smoke);
    local.Build([&] {
      auto& fuse = rocket.AddComponent<TimedSelfDestruct>();
      fuse.lifetime = 1.0f;
      fuse.detachChildren = detach;
    });
    // The two times, 0.95 and 1.05, enclose the lifetime of 1 second.
    local.RunUntil(0.95);
    EXPECT_TRUE(rocketRef);
    local.RunUntil(1.05);
    EXPECT_FALSE(rocketRef);
    // A child that is still attached is destroyed along with its parent.
    EXPECT_EQ(static_cast<bool>(smokeRef), detach);
    if (detach) {
      EXPECT_FALSE(smokeRef->transform().parent());
      // The rocket's 5 plus the local offset of 1 gives 6: letting go keeps the world position,
      // not the local one.
      EXPECT_EQ(smokeRef->transform().position(), Vector3(6, 0, 0));
    }
  }
}

TEST_F(TimedTest, DelayedActionsEachWaitTheirOwnTimeAndStopWithTheGame) {
  GameObject& lamp = world.Create("Lamp");
  GameObject& crate = world.Create("Crate");
  const Ref<GameObject> crateRef(crate);
  world.Build([&] {
    auto& list = world.Create("Timeline").AddComponent<DelayedActionList>();
    // The lamp's 2-second entry stands before the crate's 1-second one, so waiting for one entry
    // after another would destroy the crate too late. The last entry's kind is a bare number, and
    // the run must still log no error.
    list.actions.entries = engine::Array<DelayedAction>{{lamp, DelayedActionKind::Deactivate, 0.0f},
                                                        {lamp, DelayedActionKind::Activate, 2.0f},
                                                        {crate, DelayedActionKind::Destroy, 1.0f},
                                                        {crate, static_cast<DelayedActionKind>(7), 0.0f}};
  });
  world.Step();
  EXPECT_FALSE(lamp.activeSelf()) << "hidden at once";
  engine::Time::set_timeScale(0.0f);
  // Five real seconds are longer than any delay in the list, so an action timed on real time would
  // fire here.
  world.RunFor(5.0);
  EXPECT_FALSE(lamp.activeSelf()) << "paused: nothing moves on";
  EXPECT_TRUE(crateRef);
  engine::Time::set_timeScale(1.0f);
  // Game time stood still during the pause, so the crate's second has only now passed.
  world.RunUntil(1.05);
  EXPECT_FALSE(crateRef);
  EXPECT_FALSE(lamp.activeSelf());
  world.RunUntil(2.05);
  EXPECT_TRUE(lamp.activeSelf());
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(TimedTest, AReloadActionLoadsTheSceneAgainOnce) {
  // The registry is static, so it is emptied here and again at the end to keep the scene out of
  // other tests.
  engine::SceneRegistry::Clear();
  int builds = 0;
  engine::SceneRegistry::Register("Level", [&] {
    ++builds;
    // The second build makes no list. Otherwise each reload would start a new one-second timer and
    // the scene would load over and over.
    if (builds > 1) return;
    auto& list = GameObject::Create("Timeline").AddComponent<DelayedActionList>();
    list.actions.entries = engine::Array<DelayedAction>{{nullptr, DelayedActionKind::ReloadScene, 1.0f}};
  });
  ASSERT_TRUE(world.LoadScene("Level"));
  world.RunFor(0.9);
  EXPECT_EQ(builds, 1);
  // The reload is due at 1 second and the run goes on to 2.9, which leaves time for an unwanted
  // second one to show.
  world.RunFor(2.0);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
  engine::SceneRegistry::Clear();
}

// A behaviour the switch turns on and off.
class Blinker : public engine::Script {
 public:
  ENGINE_COMPONENT(Blinker)
};

TEST_F(TimedTest, ThePlatformSwitchShowsMobileContentEveryTimeItIsEnabled) {
  for (ContentPlatform platform : {ContentPlatform::Standalone, ContentPlatform::Mobile}) {
    const bool mobile = platform == ContentPlatform::Mobile;
    SCOPED_TRACE(mobile);
    engine::testing::HeadlessWorld local;
    GameObject& sign = local.Create("Sign");
    // Each object starts in the opposite state to the one expected, so a switch that did nothing
    // would fail for both platforms.
    sign.SetActive(!mobile);
    GameObject& holder = local.Create("Switch");
    GameObject& child = local.Create("Child", &holder);
    child.SetActive(!mobile);
    auto& blinker = local.Create("Blinker").AddComponent<Blinker>();
    blinker.set_enabled(!mobile);
    PlatformContentSwitch* platformSwitch = nullptr;
    local.Build([&] {
      platformSwitch = &holder.AddComponent<PlatformContentSwitch>();
      platformSwitch->platform = platform;
      // Both arrays hold an empty entry, once after and once before the real one, and the real one
      // must be switched in either place.
      platformSwitch->content = engine::Array<Ref<GameObject>>{sign, nullptr};
      platformSwitch->behaviours = engine::Array<Ref<engine::Behaviour>>{nullptr, blinker};
      platformSwitch->includeChildren = true;
    });
    // The states are read without a step, so the switch has to be applied by the time the build
    // block ends.
    EXPECT_EQ(sign.activeSelf(), mobile);
    EXPECT_EQ(child.activeSelf(), mobile);
    EXPECT_EQ(blinker.enabled(), mobile);

    // The sign is put back to the wrong state, to tell a new application on enabling from what is
    // left of the first.
    sign.SetActive(!mobile);
    platformSwitch->set_enabled(false);
    EXPECT_EQ(sign.activeSelf(), !mobile) << "disabling changes nothing";
    platformSwitch->set_enabled(true);
    EXPECT_EQ(sign.activeSelf(), mobile) << "applied again";
  }
}

TEST_F(TimedTest, TheActivatorMenuKeepsOneObjectActiveAndNamesIt) {
  GameObject& a = world.Create("Alpha");
  GameObject& b = world.Create("Beta");
  GameObject& c = world.Create("Gamma");
  auto& label = world.Create("Label").AddComponent<engine::TextMesh>();
  ActivatorMenu* menu = nullptr;
  world.Build([&] {
    menu = &world.Create("Menu").AddComponent<ActivatorMenu>();
    menu->label = label;
    menu->objects = engine::Array<Ref<GameObject>>{a, b, c};
  });
  EXPECT_EQ(label.text, "Alpha");
  EXPECT_TRUE(b.activeSelf()) << "the objects are left as they are at first";
  const struct {
    int current;
    const char* name;
  } rows[] = {{1, "Beta"}, {2, "Gamma"}, {0, "Alpha"}, {1, "Beta"}};
  for (const auto& row : rows) {
    // The call goes by name, so it also checks that the menu answers to this message.
    menu->SendMessage("ShowNext");
    EXPECT_EQ(menu->current, row.current);
    EXPECT_EQ(label.text, row.name);
    EXPECT_EQ(a.activeSelf(), row.current == 0);
    EXPECT_EQ(b.activeSelf(), row.current == 1);
    EXPECT_EQ(c.activeSelf(), row.current == 2);
  }
}

TEST_F(TimedTest, AnEmptyActivatorMenuFailsItsSetUp) {
  world.Build([&] {
    auto& menu = world.Create("Menu").AddComponent<ActivatorMenu>();
    // The label is present and only the object list is empty, so the error must come from reading
    // the first object.
    menu.label = world.Create("Label").AddComponent<engine::TextMesh>();
  });
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "IndexOutOfRangeError"));
}

TEST_F(TimedTest, TheFrameRateLabelShowsTwiceTheFramesOfEachHalfSecond) {
  struct Row {
    float dt;
    const char* shown;
  };
  // At 60 frames a second a half-second period holds 30 frames, shown doubled as 60; at 32 it
  // holds 16, shown as 32.
  for (const Row row : {Row{1.0f / 60.0f, "60 FPS"}, Row{1.0f / 32.0f, "32 FPS"}}) {
    SCOPED_TRACE(row.shown);
    engine::testing::HeadlessWorld local;
    GameObject& o = local.Create("Fps");
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<FramesPerSecondLabel>();
    // Ending at 2.25 seconds keeps the reading a quarter of a second away from the period ends at
    // 2.0 and 2.5, where rounding could decide which count is shown.
    local.RunFor(2.25, row.dt);  // past the first periods, mid-way through a later one
    EXPECT_EQ(text.text, row.shown);
  }
}

}  // namespace
}  // namespace stock
