// Automatic layout: vertical stacking, options, horizontal groups, areas and flexible space.
#include "platform/gui/gui_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/screen.h"
#include "platform/math/matrix4x4.h"
#include "platform/runtime/exceptions.h"
#include "tests/platform/gui/gui_fixture.h"

namespace engine {
namespace {

using GuiLayoutTest = GuiFixture;

// Gives the rectangles in draw order, in GUI units before the matrix is applied but with area
// offsets already added. The tests compare the whole list, so an extra, missing or reordered draw
// command fails them too.
std::vector<Rect> Rects() {
  std::vector<Rect> rects;
  for (const GuiDrawCommand& c : GuiDrawList::Frame()) rects.push_back(c.rect);
  return rects;
}

// The default label measures 5 pixels per character and 12 + 4 pixels high.
constexpr float kLabel = 16.0f;

TEST_F(GuiLayoutTest, LabelsSpacesAndTogglesStackTopToBottomAcrossTheVirtualScreen) {
  // The gesture settings panel: a 1024 x 768 virtual screen on 2048 x 1536.
  Screen::SetResolution(2048, 1536);
  bool twist = true;
  AddScript([&] {
    // 2048 / 1024 and 1536 / 768 both give a scale of 2, so the layout still works in a space 1024
    // wide while the screen has twice the pixels.
    GUI::set_matrix(Matrix4x4::Scale({static_cast<float>(Screen::width()) / 1024.0f,
                                      static_cast<float>(Screen::height()) / 768.0f, 1.0f}));
    GUILayout::Label("Gesture settings");
    GUILayout::Space(15);
    // The result goes back in on the next pass, so a flip made in one pass lasts through the later
    // ones.
    twist = GUILayout::Toggle(twist, "Twist");
    GUILayout::Space(15);
    GUILayout::Label("Pinch", {GUILayout::Width(80), GUILayout::Height(30)});
  });
  Frame();
  const float toggle = 12.0f + 6.0f;
  // The label ends at 16, the space moves the toggle to 31, and the toggle's 18 plus another 15
  // put the last label at 64. Spaces take room but draw nothing.
  EXPECT_EQ(Rects(), (std::vector<Rect>{{0, 0, 1024, kLabel},
                                        {0, kLabel + 15, 1024, toggle},
                                        {0, kLabel + 15 + toggle + 15, 80, 30}}));
  EXPECT_EQ(GuiDrawList::Frame()[1].screenRect, Rect(0, (kLabel + 15) * 2, 2048, toggle * 2));

  // The toggle is hit where the layout put it.
  Frame(Pointer::Press, {20, (kLabel + 20) * 2});
  // The pointer is fed in screen pixels: y = 72 maps back to 36 in the layout, inside the toggle's
  // 31 to 49.
  Frame(Pointer::Release, {20, (kLabel + 20) * 2});
  EXPECT_FALSE(twist);
}

TEST_F(GuiLayoutTest, WordWrappedLabelsGrowAtTheGroupWidth) {
  AddScript([] {
    GUILayout::BeginArea({10, 20, 52, 200});  // 48 pixels of text: 9 characters a line
    GUILayout::Label("aaaa bbbb cccc");
    GUILayout::Label("next");
    GUILayout::EndArea();
  });
  Frame();
  // "aaaa bbbb" is exactly nine characters, so "cccc" wraps. Two lines make the first label 28
  // high, and the next one starts at 20 + 28 = 48.
  EXPECT_EQ(Rects(), (std::vector<Rect>{{10, 20, 52, 2 * 12 + 4}, {10, 20 + 28, 52, kLabel}}));
}

TEST_F(GuiLayoutTest, HorizontalGroupsPlaceItemsSideBySideAndAdvanceTheParent) {
  AddScript([] {
    GUILayout::BeginHorizontal();
    GUILayout::Label("ab");         // 10 + 4 wide
    (void)GUILayout::Button("Go");  // 10 + 12 wide, 12 + 6 high
    GUILayout::Space(5);
    (void)GUILayout::HorizontalSlider(0.5f, 0.0f, 1.0f);  // 100 x 12
    GUILayout::EndHorizontal();
    GUILayout::Label("below", {GUILayout::Width(40)});
  });
  Frame();
  // Inside the row, items keep their measured widths: 14 + 22 + 5 puts the slider at x = 41. The
  // row is as high as its tallest item, the button, so the label below starts at 18, not 16.
  EXPECT_EQ(Rects(),
            (std::vector<Rect>{{0, 0, 14, kLabel}, {14, 0, 22, 18}, {41, 0, 100, 12}, {0, 18, 40, kLabel}}));
}

TEST_F(GuiLayoutTest, FlexibleSpaceTakesTheRoomLeftInAGroupOfKnownSize) {
  AddScript([] {
    GUILayout::BeginArea({100, 50, 300, 200});
    GUILayout::Label("top");
    // The room depends on what comes after it: 200 - 16 for the label - 30 for the button's row
    // leaves 154, so the row starts at 50 + 16 + 154 = 220.
    GUILayout::FlexibleSpace();
    GUILayout::BeginHorizontal();
    // Here the room left is 300 - 60 = 240, which moves the button to x = 340.
    GUILayout::FlexibleSpace();
    (void)GUILayout::Button("OK", {GUILayout::Width(60), GUILayout::Height(30)});
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
  });
  Frame();
  // The area's rectangle offsets everything; the button ends at the area's bottom-right corner.
  EXPECT_EQ(Rects(), (std::vector<Rect>{{100, 50, 300, kLabel}, {340, 220, 60, 30}}));
}

TEST_F(GuiLayoutTest, AreasOffsetPlainGuiControlsAndTheirHitTests) {
  int clicks = 0;
  AddScript([&] {
    GUILayout::BeginArea({200, 100, 300, 300});
    // Checked in each pass of both frames: the pointer at (210, 110) is seen relative to the
    // area's corner at (200, 100).
    EXPECT_EQ(GuiEvent::current().mousePosition, Vector2(10, 10));
    if (GUI::Button({0, 0, 50, 50}, "In area")) ++clicks;
    GUILayout::EndArea();
  });
  Frame(Pointer::Press, {210, 110});
  Frame(Pointer::Release, {210, 110});
  // The script runs in several passes per frame, yet a press and its release must count as a
  // single click.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GuiDrawList::Frame().at(0).rect, Rect(200, 100, 50, 50));
}

TEST_F(GuiLayoutTest, UnbalancedGroupsAreScriptErrorsOrWarnings) {
  AddScript([] { GUILayout::EndVertical(); });
  AddScript([] {
    // The open group is not an area, so EndArea throws and the group stays open until the pass
    // closes it with a warning.
    GUILayout::BeginHorizontal();
    GUILayout::EndArea();
  });
  Frame();
  // Each count is 2 because a frame without a pointer event has two passes, layout and repaint,
  // and the scripts fail in both.
  EXPECT_EQ(
      world.log().Count(LogLevel::Error, "ArgumentError: GUILayout::EndVertical without a matching Begin"),
      2u);
  EXPECT_EQ(
      world.log().Count(LogLevel::Error, "ArgumentError: GUILayout::EndArea without a matching BeginArea"),
      2u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "GUILayout: 1 group(s) left open"), 2u);
  // With no GUI pass running there is no group to place the label in, and the error reaches the
  // caller instead of the log.
  EXPECT_THROW(GUILayout::Label("outside"), ArgumentError);
}

}  // namespace
}  // namespace engine
