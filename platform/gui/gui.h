#pragma once
// The immediate-mode GUI: controls are functions a script calls in its OnGUI; each returns what
// happened in this pass and, in the Repaint pass, records its draw command (gui_draw_list.h).
// Nothing is kept between frames but the control that holds the pointer.
//
// Coordinates: GUI pixels, origin top-left, y down (gui_coordinates.h converts from the screen).
// GUI::matrix maps the rectangles a script passes to screen GUI coordinates; pointer hit tests
// map the pointer back through its inverse, so a scaled GUI is hit where it is drawn. Hit tests
// are half-open (Rect::Contains). GUILayout areas (gui_layout.h) offset rectangles further.
//
// State, reset at the start of every script's share of a pass (gui_driver.h): matrix identity,
// depth 0, color / contentColor / backgroundColor white, enabled true. The skin is kept.
//
// Control ids: each interactive control gets an id from the id stack's top (PushID / PopID), its
// kind, its label and how many controls of that kind and label came before it in the pass. The
// same script code therefore gives the same ids in every pass and frame, and two buttons with
// one label stay apart.
//
// Every control throws ArgumentError when called outside a GUI pass.
//
// GUI::Button, frame by frame ("inside" = the pointer, mapped by the inverse matrix, lies in the
// rectangle; every frame runs Layout, [pointer event, Layout,] Repaint):
//
//   pointer this frame                           Button returns       drawn
//   goes down inside                             false (takes it)     active
//   held, inside or outside                      false                active
//   released inside, press began in this button  true, once: in the MouseUp pass only
//   released outside                             false (press dropped)
//   goes down outside, released inside           false
//   goes down while GUI::enabled is false        false (not taken)    enabled = false
// A click needs the press and the release in the same button (same id); the pass that reports
// it is the frame's one MouseUp pass, so the Layout and Repaint passes never repeat it.
//
// RepeatButton: true in the Repaint pass of every frame while its press is held and the pointer
// is inside it (the press frame included), so once per frame while held.
// Toggle: flips on a click (as Button), returns the value in every pass.
// HorizontalSlider / VerticalSlider: a press inside takes the pointer; while held the value
// follows the pointer along the track (left edge = leftValue, right edge = rightValue; top edge =
// topValue, bottom edge = bottomValue), clamped to the range; every pass returns the value,
// clamped to the range. There is no thumb: the whole track is the hit area.

#include <cstdint>
#include <string_view>

#include "platform/gui/gui_style.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/scale_mode.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"

namespace engine {

class GUI {
 public:
  GUI() = delete;

  // Maps GUI coordinates to screen GUI coordinates. Only its 2-D affine part is used (rows 0-1,
  // columns 0, 1 and 3), so a z scale of 0 is harmless. A matrix singular in 2-D logs a warning
  // (once per value) and makes every pointer miss until a regular one is set.
  [[nodiscard]] static Matrix4x4 matrix();
  static void set_matrix(const Matrix4x4& value);
  // Ordering between controls: lower depth is drawn on top. Stored on each draw command.
  [[nodiscard]] static int depth();
  static void set_depth(int value);
  // Tints stored on each draw command: color tints the whole control (and DrawTexture),
  // contentColor its text, backgroundColor its background.
  [[nodiscard]] static Color color();
  static void set_color(const Color& value);
  [[nodiscard]] static Color contentColor();
  static void set_contentColor(const Color& value);
  [[nodiscard]] static Color backgroundColor();
  static void set_backgroundColor(const Color& value);
  // While false, controls are drawn disabled and ignore the pointer.
  [[nodiscard]] static bool enabled();
  static void set_enabled(bool value);
  // The styles the controls use when no style is given (GUISkin::Default() at start).
  [[nodiscard]] static GUISkin& skin();
  static void set_skin(const GUISkin& value);

  // Id scopes for controls built in loops or by several owners. PopID with nothing pushed throws
  // ArgumentError; pushes left open at the end of a script's share are dropped with a warning.
  static void PushID(std::string_view name);
  static void PushID(int index);
  static void PopID();

  // Drawing only.
  static void Box(const Rect& rect, std::string_view text);
  static void Box(const Rect& rect, std::string_view text, const GUIStyle& style);
  static void Box(const Rect& rect, const GuiTexture& texture);
  static void Box(const Rect& rect, const GuiTexture& texture, const GUIStyle& style);
  static void Label(const Rect& rect, std::string_view text);
  static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
  static void Label(const Rect& rect, const GuiTexture& texture);
  static void Label(const Rect& rect, const GuiTexture& texture, const GUIStyle& style);
  static void DrawTexture(const Rect& rect, const GuiTexture& texture,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true);
  template <GuiTextureSource T>
  static void DrawTexture(const Rect& rect, const T& texture, ScaleMode scaleMode = ScaleMode::StretchToFill,
                          bool alphaBlend = true) {
    DrawTexture(rect, ToGuiTexture(texture), scaleMode, alphaBlend);
  }

  // Interactive controls (see the tables above).
  [[nodiscard]] static bool Button(const Rect& rect, std::string_view text);
  [[nodiscard]] static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style);
  [[nodiscard]] static bool RepeatButton(const Rect& rect, std::string_view text);
  [[nodiscard]] static bool RepeatButton(const Rect& rect, std::string_view text, const GUIStyle& style);
  [[nodiscard]] static bool Toggle(const Rect& rect, bool value, std::string_view text);
  [[nodiscard]] static bool Toggle(const Rect& rect, bool value, std::string_view text,
                                   const GUIStyle& style);
  [[nodiscard]] static float HorizontalSlider(const Rect& rect, float value, float leftValue,
                                              float rightValue);
  [[nodiscard]] static float HorizontalSlider(const Rect& rect, float value, float leftValue,
                                              float rightValue, const GUIStyle& style);
  [[nodiscard]] static float VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue);
  [[nodiscard]] static float VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue,
                                            const GUIStyle& style);
};

namespace detail {
// PopID when something is pushed (a share boundary may have dropped the scope's push already).
void PopGuiIdIfAny() noexcept;
}  // namespace detail

// PushID on construction, PopID on destruction.
class GuiIdScope {
 public:
  explicit GuiIdScope(std::string_view name) { GUI::PushID(name); }
  explicit GuiIdScope(int index) { GUI::PushID(index); }
  ~GuiIdScope() { detail::PopGuiIdIfAny(); }
  GuiIdScope(const GuiIdScope&) = delete;
  GuiIdScope& operator=(const GuiIdScope&) = delete;
};

}  // namespace engine
