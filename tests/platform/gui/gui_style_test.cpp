// The deterministic text measure and the default skin.
#include "platform/gui/gui_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/screen.h"

namespace engine {
namespace {

struct SizeRow {
  const char* text;
  int fontSize;
  // The first two values add to the width and the last two to the height: {2, 3, 4, 5} around an
  // empty line gives 5 by 12 + 9 = 21.
  GuiRectOffset padding;
  // Zero leaves that side to the measure. Another value replaces the measured side, padding
  // included: 30 stays 30, not 32.
  float fixedWidth, fixedHeight;
  Vector2 size;
};

TEST(GuiStyleTest, CalcSizeCountsCharactersLinesAndPadding) {
  const std::vector<SizeRow> rows = {
      {"Press F", 20, {}, 0, 0, {70, 24}},
      {"Press F", 0, {}, 0, 0, {35, 12}},        // the default font size, 10
      {"", 10, {2, 3, 4, 5}, 0, 0, {5, 21}},     // one empty line
      {"ab\nabcd\n", 10, {}, 0, 0, {20, 36}},    // three lines, the longest 4
      {"h\xC3\xA9llo", 10, {}, 0, 0, {25, 12}},  // code points, not bytes
      {"fixed", 10, {1, 1, 1, 1}, 30, 0, {30, 14}},
      {"fixed", 10, {1, 1, 1, 1}, 0, 40, {27, 40}},
  };
  for (const SizeRow& row : rows) {
    SCOPED_TRACE(row.text);
    GUIStyle style("s");
    style.fontSize = row.fontSize;
    style.padding = row.padding;
    style.fixedWidth = row.fixedWidth;
    style.fixedHeight = row.fixedHeight;
    EXPECT_EQ(style.CalcSize(row.text), row.size);
  }
  GUIStyle style;
  style.padding = {1, 2, 3, 4};
  // A texture measures its own pixels plus the padding: 64 + 1 + 2 by 32 + 3 + 4.
  EXPECT_EQ(style.CalcSize(GuiTexture{"t", 64, 32}), Vector2(67, 39));
}

TEST(GuiStyleTest, CalcHeightWrapsAtSpacesAndBreaksLongWords) {
  GUIStyle style;
  style.wordWrap = true;
  style.padding = {1, 1, 0, 0};
  // 52 - 2 = 50 pixels: 10 characters a line.
  EXPECT_FLOAT_EQ(style.CalcHeight("one two three", 52), 24);              // "one two" / "three"
  EXPECT_FLOAT_EQ(style.CalcHeight("abcdefghijklmnopqrstuvwxy", 52), 36);  // 10 + 10 + 5
  // A newline breaks the line even though both letters would fit on one.
  EXPECT_FLOAT_EQ(style.CalcHeight("a\nb", 52), 24);
  EXPECT_FLOAT_EQ(style.CalcHeight("", 52), 12);
  style.wordWrap = false;
  // Without wrapping the width has no effect: 13 characters need 65 pixels, more than the 50 there
  // are, and still count as one line.
  EXPECT_FLOAT_EQ(style.CalcHeight("one two three", 52), 12);
}

TEST(GuiStyleTest, ADoorHintCentredAtTheBottomOfTheScreen) {
  // A label rectangle placed from its measure: x = width / 2 (integer) - w / 2, y = h - (h + 5).
  GUIStyle style("hint");
  style.fontSize = 16;
  const Vector2 size = style.CalcSize("Press F to open");
  // Fifteen characters of 8 pixels, and one line of 16 * 1.2.
  EXPECT_EQ(size, Vector2(120, 19.2f));
  const float x = static_cast<float>(Screen::kDefaultWidth / 2) - size.x / 2;
  EXPECT_FLOAT_EQ(x, 452);
}

TEST(GuiStyleTest, DefaultSkinNamesEachControlsStyle) {
  const GUISkin skin = GUISkin::Default();
  EXPECT_EQ(skin.box.name, "box");
  EXPECT_EQ(skin.label.name, "label");
  // Layout labels rely on this to grow in height when their group is narrow.
  EXPECT_TRUE(skin.label.wordWrap);
  EXPECT_EQ(skin.button.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(skin.toggle.padding.left, 16);
  EXPECT_EQ(skin.horizontalSlider.fixedHeight, 12);
  EXPECT_EQ(skin.verticalSlider.fixedWidth, 12);
  // Compares the size in effect, since a fontSize of 0 stands for the default.
  EXPECT_EQ(skin.label.effectiveFontSize(), GUIStyle::kDefaultFontSize);
  EXPECT_EQ(NameOf(TextAnchor::LowerRight), "LowerRight");
}

}  // namespace
}  // namespace engine
