/*
 * Immediate-mode controls that keep no widget objects: each call works on the context that Gui()
 * gives and acts by the type of its current event. In a Repaint pass the controls record draw
 * commands; in the mouse passes the interactive ones take, follow and let go of the pointer
 * through hotControl, which holds the id of the pressed control. A control therefore has to get
 * the same id from NextId in the press pass and in those after it, or its press is never
 * completed. Clicks and new values are only returned, so the caller stores a value and passes it
 * in again.
 */
#include "platform/gui/gui.h"

#include <algorithm>

#include "platform/gui/gui_context.h"
#include "platform/runtime/exceptions.h"

namespace engine {

using detail::Gui;
using detail::GuiContext;
using detail::GuiInPass;

// ---------------------------------------------------------------------------------------------
// State

Matrix4x4 GUI::matrix() { return Gui().matrix; }
// Unlike the setters below, this one goes through a method of the context, so assigning `matrix`
// directly would skip what SetMatrix does.
void GUI::set_matrix(const Matrix4x4& value) { Gui().SetMatrix(value); }
int GUI::depth() { return Gui().depth; }
void GUI::set_depth(int value) { Gui().depth = value; }
Color GUI::color() { return Gui().color; }
void GUI::set_color(const Color& value) { Gui().color = value; }
Color GUI::contentColor() { return Gui().contentColor; }
void GUI::set_contentColor(const Color& value) { Gui().contentColor = value; }
Color GUI::backgroundColor() { return Gui().backgroundColor; }
void GUI::set_backgroundColor(const Color& value) { Gui().backgroundColor = value; }
bool GUI::enabled() { return Gui().enabled; }
void GUI::set_enabled(bool value) { Gui().enabled = value; }
// Gives the context's own skin by reference: an edit through it changes the default styles of
// later calls.
GUISkin& GUI::skin() { return Gui().skin; }
void GUI::set_skin(const GUISkin& value) { Gui().skin = value; }

// The tag, 's' here and 'i' for an index, lets PushId tell a four-byte text from an index with the
// same bytes.
void GUI::PushID(std::string_view name) { GuiInPass("GUI::PushID").PushId('s', name); }

void GUI::PushID(int index) {
  // Unsigned, so that a negative index shifts as plain bits; lowest byte first on every platform.
  // 258 gives the bytes 2, 1, 0, 0.
  const auto bits = static_cast<unsigned>(index);
  const char bytes[4] = {static_cast<char>(bits & 0xFFu), static_cast<char>((bits >> 8) & 0xFFu),
                         static_cast<char>((bits >> 16) & 0xFFu), static_cast<char>((bits >> 24) & 0xFFu)};
  // The length is given because the bytes may hold zeros: read as a C string, index 0 would be
  // empty.
  GuiInPass("GUI::PushID").PushId('i', std::string_view(bytes, 4));
}

void GUI::PopID() {
  GuiContext& g = GuiInPass("GUI::PopID");
  if (g.idStack.empty()) throw ArgumentError("GUI::PopID without a matching PushID");
  g.idStack.pop_back();
}

// Passes over an empty stack in silence where PopID throws, since an exception leaving a noexcept
// function ends the program.
void detail::PopGuiIdIfAny() noexcept {
  GuiContext& g = Gui();
  if (!g.idStack.empty()) g.idStack.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Drawing only

namespace {

// `what` is the public call's name for GuiInPass, which runs in every pass, before the return for
// events other than Repaint. `texture` is null for text content.
void DrawContent(const char* what, GuiDrawKind kind, const Rect& rect, std::string_view text,
                 const GuiTexture* texture, const GUIStyle& style) {
  GuiContext& g = GuiInPass(what);
  if (g.event.type != EventType::Repaint) return;
  GuiDrawCommand& c = g.Record(kind, rect, text, &style);
  if (texture) c.textureName = texture->name;
}

}  // namespace

// The skin is read at each call, so a new one applies from the next control on.
void GUI::Box(const Rect& rect, std::string_view text) { Box(rect, text, Gui().skin.box); }
void GUI::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
  DrawContent("GUI::Box", GuiDrawKind::Box, rect, text, nullptr, style);
}
void GUI::Box(const Rect& rect, const GuiTexture& texture) { Box(rect, texture, Gui().skin.box); }
void GUI::Box(const Rect& rect, const GuiTexture& texture, const GUIStyle& style) {
  DrawContent("GUI::Box", GuiDrawKind::Box, rect, {}, &texture, style);
}
void GUI::Label(const Rect& rect, std::string_view text) { Label(rect, text, Gui().skin.label); }
void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  DrawContent("GUI::Label", GuiDrawKind::Label, rect, text, nullptr, style);
}
void GUI::Label(const Rect& rect, const GuiTexture& texture) { Label(rect, texture, Gui().skin.label); }
void GUI::Label(const Rect& rect, const GuiTexture& texture, const GUIStyle& style) {
  DrawContent("GUI::Label", GuiDrawKind::Label, rect, {}, &texture, style);
}

