#pragma once
// Internal: the steps of one pointer's life, shared by the event system's per-frame routing and
// its driver helpers. `hit` is the topmost element under the pointer (invalid: nothing).
// See event_handlers.h for who gets which event.

#include <optional>

#include "platform/ui/pointer_event_data.h"

namespace engine::detail {

// Seconds within which a second press on the same target counts as a repeated click (mouse).
inline constexpr float kRepeatClickSeconds = 0.3f;

// The pointer went down at data.position. `tapCount` is the platform's count for a touch; without
// one, presses on the same target within kRepeatClickSeconds of `now` (unscaled) count up.
void PressPointer(PointerEventData& data, const RaycastResult& hit, float now, std::optional<int> tapCount);
// The pointer is at `position` while held: begins a drag once it is more than `dragThreshold`
// pixels from where it went down, and sends a drag event for each movement while dragging.
void MovePointer(PointerEventData& data, const Vector2& position, float dragThreshold);
// The pointer went up at `position`: up, then click or end-drag; the data is left released.
void ReleasePointer(PointerEventData& data, const Vector2& position, const RaycastResult& hit);

}  // namespace engine::detail
