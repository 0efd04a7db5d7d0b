/*
 * Turns one pointer's press, moves and release into handler calls. PointerEventData carries the
 * state between the steps: the press picks the press and drag targets, moves measure from the
 * press position, and the release uses the targets and then clears them. Handlers get the same
 * object by reference, so what they write is what later steps read.
 */
#include "platform/ui/pointer_router.h"

#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"

namespace engine::detail {

void PressPointer(PointerEventData& data, const RaycastResult& hit, float now, std::optional<int> tapCount) {
  data.delta = Vector2::zero;
  data.pressPosition = data.position;
  data.pointerCurrentRaycast = hit;
  data.pointerPressRaycast = hit;
  data.eligibleForClick = true;
  data.dragging = false;

  // With no pointer-down handler above the hit, the nearest click handler becomes the press
  // target, so an object that only handles clicks can still be clicked.
  Ref<GameObject> pressed = FindHandlerUpwards<IPointerDownHandler>(hit.gameObject);
  if (pressed)
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  else
    pressed = FindHandlerUpwards<IPointerClickHandler>(hit.gameObject);

  if (tapCount) {
    data.clickCount = *tapCount;
  } else if (pressed && pressed == data.lastPress && now - data.clickTime < kRepeatClickSeconds) {
    // `clickTime` still holds the previous press here. Presses on one target at 1.0 and 1.2
    // seconds count 2; another at 1.6 starts again at 1.
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  // Stored after OnPointerDown has run, so that handler still sees the earlier values of these
  // fields.
  data.pointerPress = pressed;
  data.rawPointerPress = hit.gameObject;
  data.pointerDrag = FindHandlerUpwards<IDragHandler>(hit.gameObject);
}

void MovePointer(PointerEventData& data, const Vector2& position, float dragThreshold) {
  // The delta needs the old position, so it comes before the overwrite.
  data.delta = position - data.position;
  data.position = position;
  if (!data.pointerDrag) return;

  // Squared lengths avoid a root. With a threshold of 10, an offset of (6, 8) gives 100 and does
  // not start a drag; (7, 8) gives 113 and does.
  if (!data.dragging && data.IsPointerMoving() &&
      (data.position - data.pressPosition).sqrMagnitude() > dragThreshold * dragThreshold) {
    const Ref<GameObject> drag = data.pointerDrag;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    data.eligibleForClick = false;
    // A drag taken by another object than the press ends the press.
    if (data.pointerPress && data.pointerPress != drag) {
      // The up event goes out before the fields are cleared, so its handler can still read them.
      // ReleasePointer then finds no press and sends neither a second up nor a click.
      const Ref<GameObject> press = data.pointerPress;
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Not an else branch: the movement that begins a drag also sends its first OnDrag. The target is
  // tested again because a begin handler may have cleared it or destroyed the object.
  if (data.dragging && data.IsPointerMoving() && data.pointerDrag) {
    const Ref<GameObject> drag = data.pointerDrag;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void ReleasePointer(PointerEventData& data, const Vector2& position, const RaycastResult& hit) {
  data.delta = position - data.position;
  data.position = position;
  data.pointerCurrentRaycast = hit;

  const Ref<GameObject> press = data.pointerPress;
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The click target is searched from the release point, so moving between two children of one
  // click handler still clicks it.
  const Ref<GameObject> clickTarget = FindHandlerUpwards<IPointerClickHandler>(hit.gameObject);
  if (press && press == clickTarget && data.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  const Ref<GameObject> drag = data.pointerDrag;
  // `pointerDrag` is set at the press, so `dragging` must confirm that a drag really began.
  if (drag && data.dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });

  data.eligibleForClick = false;
  // Kept for the repeat count of the next press.
  data.lastPress = press;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
}

}  // namespace engine::detail
