// Controls: Button, RepeatButton, Toggle and the sliders frame by frame, hit tests through
// GUI::matrix, ids, and what the controls record in the draw list.
#include "platform/gui/gui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/math/matrix4x4.h"
#include "platform/runtime/exceptions.h"
#include "tests/platform/gui/gui_fixture.h"

namespace engine {
namespace {

using GuiTest = GuiFixture;

// One frame of a click scenario: the pointer input to feed, then what must hold once that frame
// has run.
struct ClickRow {
  Pointer action;
  Vector2 at;
  int clicks;   // clicks reported in this frame
  bool active;  // the button is drawn holding the pointer
};

// Frames run in order against the same button, so each row builds on the press state left by the
// rows before it.
struct ClickCase {
  const char* name;
  std::vector<ClickRow> frames;
};

// The button sits at (100, 100, 80, 40); (120, 110) is inside, (300, 300) outside.
constexpr Vector2 kIn{120.0f, 110.0f};
// A second point inside the button (x 100 to 180, y 100 to 140), so that a move or release can
// differ from the press point and still hit.
constexpr Vector2 kIn2{170.0f, 130.0f};
constexpr Vector2 kOut{300.0f, 300.0f};

// The press decides which control holds the pointer, and the release position decides whether that
// hold becomes a click. In between the button stays active even while the pointer is outside,
// which is why leaving and coming back still clicks, while a press that began outside never does.
TEST_F(GuiTest, ButtonReportsOneClickOnlyForAPressAndReleaseInsideIt) {
  const std::vector<ClickCase> cases = {
      {"press inside, hold, release inside",
       {{Pointer::Press, kIn, 0, true},
        {Pointer::None, kIn, 0, true},
        {Pointer::Move, kIn2, 0, true},
        {Pointer::Release, kIn2, 1, false},
        {Pointer::None, kIn2, 0, false}}},
      {"press inside, release outside",
       {{Pointer::Press, kIn, 0, true}, {Pointer::Move, kOut, 0, true}, {Pointer::Release, kOut, 0, false}}},
      {"press inside, out and back, release inside",
       {{Pointer::Press, kIn, 0, true}, {Pointer::Move, kOut, 0, true}, {Pointer::Release, kIn, 1, false}}},
      {"press outside, release inside",
       {{Pointer::Press, kOut, 0, false}, {Pointer::Move, kIn, 0, false}, {Pointer::Release, kIn, 0, false}}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the GUI state of the previous case. Together with destroying the script at the end of
    // the loop it leaves one button per case, which the draw list size of 1 below relies on.
    ResetGuiForTests();
    int clicks = 0;
    // Notes the event during which Button returned true. A GUI callback runs several times per
    // frame, so counting alone would not show that the click came in the MouseUp pass.
    std::vector<EventType> clickEvents;
    GuiScript& script = AddScript([&] {
      if (GUI::Button({100, 100, 80, 40}, "Go")) {
        ++clicks;
        clickEvents.push_back(GuiEvent::current().rawType);
      }
    });
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
      // Zeroed before every frame, so the count covers all passes of this frame and nothing
      // earlier.
      clicks = 0;
      Frame(c.frames[i].action, c.frames[i].at);
      EXPECT_EQ(clicks, c.frames[i].clicks);
      // ASSERT rather than EXPECT, because the next line indexes element 0.
      ASSERT_EQ(GuiDrawList::Frame().size(), 1u);
      EXPECT_EQ(GuiDrawList::Frame()[0].active, c.frames[i].active);
    }
    for (EventType type : clickEvents) EXPECT_EQ(type, EventType::MouseUp);
    Object::DestroyImmediate(script.gameObject());
  }
}

TEST_F(GuiTest, ScaledMatrixHitsTheButtonWhereItIsDrawn) {
  // The demonstration panels' back button on a 2048 x 1536 screen, laid out for 1024 x 768.
  Screen::SetResolution(2048, 1536);
  // Both scale factors are 2 here (2048 / 1024 and 1536 / 768).
  int clicks = 0;
  AddScript([&] {
    // Set inside the callback on every pass, because the matrix does not carry over: each script
    // starts again from the identity.
    GUI::set_matrix(Matrix4x4::Scale({static_cast<float>(Screen::width()) / 1024.0f,
                                      static_cast<float>(Screen::height()) / 768.0f, 1.0f}));
    if (GUI::Button({412, 700, 200, 50}, "Back")) ++clicks;
  });
  Frame();
  const GuiDrawCommand button = GuiDrawList::Frame().at(0);
  // The command keeps both rectangles: rect as the caller passed it, screenRect after the matrix.
  // With factor 2, 412 becomes 824, 700 becomes 1400, and the size doubles to 400 x 100.
  EXPECT_EQ(button.rect, Rect(412, 700, 200, 50));
  EXPECT_EQ(button.screenRect, Rect(824, 1400, 400, 100));

  // Inside the unscaled rectangle but outside the drawn one: no hit.
  Frame(Pointer::Press, {450, 710});
  // Through the inverse matrix (450, 710) becomes (225, 355), well outside the button.
  Frame(Pointer::Release, {450, 710});
  EXPECT_EQ(clicks, 0);
  // Inside the drawn rectangle, near its far corner.
  Frame(Pointer::Press, {1220, 1495});
  // (1220, 1495) becomes (610, 747.5), just inside the far corner at (612, 750).
  Frame(Pointer::Release, {1220, 1495});
  EXPECT_EQ(clicks, 1);
}

// No mouse event is fed here: the touch moves the simulated mouse and presses its button, and the
// GUI reads that mouse with y turned over to run from the top.
TEST_F(GuiTest, TouchesDriveTheButtonThroughTheFlippedMouse) {
  int clicks = 0;
  AddScript([&] {
    if (GUI::Button({90, 60, 20, 20}, "Tap")) ++clicks;
  });
  // Screen y 700 on a 768-pixel screen is GUI y 68.
  InputFeed::TouchDown(0, {100, 700});
  Frame();
  // Lifting the finger leaves the mouse where it was, so the release lands on the button as well.
  InputFeed::TouchUp(0);
  Frame();
  EXPECT_EQ(clicks, 1);
}

// Identity must not come from the label alone, or a press on one button and a release on another
// with the same text would count as a click.
TEST_F(GuiTest, ButtonsWithOneLabelAreDistinctAndIdScopesSeparateThem) {
  std::vector<int> clicks(3, 0);
  AddScript([&] {
    if (GUI::Button({0, 0, 50, 50}, "Same")) ++clicks[0];
    if (GUI::Button({100, 0, 50, 50}, "Same")) ++clicks[1];
    // Declared after the first two buttons, so the scope covers only the third one and lasts until
    // the callback returns.
    GuiIdScope scope(7);
    if (GUI::Button({200, 0, 50, 50}, "Same")) ++clicks[2];
  });
  // Pressed on the first, released on the second: two controls, no click.
  Frame(Pointer::Press, {10, 10});
  Frame(Pointer::Release, {110, 10});
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0}));
  Frame(Pointer::Press, {110, 10});
  Frame(Pointer::Release, {110, 10});
  Frame(Pointer::Press, {210, 10});
  Frame(Pointer::Release, {210, 10});
  // Buttons two and three each click once on their own, which shows that the failed attempt before
  // left no hold behind.
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

