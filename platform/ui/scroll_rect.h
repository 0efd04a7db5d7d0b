#pragma once
// A scroll view. Headless, its scroll state is the normalised position itself: x 0 = left edge
// and 1 = right edge of the content in view, y 0 = bottom and 1 = top (the start is (0, 1), the
// top-left). Each component is clamped to [0, 1] when set (NaN gives 0); the content is not
// moved. `onValueChanged` runs with the new position each time it changes.
//
// Dragging it (while enabled, along the allowed directions) scrolls by the pointer's movement
// over the scrollable length (content size minus view size, in pixels; the view is `viewport`,
// or the scroll view's own rectangle): dragging up or left moves toward the bottom or the right.
// `velocity` is the last drag movement per unscaled second; nothing glides after a drag, and
// StopMovement sets it to zero.

#include "platform/math/vector.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace engine {

class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  ENGINE_COMPONENT(ScrollRect)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Vector2 velocity{};  // pixels per second
  UiEvent<Vector2> onValueChanged;

  [[nodiscard]] Vector2 normalizedPosition() const noexcept { return position_; }
  void set_normalizedPosition(const Vector2& value);
  [[nodiscard]] float horizontalNormalizedPosition() const noexcept { return position_.x; }
  void set_horizontalNormalizedPosition(float value) { set_normalizedPosition({value, position_.y}); }
  [[nodiscard]] float verticalNormalizedPosition() const noexcept { return position_.y; }
  void set_verticalNormalizedPosition(float value) { set_normalizedPosition({position_.x, value}); }

  void StopMovement() noexcept { velocity = Vector2::zero; }
  [[nodiscard]] bool dragging() const noexcept { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  Vector2 position_{0.0f, 1.0f};
  bool dragging_ = false;
};

}  // namespace engine
