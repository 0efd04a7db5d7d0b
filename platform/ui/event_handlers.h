#pragma once
// The pointer events a component can take. A script implements the interface (beside
// Script) and the event system calls it on the object under the pointer:
//
//   OnPointerDown   the pointer went down over the object
//   OnPointerUp     the pointer that went down over the object went up (wherever it is now)
//   OnPointerClick  it went up over the same object it went down on, without dragging
//   OnBeginDrag     it moved more than the drag threshold from where it went down
//   OnDrag          each frame it moved while dragging (the first in the frame of OnBeginDrag)
//   OnEndDrag       it went up after dragging
//
// Bubbling: the pointer-down goes to the hit object or, when no component of it takes the event,
// to its nearest ancestor with one; the up goes to the object that took the down. The click goes
// to the nearest object (the hit one or an ancestor) taking clicks, and only when that is the
// object that took the down. Begin-drag, drag and end-drag go to the nearest object taking OnDrag.
// Every component of the chosen object taking the event is called (a Behaviour only while it is
// enabled), each call guarded.

#include "platform/ui/pointer_event_data.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
