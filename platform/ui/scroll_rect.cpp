/*
 * Turns drags into a normalised scroll position and reports its changes. OnBeginDrag opens the
 * gate that OnDrag checks, and new positions pass through set_normalizedPosition, which clamps,
 * stores and notifies.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/ui/clamp_unit.h"

namespace engine {

void ScrollRect::set_normalizedPosition(const Vector2& value) {
  const Vector2 kept{detail::ClampUnit(value.x), detail::ClampUnit(value.y)};
  // Comparing after the clamp means that pushing on past an edge calls no listener.
  if (kept.x == position_.x && kept.y == position_.y) return;
  position_ = kept;
  onValueChanged.Invoke(kept);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity = Vector2::zero;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  const Ref<RectTransform> view = viewport ? viewport : GetComponent<RectTransform>();
  const Vector2 viewSize = view ? view->ScreenRect().size() : Vector2::zero;
  const Vector2 contentSize = content->ScreenRect().size();
  const Vector2 scrollable = contentSize - viewSize;
  Vector2 next = position_;
  // Content 500 wide in a view of 300 leaves 200 to scroll, so dragging 20 right lowers x by 0.1.
  // Content that fits is skipped, which also avoids dividing by zero.
  if (horizontal && scrollable.x > 0.0f) next.x -= eventData.delta.x / scrollable.x;
  if (vertical && scrollable.y > 0.0f) next.y -= eventData.delta.y / scrollable.y;
  const float dt = Time::unscaledDeltaTime();
  velocity = dt > 0.0f ? eventData.delta / dt : Vector2::zero;
  if (!horizontal) velocity.x = 0.0f;
  if (!vertical) velocity.y = 0.0f;
  // Comes last so that listeners see the new velocity.
  set_normalizedPosition(next);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace engine
