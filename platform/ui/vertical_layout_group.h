#pragma once
// Stacks the active children of its object from the top down. ApplyLayout (also run for every
// enabled group each frame by the ui.layout service, after LateUpdate) places each laid-out child
// (one with a RectTransform, without an enabled LayoutElement that ignores layout), in sibling
// order:
//   - its height is the LayoutElement's wish (see layout_element.h), written to its sizeDelta.y,
//     or else its own sizeDelta.y; its width is left alone;
//   - its top edge is padding.top below the group's top edge for the first child, then each next
//     child's top edge is `spacing` below the previous child's bottom edge;
//   - its left edge is padding.left right of the group's left edge.
// Children are placed through their local position (z kept), in the group's own space (its
// RectTransform's rect(); without one, a zero rectangle at the origin).

#include "platform/object/component.h"

namespace engine {

// Padding in pixels.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  [[nodiscard]] constexpr int horizontal() const noexcept { return left + right; }
  [[nodiscard]] constexpr int vertical() const noexcept { return top + bottom; }
};

class VerticalLayoutGroup final : public Behaviour {
 public:
  ENGINE_COMPONENT(VerticalLayoutGroup)

  VerticalLayoutGroup() = default;
  ~VerticalLayoutGroup() override;

  RectOffset padding;
  float spacing = 0.0f;  // pixels between two children

  void ApplyLayout();
  // padding.top + the laid-out children's heights + spacing between them + padding.bottom.
  [[nodiscard]] float preferredHeight() const;

  void OnEnable() override;
  void OnDisable() override;
};

namespace detail {
// ApplyLayout for every enabled group on an active object.
void ApplyLayouts();
void ResetLayoutsForTests() noexcept;
}  // namespace detail

}  // namespace engine
