#pragma once
// The look of a GUI control and a deterministic measure of its content, and the skin that holds
// the default style of each control.
//
// Text measure (there is no font headless; every glyph has the same advance):
//   a line of n characters (UTF-8 code points) is n x fontSize x 0.5 pixels wide and
//   fontSize x 1.2 pixels high; text splits into lines at '\n'.
//   CalcSize(text)  = (longest line width + padding.horizontal(),
//                      line count x line height + padding.vertical())
//   An empty text measures as one empty line. fixedWidth / fixedHeight, when above 0, replace
//   the measured width / height. A fontSize of 0 or less means kDefaultFontSize.
//   CalcHeight(text, width) is the height at that width: with wordWrap, lines break at spaces
//   to fit width - padding.horizontal() (a longer word breaks at the edge); without, as CalcSize.

#include <string>
#include <string_view>

#include "platform/gui/gui_rect_offset.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/text_anchor.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {

// The look of one state of a style.
struct GUIStyleState {
  Color textColor = Color::white;
};

class GUIStyle {
 public:
  static constexpr int kDefaultFontSize = 10;  // pixels
  // Glyph advance = fontSize x 1 / 2, line height = fontSize x 6 / 5 (computed as written, so
  // whole font sizes give exactly rounded lengths).

  GUIStyle() = default;
  explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

  std::string name;
  int fontSize = 0;  // pixels; 0 or less: kDefaultFontSize
  TextAnchor alignment = TextAnchor::UpperLeft;
  GUIStyleState normal;
  GuiRectOffset padding;
  float fixedWidth = 0.0f;   // pixels; 0: measured
  float fixedHeight = 0.0f;  // pixels; 0: measured
  bool wordWrap = false;

  [[nodiscard]] int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  // The height of one line of text, pixels.
  [[nodiscard]] float lineHeight() const;

  // Pixels (see the measure above).
  [[nodiscard]] Vector2 CalcSize(std::string_view text) const;
  // The texture's size plus the padding (fixed sizes replace it as above).
  [[nodiscard]] Vector2 CalcSize(const GuiTexture& texture) const;
  [[nodiscard]] float CalcHeight(std::string_view text, float width) const;
};

// One style per control kind. Default() is the engine's built-in skin:
//   box               UpperCenter, padding 4 all round
//   label             UpperLeft, padding 2 all round, word wrap
//   button            MiddleCenter, padding 6 left and right, 3 top and bottom
//   toggle            MiddleLeft, padding 16 left (the check box), 3 top and bottom
//   horizontalSlider  fixed height 12
//   verticalSlider    fixed width 12
// All with the default font size and white text.
struct GUISkin {
  GUIStyle box{"box"};
  GUIStyle label{"label"};
  GUIStyle button{"button"};
  GUIStyle toggle{"toggle"};
  GUIStyle horizontalSlider{"horizontalslider"};
  GUIStyle verticalSlider{"verticalslider"};

  [[nodiscard]] static GUISkin Default();
};

}  // namespace engine
