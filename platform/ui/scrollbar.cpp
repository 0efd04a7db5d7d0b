/*
 * Converts drag pixels into a change of value; both value setters meet in Set, which clamps and
 * then notifies only on a change.
 */
#include "platform/ui/scrollbar.h"

#include "platform/object/game_object.h"
#include "platform/ui/clamp_unit.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Scrollbar::set_size(float value) noexcept { size_ = detail::ClampUnit(value); }

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !TakesInput()) return;
  const Ref<RectTransform> bar = GetComponent<RectTransform>();
  if (!bar) return;
  const Rect r = bar->ScreenRect();
  const bool horizontalBar = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // A bar 200 pixels long with size 0.2 has 160 free, so dragging 40 adds 0.25.
  const float free = (horizontalBar ? r.width : r.height) * (1.0f - size_);
  // A handle filling the bar leaves nothing to divide by; the negated test also stops NaN.
  if (!(free > 0.0f)) return;
  float along = horizontalBar ? eventData.delta.x : eventData.delta.y;
  // Screen y grows upward, so a top-to-bottom bar needs the sign flipped.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) along = -along;
  set_value(value_ + along / free);
}

void Scrollbar::Set(float value, bool notify) {
  const float kept = detail::ClampUnit(value);
  if (kept == value_) return;
  value_ = kept;
  if (notify) onValueChanged.Invoke(kept);
}

}  // namespace engine