void GUI::DrawTexture(const Rect& rect, const GuiTexture& texture, ScaleMode scaleMode, bool alphaBlend) {
  GuiContext& g = GuiInPass("GUI::DrawTexture");
  if (g.event.type != EventType::Repaint) return;
  // The command gets the fitted rectangle and texture coordinates, not the caller's rectangle.
  const ScaledTexture fitted = FitTexture(rect, texture.width, texture.height, scaleMode);
  GuiDrawCommand& c = g.Record(GuiDrawKind::DrawTexture, fitted.rect, {}, nullptr);
  c.textureName = texture.name;
  c.scaleMode = scaleMode;
  c.alphaBlend = alphaBlend;
  c.texCoords = fitted.texCoords;
}

// ---------------------------------------------------------------------------------------------
// Interactive controls

namespace {

// The press-and-release logic of Button and Toggle; true in the pass that reports a click.
bool Clickable(GuiContext& g, std::uint64_t id, const Rect& rect) {
  switch (g.event.type) {
    case EventType::MouseDown:
      if (g.enabled && g.PointerIn(rect)) {
        g.hotControl = id;
        g.event.Use();
      }
      return false;
    case EventType::MouseUp:
      // A release belongs to the control that took the press; without this test the first control
      // called would clear another's hold.
      if (g.hotControl != id) return false;
      // Let go even when the pointer has left or the GUI was disabled meanwhile: such a release is
      // used up but reports no click.
      g.hotControl = 0;
      g.event.Use();
      return g.enabled && g.PointerIn(rect);
    default: return false;
  }
}

bool PushButton(const char* what, GuiDrawKind kind, const Rect& rect, std::string_view text,
                const GUIStyle& style) {
  GuiContext& g = GuiInPass(what);
  const std::uint64_t id = g.NextId(kind, text);
  const bool repeats = kind == GuiDrawKind::RepeatButton;
  // Clickable has to stand first: with `!repeats` before it, a repeat button would never take the
  // press and so never be held.
  const bool clicked = Clickable(g, id, rect) && !repeats;
  if (g.event.type == EventType::Repaint) {
    const bool held = g.hotControl == id;
    g.Record(kind, rect, text, &style).active = held;
    // A repeat button reports in Repaint passes only, in each one while it is held with the
    // pointer on it. Off the rectangle it is still drawn active but returns false.
    if (repeats) return held && g.enabled && g.PointerIn(rect);
  }
  return clicked;
}

float Slide(const char* what, GuiDrawKind kind, const Rect& rect, float value, float start, float end,
            const GUIStyle& style) {
  GuiContext& g = GuiInPass(what);
  const std::uint64_t id = g.NextId(kind, {});
  const bool horizontal = kind == GuiDrawKind::HorizontalSlider;
  // Maps the pointer's place along the rectangle to the range: with x 10, width 200 and a range of
  // 0 to 50, a pointer at 60 gives t = 0.25 and the value 12.5. Beyond the ends t stays at 0 or 1,
  // and a rectangle without length gives `start`.
  const auto follow = [&] {
    const Vector2 p = g.LocalPointer();
    const float along = horizontal ? p.x - rect.x : p.y - rect.y;
    const float length = horizontal ? rect.width : rect.height;
    const float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
    value = start + (end - start) * t;
  };
  switch (g.event.type) {
    case EventType::MouseDown:
      if (g.enabled && g.PointerIn(rect)) {
        g.hotControl = id;
        g.event.Use();
        follow();
      }
      break;
    case EventType::MouseDrag:
      // Only the hold counts, not the rectangle, so a drag goes on outside it. While disabled, the
      // event is used but the value stays.
      if (g.hotControl == id) {
        g.event.Use();
        if (g.enabled) follow();
      }
      break;
    case EventType::MouseUp:
      if (g.hotControl == id) {
        g.hotControl = 0;
        g.event.Use();
        if (g.enabled) follow();
      }
      break;
    default: break;
  }
  // Runs in every pass, so a value passed in out of range comes back corrected without any touch.
  // The bounds are sorted because std::clamp needs low before high, and `start` may be the larger.
  value = std::clamp(value, std::min(start, end), std::max(start, end));
  if (g.event.type == EventType::Repaint) {
    GuiDrawCommand& c = g.Record(kind, rect, {}, &style);
    c.active = g.hotControl == id;
    c.value = value;
  }
  return value;
}

}  // namespace