// The point (75, 75) lies in both rectangles. Call order settles who gets the press, so a control
// meant to win has to be called first.
TEST_F(GuiTest, TheFirstControlCalledTakesAPressOnOverlappingControls) {
  int front = 0;
  int back = 0;
  AddScript([&] {
    if (GUI::Button({0, 0, 100, 100}, "Front")) ++front;
    if (GUI::Button({50, 50, 100, 100}, "Back")) ++back;
  });
  Frame(Pointer::Press, {75, 75});
  Frame(Pointer::Release, {75, 75});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
}

TEST_F(GuiTest, DisabledControlsIgnoreThePointerAndAreDrawnDisabled) {
  bool enabled = false;
  int clicks = 0;
  AddScript([&] {
    // Reads the captured flag on each pass, so the test can switch the control off between two
    // frames.
    GUI::set_enabled(enabled);
    if (GUI::Button({0, 0, 100, 100}, "Off")) ++clicks;
  });
  Frame(Pointer::Press, {10, 10});
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 0);
  // A disabled control is still recorded for drawing, only with its enabled flag cleared.
  EXPECT_FALSE(GuiDrawList::Frame().at(0).enabled);
  // Disabled between the press and the release: the press is dropped.
  enabled = true;
  Frame(Pointer::Press, {10, 10});
  enabled = false;
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 0);
}

