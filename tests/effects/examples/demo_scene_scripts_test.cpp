// The snapshot button, the rotators and the fades of the demonstration scenes.
#include "effects/examples/demo_scene_scripts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/gui_draw_list.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::InputFeed;
using engine::Vector3;

// Drives the demonstration scripts through simulated input, messages and stepped time, then reads
// what they drew, turned or coloured. The snapshot test goes through the GUI: PressButton moves
// the mouse and clicks, the stepped frame draws the button, and ButtonCaption reads it back from
// the draw list. The other two tests add the scripts inside world.Build, step once so they start,
// and compare transforms or image colours after a known time.
class DemoSceneScriptsTest : public testing::ParticleFixture {
 protected:
  // The caption of the frame's GUI buttons, "" when none was drawn.
  static std::string ButtonCaption() {
    const auto buttons = GuiDrawList::OfKind(GuiDrawKind::Button);
    return buttons.empty() ? std::string() : buttons.front().text;
  }
  // Presses the snapshot button (its centre, in screen pixels from the bottom left).
  void PressButton() {
    // The button starts 160 pixels from the right edge and is 150 wide, so its centre is 160 - 75
    // = 85 from that edge. It starts 10 below the top and is 32 high, giving 10 + 16 = 26.
    InputFeed::SetMousePosition({static_cast<float>(engine::Screen::width()) - 85.0f,
                                 static_cast<float>(engine::Screen::height()) - 26.0f});
    InputFeed::SetMouseButton(0, true);
    // Press and release each get a frame of their own, so the GUI sees both changes.
    world.Step();
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }
};

TEST_F(DemoSceneScriptsTest, TheSnapshotButtonNamesTheLastAskedForAndLoadsTheNext) {
  ParticleEngineSystem& s = MakeSystem(8, 2.0f);
  SnapshotListGui* list = nullptr;
  DemoSceneSwitcher* switcher = nullptr;
  world.Build([&] {
    list = &s.gameObject().AddComponent<SnapshotListGui>();
    switcher = &world.Create("Switcher").AddComponent<DemoSceneSwitcher>();
    switcher->systems = {&s};
  });
  world.Step();
  EXPECT_EQ(ButtonCaption(), "") << "no snapshots, no button";
  for (const char* name : {"Calm", "Storm", "Rain"}) {
    s.SaveSnapshot(name);
    world.StepFrames(2);
  }
  // Index 2 is the third snapshot saved, which is why the caption below is "Rain".
  s.snapshotOnStart = 2;
  world.Step();
  // The test never assigns this field; the list finds the switcher in the scene by itself.
  EXPECT_EQ(list->sceneSwitcher.Get(), switcher);
  const auto drawn = GuiDrawList::OfKind(GuiDrawKind::Button);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn.front().rect,
            engine::Rect(static_cast<float>(engine::Screen::width()) - 160.0f, 10, 150, 32));
  EXPECT_EQ(drawn.front().text, "Rain");
  PressButton();
  // The index goes on past the end of the list and is reduced only on use, so both the load and
  // the caption take 3 % 3 = 0, "Calm".
  EXPECT_EQ(s.snapshotOnStart, 3);
  EXPECT_TRUE(s.isLoadingSnapshot) << "index 3 modulo 3: the first snapshot";
  EXPECT_EQ(ButtonCaption(), "Calm");
  EXPECT_EQ(switcher->totalsText, "Total: 8 particles in 1 systems") << "the switcher's list is rebuilt";
}

TEST_F(DemoSceneScriptsTest, RotatorsTurnAboutTheOriginOrByTheClockPerFrame) {
  engine::GameObject& orbiter = world.Create("Orbiter");
  orbiter.transform().set_position({10, 0, 0});
  engine::GameObject& wobbler = world.Create("Wobbler");
  world.Build([&] {
    orbiter.AddComponent<ParticleRotator>();
    orbiter.AddComponent<AxisRotator>();  // no input: stays
    wobbler.AddComponent<TimeRotator>();
  });
  world.Step();
  // Taken after the starting frame, so the angle below covers exactly the one second that follows.
  const Vector3 start = orbiter.transform().position();
  world.RunFor(1.0);
  const Vector3 end = orbiter.transform().position();
  // An unchanged distance of 10 from the origin shows an orbit, not a drift; the angle gives its
  // rate, 10 degrees a second.
  EXPECT_NEAR(end.magnitude(), 10.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(start, end), 10.0f, 0.1f);
  EXPECT_NEAR(end.y, 0.0f, 1e-4f) << "about the world up axis";

  // The wobble per frame is (sin t, cos t, sin t) degrees whatever the frame time.
  for (const float dt : {1.0f / 60.0f, 1.0f / 10.0f}) {
    const engine::Quaternion before = wobbler.transform().rotation();
    world.Step(dt);
    const float turned = engine::Quaternion::Angle(before, wobbler.transform().rotation());
    // The length of (sin t, cos t, sin t) is the root of 1 + sin² t, so it lies between 1 and
    // about 1.41 degrees; the bounds leave some room. Scaled by a frame time of 1/60 it would stay
    // below 0.03 and fail here.
    EXPECT_GT(turned, 0.9f);
    EXPECT_LT(turned, 1.8f) << dt;
  }
}

TEST_F(DemoSceneScriptsTest, TheFadesReachBlueInTwoSecondsAndClearInOne) {
  engine::GameObject& banner = world.Create("Banner");
  engine::GameObject& badge = world.Create("Badge");
  world.Build([&] {
    banner.AddComponent<engine::Image>();
    banner.AddComponent<GraphicColorFade>();
    badge.AddComponent<engine::Image>();
    badge.AddComponent<GraphicAlphaFade>();
  });
  world.Step();
  // The fades wait for this message, which finds the method by its name; the step before it does
  // not start them.
  banner.SendMessage(std::string(FadeGraphicMethodName));
  badge.SendMessage(std::string(FadeGraphicMethodName));
  world.RunFor(1.0);
  const engine::Color half = banner.GetComponent<engine::Image>()->color;
  // Halfway through two seconds red has gone from 1 to 0.5, while blue is 1 at both ends of the
  // fade.
  EXPECT_NEAR(half.r, 0.5f, 0.02f);
  EXPECT_NEAR(half.b, 1.0f, 1e-4f);
  EXPECT_NEAR(badge.GetComponent<engine::Image>()->color.a, 0.0f, 1e-4f);
  world.RunFor(1.0);
  // Compared exactly, so the fade has to finish on the target colour itself and not merely close
  // to it.
  EXPECT_EQ(banner.GetComponent<engine::Image>()->color, engine::Color::blue);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace effects