bool GUI::Button(const Rect& rect, std::string_view text) { return Button(rect, text, Gui().skin.button); }
bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
  return PushButton("GUI::Button", GuiDrawKind::Button, rect, text, style);
}
bool GUI::RepeatButton(const Rect& rect, std::string_view text) {
  return RepeatButton(rect, text, Gui().skin.button);
}
bool GUI::RepeatButton(const Rect& rect, std::string_view text, const GUIStyle& style) {
  return PushButton("GUI::RepeatButton", GuiDrawKind::RepeatButton, rect, text, style);
}

bool GUI::Toggle(const Rect& rect, bool value, std::string_view text) {
  return Toggle(rect, value, text, Gui().skin.toggle);
}
bool GUI::Toggle(const Rect& rect, bool value, std::string_view text, const GUIStyle& style) {
  GuiContext& g = GuiInPass("GUI::Toggle");
  const std::uint64_t id = g.NextId(GuiDrawKind::Toggle, text);
  // The flipped value is returned in the release pass alone; a caller that drops it sees the old
  // state again in the next pass.
  if (Clickable(g, id, rect)) value = !value;
  if (g.event.type == EventType::Repaint) {
    GuiDrawCommand& c = g.Record(GuiDrawKind::Toggle, rect, text, &style);
    c.active = g.hotControl == id;
    c.value = value ? 1.0f : 0.0f;
  }
  return value;
}

float GUI::HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue) {
  return HorizontalSlider(rect, value, leftValue, rightValue, Gui().skin.horizontalSlider);
}
float GUI::HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue,
                            const GUIStyle& style) {
  return Slide("GUI::HorizontalSlider", GuiDrawKind::HorizontalSlider, rect, value, leftValue, rightValue,
               style);
}
float GUI::VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue) {
  return VerticalSlider(rect, value, topValue, bottomValue, Gui().skin.verticalSlider);
}
// The top edge stands for `topValue`, whichever value is larger: from 10 at the top to 0 at the
// bottom, a quarter of the way down gives 7.5.
float GUI::VerticalSlider(const Rect& rect, float value, float topValue, float bottomValue,
                          const GUIStyle& style) {
  return Slide("GUI::VerticalSlider", GuiDrawKind::VerticalSlider, rect, value, topValue, bottomValue, style);
}

}  // namespace engine
