// The frame's GUI passes: which events run, what each pass starts with, and how the hold of the
// pointer ends.
#include "platform/gui/gui_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/gui_layout.h"
#include "platform/math/matrix4x4.h"
#include "platform/runtime/exceptions.h"
#include "tests/platform/gui/gui_fixture.h"

namespace engine {
namespace {

using GuiDriverTest = GuiFixture;
using Passes = std::vector<EventType>;

TEST_F(GuiDriverTest, EachFrameRunsLayoutAndRepaintWithALayoutBeforeItsPointerEvent) {
  Passes passes;
  AddScript([&] { passes.push_back(GuiEvent::current().type); });
  struct Row {
    Pointer action;
    Vector2 at;
    Passes expected;
  };
  const Passes quiet = {EventType::Layout, EventType::Repaint};
  const auto with = [](EventType type) {
    return Passes{EventType::Layout, type, EventType::Layout, EventType::Repaint};
  };
  const std::vector<Row> rows = {
      {Pointer::None, {}, quiet},
      {Pointer::Move, {10, 10}, quiet},  // moving without a press is no event
      {Pointer::Press, {10, 10}, with(EventType::MouseDown)},
      {Pointer::None, {}, quiet},  // held still
      {Pointer::Move, {30, 10}, with(EventType::MouseDrag)},
      {Pointer::Release, {30, 10}, with(EventType::MouseUp)},
      {Pointer::None, {}, quiet},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    passes.clear();
    Frame(rows[i].action, rows[i].at);
    EXPECT_EQ(passes, rows[i].expected);
  }
}

TEST_F(GuiDriverTest, EveryPassStartsFromAFreshStateAndTheEventMapsThePointer) {
  std::vector<Matrix4x4> matrices;
  std::vector<Vector2> mouse;
  AddScript([&] {
    matrices.push_back(GUI::matrix());
    EXPECT_EQ(GUI::depth(), 0);
    EXPECT_EQ(GUI::color(), Color::white);
    EXPECT_TRUE(GUI::enabled());
    GUI::set_matrix(Matrix4x4::Scale({2.0f, 4.0f, 1.0f}));
    GUI::set_depth(5);
    GUI::set_color(Color::red);
    GUI::set_enabled(false);
    mouse.push_back(GuiEvent::current().mousePosition);
  });
  Frame(Pointer::Press, {100, 200});
  ASSERT_EQ(matrices.size(), 4u);
  for (const Matrix4x4& m : matrices) EXPECT_EQ(m, Matrix4x4::identity);
  for (const Vector2& p : mouse) EXPECT_EQ(p, Vector2(50, 50));
}

TEST_F(GuiDriverTest, BeginScriptGuiGivesTheNextScriptAFreshState) {
  Matrix4x4 seen = Matrix4x4::zero;
  AddScript([] {
    GUI::set_matrix(Matrix4x4::Scale({2.0f, 2.0f, 1.0f}));
    GUILayout::BeginVertical();
  });
  AddScript([&] {
    BeginScriptGui();
    seen = GUI::matrix();
  });
  Frame();
  EXPECT_EQ(seen, Matrix4x4::identity);
  // The first script's open group is closed with a warning, once per pass.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "GUILayout: 1 group(s) left open"), 2u);
  BeginScriptGui();  // outside a pass: nothing
}

TEST_F(GuiDriverTest, AReleaseEndsTheHoldEvenWhenTheControlIsNotCalled) {
  bool drawn = true;
  int clicks = 0;
  AddScript([&] {
    if (drawn && GUI::Button({0, 0, 100, 100}, "Go")) ++clicks;
  });
  Frame(Pointer::Press, {10, 10});
  drawn = false;
  Frame(Pointer::Release, {10, 10});
  drawn = true;
  // The next press, elsewhere, and its release on the button: no click.
  Frame(Pointer::Press, {500, 500});
  EXPECT_FALSE(GuiDrawList::Frame().at(0).active);
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 0);

  // A hold whose release never came (the device was reset) ends in the first frame without it.
  Frame(Pointer::Press, {10, 10});
  InputFeed::Reset();
  Frame();
  Frame(Pointer::Press, {500, 500});
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 0);
}

TEST_F(GuiDriverTest, AScriptErrorEndsOnlyThatScriptsGuiAndInstallingTwiceIsHarmless) {
  InstallGui(world.engine());
  int clicks = 0;
  AddScript([] { throw MissingReferenceError("gone"); });
  AddScript([&] {
    if (GUI::Button({0, 0, 100, 100}, "Go")) ++clicks;
  });
  Frame(Pointer::Press, {10, 10});
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 1);
  // One error per pass: 4 + 4.
  EXPECT_EQ(world.log().Count(LogLevel::Error, "MissingReferenceError: gone"), 8u);
}

TEST_F(GuiDriverTest, UsingALayoutOrRepaintEventWarnsAndKeepsIt) {
  std::vector<EventType> after;
  AddScript([&] {
    GuiEvent::current().Use();
    after.push_back(GuiEvent::current().type);
  });
  Frame();
  EXPECT_EQ(after, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "GuiEvent::Use"), 2u);
}

}  // namespace
}  // namespace engine