// Unlike Button it reports during the hold instead of at the release. The count must be 1 per
// frame although the callback runs in several passes.
TEST_F(GuiTest, RepeatButtonIsTrueOncePerFrameWhileHeldInside) {
  int trues = 0;
  AddScript([&] {
    if (GUI::RepeatButton({0, 0, 100, 100}, "Hold")) ++trues;
  });
  const std::vector<std::pair<Pointer, Vector2>> frames = {
      {Pointer::Press, {10, 10}},  {Pointer::None, {}},          {Pointer::Move, {20, 20}},
      {Pointer::Move, {200, 200}}, {Pointer::Release, {20, 20}}, {Pointer::None, {}}};
  // Frame 4 gives 0 because the pointer has left the rectangle while still held. Frame 5 gives 0
  // although the release is inside: the release itself does not count as holding.
  const std::vector<int> expected = {1, 1, 1, 0, 0, 0};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    trues = 0;
    Frame(frames[i].first, frames[i].second);
    EXPECT_EQ(trues, expected[i]);
  }
}

TEST_F(GuiTest, ToggleFlipsOnceOnAClickAndReturnsItsValueInEveryPass) {
  bool on = true;
  std::vector<bool> returned;
  // The callback feeds the returned value back in as the next input, as a real caller does. A
  // toggle that flipped in more than one pass would therefore end up back where it started.
  AddScript([&] {
    on = GUI::Toggle({5, 5, 320, 20}, on, "Panel");
    returned.push_back(on);
  });
  Frame();
  // A frame without input makes two passes, Layout and Repaint.
  EXPECT_EQ(returned, (std::vector<bool>{true, true}));
  // The draw list stores a toggle's state as a number: 1 for on, 0 for off.
  EXPECT_EQ(GuiDrawList::Frame().at(0).value, 1.0f);
  Frame(Pointer::Press, {10, 10});
  // The press alone changes nothing; the flip waits for the release.
  EXPECT_TRUE(on);
  returned.clear();
  Frame(Pointer::Release, {10, 10});
  // Layout, MouseUp (the flip), Layout, Repaint.
  EXPECT_EQ(returned, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(GuiDrawList::Frame().at(0).value, 0.0f);
  Frame();
  EXPECT_FALSE(on);
}

// The value is the pointer's share of the track times the range: at three quarters of the 125 wide
// track it is 0.75 * 200 = 150. Beyond the ends, x = 400 gives 200 and x = 0 gives 0.
TEST_F(GuiTest, HorizontalSliderFollowsTheDragClampedToItsRange) {
  float value = 50.0f;
  AddScript([&] { value = GUI::HorizontalSlider({130, 55, 125, 20}, value, 0.0f, 200.0f); });
  Frame();
  EXPECT_FLOAT_EQ(value, 50.0f);
  struct Row {
    Pointer action;
    float x;
    float value;
  };
  // The first press is at one quarter, exactly the current 50, so it starts the drag without a
  // change. The release still updates the value (62.5 / 125 * 200 = 100), and the move after it
  // must leave that value alone.
  const std::vector<Row> rows = {{Pointer::Press, 130.0f + 125.0f * 0.25f, 50.0f},
                                 {Pointer::Move, 130.0f + 125.0f * 0.75f, 150.0f},
                                 {Pointer::Move, 400.0f, 200.0f},
                                 {Pointer::Move, 0.0f, 0.0f},
                                 {Pointer::Release, 130.0f + 62.5f, 100.0f},
                                 {Pointer::Move, 140.0f, 100.0f}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    Frame(rows[i].action, {rows[i].x, 60.0f});
    EXPECT_FLOAT_EQ(value, rows[i].value);
    EXPECT_FLOAT_EQ(GuiDrawList::Frame().at(0).value, rows[i].value);
  }
  // A press beside the track is not taken.
  Frame(Pointer::Press, {140.0f, 90.0f});
  // The track covers y 55 to 75, so y = 90 misses it, and the later move finds no drag to follow.
  Frame(Pointer::Move, {250.0f, 90.0f});
  EXPECT_FLOAT_EQ(value, 100.0f);
}

// The order of the two limits gives the direction: the first belongs to the left or top end. The
// vertical slider passes 2 and then 0, so its value falls as the pointer goes down.
TEST_F(GuiTest, SlidersClampTheValueGivenAndVerticalRunsTopToBottom) {
  float horizontal = 500.0f;
  float timeScale = 1.0f;
  AddScript([&] {
    horizontal = GUI::HorizontalSlider({0, 0, 100, 20}, horizontal, 0.0f, 20.0f);
    timeScale = GUI::VerticalSlider({185, 50, 20, 150}, timeScale, 2.0f, 0.0f);
  });
  Frame();
  // The 500 passed in is cut to the upper limit without any pointer input.
  EXPECT_FLOAT_EQ(horizontal, 20.0f);
  EXPECT_FLOAT_EQ(timeScale, 1.0f);
  Frame(Pointer::Press, {190, 50});  // the top edge: the top value
  EXPECT_FLOAT_EQ(timeScale, 2.0f);
  // Three quarters of the way from 2 to 0 is 2 - 0.75 * 2 = 0.5.
  Frame(Pointer::Move, {190, 50 + 150 * 0.75f});
  EXPECT_FLOAT_EQ(timeScale, 0.5f);
  // y = 400 is far below the track's end at 200, so the value stops at the bottom limit.
  Frame(Pointer::Release, {190, 400});
  EXPECT_FLOAT_EQ(timeScale, 0.0f);
}

TEST_F(GuiTest, DrawListRecordsEveryRepaintCallWithItsStateAndIsReplacedEachFrame) {
  bool extra = true;
  AddScript([&] {
    // State applies to the calls after it: the box and the texture get depth 3, the label gets -1.
    // Each command has to keep its own copy for the checks below to hold.
    GUI::set_depth(3);
    GUI::Box({0, -4, 1024, 30}, "");
    GUI::set_color(Color(1, 1, 1, 0.2f));
    GUI::DrawTexture({10, 10, 64, 64}, GuiTexture{"zone", 128, 128});
    // Puts the tint back, otherwise the label would be recorded with the texture's alpha of 0.2.
    GUI::set_color(Color::white);
    GUI::set_depth(-1);
    GUI::set_contentColor(Color::red);
    if (extra) GUI::Label({20, 20, 100, 25}, "Hint");
  });
  Frame();
  const auto& list = GuiDrawList::Frame();
  ASSERT_EQ(list.size(), 3u);
  // The list carries the number of the frame it was recorded in.
  EXPECT_EQ(GuiDrawList::frame(), Time::frameCount());

  EXPECT_EQ(list[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(list[0].rect, Rect(0, -4, 1024, 30));
  EXPECT_EQ(list[0].styleName, "box");
  EXPECT_EQ(list[0].depth, 3);

  EXPECT_EQ(list[1].kind, GuiDrawKind::DrawTexture);
  EXPECT_EQ(list[1].textureName, "zone");
  EXPECT_EQ(list[1].color, Color(1, 1, 1, 0.2f));
  // Blending is on when the caller leaves the argument out.
  EXPECT_TRUE(list[1].alphaBlend);

  EXPECT_EQ(list[2].kind, GuiDrawKind::Label);
  EXPECT_EQ(list[2].text, "Hint");
  EXPECT_EQ(list[2].color, Color::white);
  EXPECT_EQ(list[2].contentColor, Color::red);
  EXPECT_EQ(list[2].depth, -1);

  // Lower depth on top: drawn last.
  const std::vector<GuiDrawCommand> ordered = GuiDrawList::InDrawOrder();
  EXPECT_EQ(ordered[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(ordered[1].kind, GuiDrawKind::DrawTexture);
  EXPECT_EQ(ordered[2].kind, GuiDrawKind::Label);
  EXPECT_EQ(GuiDrawList::OfKind(GuiDrawKind::Label).size(), 1u);

  extra = false;
  Frame();
  // Two commands, not five: the new frame's list replaces the old one instead of adding to it.
  EXPECT_EQ(GuiDrawList::Frame().size(), 2u);
  EXPECT_TRUE(GuiDrawList::OfKind(GuiDrawKind::Label).empty());
}

// Supplies its name as a data member, the first of two shapes that DrawTexture accepts.
struct TextureLike {
  std::string name = "thumb";
  [[nodiscard]] int width() const { return 32; }
  [[nodiscard]] int height() const { return 16; }
};

// Supplies its name through a method instead.
struct NamedByMethod {
  [[nodiscard]] std::string name() const { return "sprite"; }
  [[nodiscard]] int width() const { return 4; }
  [[nodiscard]] int height() const { return 2; }
};
// Checked while compiling: both spellings of name satisfy the concept, and a plain Rect does not.
static_assert(GuiTextureSource<TextureLike> && GuiTextureSource<NamedByMethod>);
static_assert(!GuiTextureSource<Rect>);

// The texture is 32 x 16, so fitting it into a 100 x 100 square gives 100 x 50, centred by an
// offset of (100 - 50) / 2 = 25. The recorded rect is that fitted one, not the one passed in.
TEST_F(GuiTest, DrawTextureRecordsTheScaleModesRectangle) {
  EXPECT_EQ(ToGuiTexture(NamedByMethod{}).name, "sprite");
  AddScript([] {
    GUI::DrawTexture({0, 0, 100, 100}, TextureLike{}, ScaleMode::ScaleToFit);
    GUI::DrawTexture({0, 0, 100, 100}, TextureLike{}, ScaleMode::StretchToFill, false);
  });
  Frame();
  const auto& list = GuiDrawList::Frame();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].textureName, "thumb");
  EXPECT_EQ(list[0].rect, Rect(0, 25, 100, 50));
  EXPECT_EQ(list[0].scaleMode, ScaleMode::ScaleToFit);
  EXPECT_EQ(list[1].rect, Rect(0, 0, 100, 100));
  EXPECT_FALSE(list[1].alphaBlend);
}

// These calls come straight from the test body with no GUI callback running. Controls and the
// current event need a pass; plain state such as depth does not.
TEST_F(GuiTest, ControlsOutsideAGuiPassThrowAndStateSettersAreStored) {
  EXPECT_THROW((void)GUI::Button({0, 0, 1, 1}, "x"), ArgumentError);
  EXPECT_THROW(GUI::Label({0, 0, 1, 1}, "x"), ArgumentError);
  EXPECT_THROW((void)GuiEvent::current(), ArgumentError);
  GUI::set_depth(4);
  EXPECT_EQ(GUI::depth(), 4);
}

TEST_F(GuiTest, PopIdWithoutPushIsAScriptError) {
  AddScript([] { GUI::PopID(); });
  Frame();
  // The exception does not escape Frame(): it ends up in the world's log with its type name in
  // front.
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "ArgumentError: GUI::PopID without a matching PushID"));
}

// Each matrix must be applied to the original pointer, not to the result of the matrix before it.
// Setting twice two times in a row therefore gives (50, 30) both times, not (25, 15).
TEST_F(GuiTest, EveryMatrixChangeMapsThePointerAfresh) {
  // One script goes through matrices and back again; the next one starts from the identity.
  const Matrix4x4 twice = Matrix4x4::Scale({2.0f, 2.0f, 1.0f});
  const Matrix4x4 shifted = Matrix4x4::Translate({-40.0f, 10.0f, 0.0f});
  // Scales x to zero, so it has no inverse and the pointer has no position under it.
  const Matrix4x4 flat = Matrix4x4::Scale({0.0f, 1.0f, 1.0f});
  const Vector2 missing{-7.0f, -7.0f};  // stands for the NaN pointer of a singular matrix
  std::vector<Vector2> seen;
  AddScript([&] {
    // Starts over on each pass, so the comparison sees the nine positions of the last pass only.
    seen.clear();
    seen.push_back(GuiEvent::current().mousePosition);
    for (const Matrix4x4& m : {twice, twice, shifted, Matrix4x4::identity, twice, flat, twice, shifted}) {
      GUI::set_matrix(m);
      const Vector2 p = GuiEvent::current().mousePosition;
      // NaN is unequal even to itself, so it is swapped for an ordinary value that the vectors can
      // compare.
      seen.push_back(std::isnan(p.x) ? missing : p);
    }
  });
  Vector2 next{-1.0f, -1.0f};
  AddScript([&] { next = GuiEvent::current().mousePosition; });
  Frame(Pointer::Move, {100.0f, 60.0f});
  // From (100, 60): halving gives (50, 30), and undoing the shift of (-40, 10) gives (140, 50).
  // The entry after missing shows that a singular matrix does not spoil the ones that follow.
  const std::vector<Vector2> expected = {{100, 60}, {50, 30}, {50, 30}, {140, 50}, {100, 60},
                                         {50, 30},  missing,  {50, 30}, {140, 50}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(next, Vector2(100.0f, 60.0f));
  // The last matrix the script set does not outlive the frame.
  EXPECT_EQ(GUI::matrix(), Matrix4x4::identity);
}

TEST_F(GuiTest, SingularMatrixMakesThePointerMissWithOneWarning) {
  int clicks = 0;
  AddScript([&] {
    // Under the identity the press at (10, 10) would hit, so the miss is the work of the matrix
    // alone.
    GUI::set_matrix(Matrix4x4::Scale({0.0f, 1.0f, 1.0f}));
    if (GUI::Button({0, 0, 100, 100}, "x")) ++clicks;
  });
  Frame(Pointer::Press, {10, 10});
  Frame(Pointer::Release, {10, 10});
  EXPECT_EQ(clicks, 0);
  // Two frames of several passes each set this matrix, yet the log holds one line.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "GUI::matrix is singular"), 1u);
}

}  // namespace
}  // namespace engine
