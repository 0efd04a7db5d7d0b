#pragma once
// Automatic layout on top of GUI: controls without rectangles, placed one after the other in
// groups. Deterministic and simple:
//
//   groups     the script's share of a pass starts with a vertical group at (0, 0) the size of
//              the screen in GUI coordinates (the screen mapped by the inverse of GUI::matrix, as
//              it is at the first GUILayout call). BeginArea(rect) opens a vertical group in
//              `rect` and offsets every control inside it (GUI ones too) by rect's corner.
//              BeginVertical / BeginHorizontal open a group at the parent's next position.
//   placement  items touch (no margins); Space adds pixels along the group's direction.
//              Vertical group: an item is as wide as the group (when the group's width is known)
//              and as high as its style measures it (word-wrapped labels at that width).
//              Horizontal group: an item is as wide and as high as its style measures it.
//              Width(w) / Height(h) options replace either. Sliders measure 100 x the style's
//              fixed height.
//   group size a group's known width: an area's, a Width option's, or (for any group in a
//              vertical parent of known width) the parent's; its known height: an area's or a
//              Height option's. An unknown size is the size of its content.
//   flexible   FlexibleSpace shares the room left along the direction of a group of known size
//              equally; the room is measured in the pass's Layout pass and used by the passes
//              after it (a group the Layout pass did not see gets no flexible room).
//
// End* with no matching Begin* throws ArgumentError; groups left open at the end of a script's
// share are closed with a warning. Every call throws ArgumentError outside a GUI pass.

#include <initializer_list>
#include <string_view>

#include "platform/gui/gui_style.h"
#include "platform/gui/gui_texture.h"
#include "platform/math/geometry.h"

namespace engine {

struct GUILayoutOption {
  enum class Type { Width, Height };
  Type type = Type::Width;
  float value = 0.0f;  // pixels
};

using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

class GUILayout {
 public:
  GUILayout() = delete;

  // Fixed sizes, pixels.
  [[nodiscard]] static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::Width, width}; }
  [[nodiscard]] static GUILayoutOption Height(float height) {
    return {GUILayoutOption::Type::Height, height};
  }

  static void BeginArea(const Rect& rect);
  static void EndArea();
  static void BeginHorizontal(GUILayoutOptions options = {});
  static void EndHorizontal();
  static void BeginVertical(GUILayoutOptions options = {});
  static void EndVertical();

  static void Label(std::string_view text, GUILayoutOptions options = {});
  static void Label(std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
  static void Label(const GuiTexture& texture, GUILayoutOptions options = {});
  static void Box(std::string_view text, GUILayoutOptions options = {});
  [[nodiscard]] static bool Button(std::string_view text, GUILayoutOptions options = {});
  [[nodiscard]] static bool Button(std::string_view text, const GUIStyle& style,
                                   GUILayoutOptions options = {});
  [[nodiscard]] static bool Toggle(bool value, std::string_view text, GUILayoutOptions options = {});
  [[nodiscard]] static bool Toggle(bool value, std::string_view text, const GUIStyle& style,
                                   GUILayoutOptions options = {});
  [[nodiscard]] static float HorizontalSlider(float value, float leftValue, float rightValue,
                                              GUILayoutOptions options = {});

  // Pixels along the group's direction.
  static void Space(float pixels);
  static void FlexibleSpace();

  static constexpr float kSliderWidth = 100.0f;  // pixels, a slider's measured width
};

}  // namespace engine
