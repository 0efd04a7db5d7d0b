/*
 * Controls are measured by their style, given a rectangle by Place at the cursor of the innermost
 * open group, and passed with that rectangle to the matching GUI call. The open groups form a
 * stack in GuiContext: closing a horizontal or vertical group advances its parent by the group's
 * size, while an area shifts the GUI offset and takes no room in its parent. Room for flexible
 * spaces comes from measures matched by the order in which groups open, so a script has to open
 * the same groups in the same order in the Layout pass and the passes after it.
 */
#include "platform/gui/gui_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/gui/gui.h"
#include "platform/gui/gui_context.h"
#include "platform/runtime/exceptions.h"

namespace engine {

using detail::GuiContext;
using detail::GuiInPass;
using detail::LayoutGroup;

namespace {

struct Sizes {
  std::optional<float> width;
  std::optional<float> height;
};

// A later option of the same type wins: Width(50) followed by Width(80) reads as 80. A size left
// empty means the caller decides it.
Sizes Read(GUILayoutOptions options) {
  Sizes s;
  for (const GUILayoutOption& o : options)
    (o.type == GUILayoutOption::Type::Width ? s.width : s.height) = o.value;
  return s;
}

// The size along the group's direction; a negative result means it is unknown, while 0 counts as
// known.
float KnownLength(const LayoutGroup& group) { return group.horizontal ? group.width : group.height; }

// Opens a group at its origin, with its flexible room from the last Layout pass's measure.
void Open(GuiContext& g, LayoutGroup group) {
  group.cursor = group.origin;
  // The counter advances for each group opened, in every pass, which makes the index the group's
  // identity between passes.
  group.measureIndex = g.measureCounter++;
  const auto index = static_cast<std::size_t>(group.measureIndex);
  if (g.event.rawType != EventType::Layout && index < g.measured.size()) {
    const detail::LayoutMeasure& m = g.measured[index];
    const float length = KnownLength(group);
    // A group 300 wide with 180 of fixed content and two flexible spaces gives each (300 - 180) /
    // 2 = 60. Content longer than the group gives 0, not a negative step, and the count test keeps
    // the division from having a zero divisor.
    if (m.flexCount > 0 && length >= 0.0f)
      group.flexEach = std::max(0.0f, (length - m.fixed) / static_cast<float>(m.flexCount));
  }
  g.groups.push_back(group);
}

// The innermost open group; the script's top-level group is opened on first use.
LayoutGroup& Current(GuiContext& g) {
  if (g.groups.empty()) {
    LayoutGroup top;
    top.kind = LayoutGroup::Kind::TopLevel;
    const Vector2 screen = g.LocalScreenSize();
    top.width = screen.x;
    top.height = screen.y;
    Open(g, top);
  }
  return g.groups.back();
}

// Both totals grow by the item's length, but FlexibleSpace adds to used alone, so fixed stays free
// of flexible room. Items of 40 x 16 and 60 x 20 in a horizontal group leave used at 100 and cross
// at 20.
void Advance(LayoutGroup& group, float width, float height) {
  const float along = group.horizontal ? width : height;
  (group.horizontal ? group.cursor.x : group.cursor.y) += along;
  group.used += along;
  group.fixed += along;
  group.cross = std::max(group.cross, group.horizontal ? height : width);
}

// The rectangle of the next item: `natural` is its measured size; a word-wrapping style measures
// its height again at the width the item gets.
Rect Place(GuiContext& g, Vector2 natural, GUILayoutOptions options, const GUIStyle* wrap = nullptr,
           std::string_view text = {}) {
  LayoutGroup& group = Current(g);
  const Sizes fixed = Read(options);
  float width = natural.x;
  float height = natural.y;
  // Width is settled before height because the line count of wrapped text depends on it. An
  // explicit option beats the stretch to a vertical group's width.
  if (fixed.width) {
    width = *fixed.width;
  } else if (!group.horizontal && group.width >= 0.0f) {
    width = group.width;
  }
  if (fixed.height) {
    height = *fixed.height;
  } else if (!group.horizontal && wrap && wrap->wordWrap) {
    height = wrap->CalcHeight(text, width);
  }
  const Rect rect(group.cursor.x, group.cursor.y, width, height);
  Advance(group, width, height);
  return rect;
}

// Only a vertical parent hands down its width; in a horizontal parent the children share the
// length, so a group without a Width option is sized by its content. The parent's cursor stays put
// until EndGroup knows the final size.
void BeginGroup(const char* what, bool horizontal, GUILayoutOptions options) {
  GuiContext& g = GuiInPass(what);
  const LayoutGroup& parent = Current(g);
  const Sizes fixed = Read(options);
  LayoutGroup group;
  group.kind = horizontal ? LayoutGroup::Kind::Horizontal : LayoutGroup::Kind::Vertical;
  group.horizontal = horizontal;
  group.origin = parent.cursor;
  // The parent refers to an element of g.groups, so everything needed from it is read before Open
  // pushes another one.
  group.width =
      fixed.width ? *fixed.width : (!parent.horizontal && parent.width >= 0.0f ? parent.width : -1.0f);
  group.height = fixed.height ? *fixed.height : -1.0f;
  Open(g, group);
}

void EndGroup(const char* what, LayoutGroup::Kind kind) {
  GuiContext& g = GuiInPass(what);
  // The kind check also catches crossed nesting: ending a vertical group while a horizontal one
  // inside it is open throws and leaves the stack as it was.
  if (g.groups.empty() || g.groups.back().kind != kind)
    throw ArgumentError(fmt::format("{} without a matching Begin", what));
  // Copied because the pop destroys the element, and the pop has to come before Current(g) below,
  // which would otherwise return the group being closed.
  const LayoutGroup group = g.groups.back();
  g.groups.pop_back();
  g.FinishGroup(group);
  // A known size wins even when the content overflows it: a 200 wide group with 260 of content
  // still moves a horizontal parent by 200.
  const float width = group.width >= 0.0f ? group.width : (group.horizontal ? group.used : group.cross);
  const float height = group.height >= 0.0f ? group.height : (group.horizontal ? group.cross : group.used);
  Advance(Current(g), width, height);
}

}  // namespace

void GUILayout::BeginArea(const Rect& rect) {
  GuiContext& g = GuiInPass("GUILayout::BeginArea");
  LayoutGroup area;
  area.kind = LayoutGroup::Kind::Area;
  area.width = rect.width;
  area.height = rect.height;
  // Offsets add up when areas nest: (10, 20) around (5, 5) shifts by (15, 25). The saved value
  // lets EndArea undo just its own shift.
  area.savedOffset = g.offset;
  g.offset = g.offset + rect.position();
  Open(g, area);
  // The pointer is given in the area's coordinates, so it has to be recomputed once the offset has
  // changed.
  g.RefreshEventMouse();
}

void GUILayout::EndArea() {
  GuiContext& g = GuiInPass("GUILayout::EndArea");
  if (g.groups.empty() || g.groups.back().kind != LayoutGroup::Kind::Area)
    throw ArgumentError("GUILayout::EndArea without a matching BeginArea");
  // The group is still on the stack for this call and for reading savedOffset; the pop follows
  // both.
  g.FinishGroup(g.groups.back());
  g.offset = g.groups.back().savedOffset;
  g.groups.pop_back();
  g.RefreshEventMouse();
}

void GUILayout::BeginHorizontal(GUILayoutOptions options) {
  BeginGroup("GUILayout::BeginHorizontal", true, options);
}
void GUILayout::EndHorizontal() { EndGroup("GUILayout::EndHorizontal", LayoutGroup::Kind::Horizontal); }
void GUILayout::BeginVertical(GUILayoutOptions options) {
  BeginGroup("GUILayout::BeginVertical", false, options);
}
void GUILayout::EndVertical() { EndGroup("GUILayout::EndVertical", LayoutGroup::Kind::Vertical); }

void GUILayout::Label(std::string_view text, GUILayoutOptions options) {
  Label(text, GuiInPass("GUILayout::Label").skin.label, options);
}
void GUILayout::Label(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::Label");
  GUI::Label(Place(g, style.CalcSize(text), options, &style, text), text, style);
}
void GUILayout::Label(const GuiTexture& texture, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::Label");
  const GUIStyle& style = g.skin.label;
  GUI::Label(Place(g, style.CalcSize(texture), options), texture, style);
}
void GUILayout::Box(std::string_view text, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::Box");
  const GUIStyle& style = g.skin.box;
  GUI::Box(Place(g, style.CalcSize(text), options, &style, text), text, style);
}

bool GUILayout::Button(std::string_view text, GUILayoutOptions options) {
  return Button(text, GuiInPass("GUILayout::Button").skin.button, options);
}
// Unlike the text labels and boxes, buttons and toggles pass no wrap style to Place, so their
// height stays the one CalcSize measured.
bool GUILayout::Button(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::Button");
  return GUI::Button(Place(g, style.CalcSize(text), options), text, style);
}

bool GUILayout::Toggle(bool value, std::string_view text, GUILayoutOptions options) {
  return Toggle(value, text, GuiInPass("GUILayout::Toggle").skin.toggle, options);
}
bool GUILayout::Toggle(bool value, std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::Toggle");
  return GUI::Toggle(Place(g, style.CalcSize(text), options), value, text, style);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions options) {
  GuiContext& g = GuiInPass("GUILayout::HorizontalSlider");
  const GUIStyle& style = g.skin.horizontalSlider;
  // The default skin's slider has a fixed height of 12; a style without one falls back to a line's
  // height.
  const float height = style.fixedHeight > 0.0f ? style.fixedHeight : style.lineHeight();
  return GUI::HorizontalSlider(Place(g, {kSliderWidth, height}, options), value, leftValue, rightValue,
                               style);
}

void GUILayout::Space(float pixels) {
  LayoutGroup& group = Current(GuiInPass("GUILayout::Space"));
  (group.horizontal ? group.cursor.x : group.cursor.y) += pixels;
  group.used += pixels;
  // Counted as fixed, so the pixels are taken off the room that flexible spaces share.
  group.fixed += pixels;
}

void GUILayout::FlexibleSpace() {
  LayoutGroup& group = Current(GuiInPass("GUILayout::FlexibleSpace"));
  (group.horizontal ? group.cursor.x : group.cursor.y) += group.flexEach;
  // Left out of fixed, which must hold just the content's own length for the share to be computed
  // from it.
  group.used += group.flexEach;
  ++group.flexCount;
}

}  // namespace engine
