// How a report reaches the program: the 35 events, or messages named after the kind.
#include "input/gestures/touch_gesture_engine.h"
#include "platform/object/message_arg.h"

namespace input {

using Kind = GestureEventKind;

void TouchGestureEngine::DeliverFingerGesture(GestureEventKind kind, const GestureInfoPtr& info) {
  if (broadcastMode) BroadcastFingerGesture(kind, info);
  // Read again: a receiver may have switched broadcasting off.
  if (broadcastMode && !alsoRaiseEvents) return;
  RaiseEvent(kind, info);
}

void TouchGestureEngine::DeliverTwoFingerGesture(GestureEventKind kind, const GestureInfoPtr& info) {
  if (broadcastMode) {
    BroadcastTwoFingerGesture(kind, info);
    return;
  }
  RaiseEvent(kind, info);
}

void TouchGestureEngine::BroadcastFingerGesture(GestureEventKind kind, const GestureInfoPtr& info) {
  if (!broadcastMode) return;
  SendReport(kind, info);
}

void TouchGestureEngine::BroadcastTwoFingerGesture(GestureEventKind kind, const GestureInfoPtr& info) {
  SendReport(kind, info);
}

// To the receiver (unless it is the picked object), then to the picked object or, when nothing
// is picked, to the engine's own object. No receiving method is required anywhere.
void TouchGestureEngine::SendReport(GestureEventKind kind, const GestureInfoPtr& info) {
  const std::string_view message = NameOf(kind);
  const engine::MessageArg arg(info);
  constexpr auto options = engine::SendMessageOptions::DontRequireReceiver;
  const engine::Ref<engine::GameObject> picked = info->pickObject;
  if (engine::GameObject* receiver = messageTarget.Get(); receiver && receiver != picked.Get())
    receiver->SendMessage(message, arg, options);
  if (engine::GameObject* target = picked.Get()) {
    target->SendMessage(message, arg, options);
  } else if (engine::Ref<TouchGestureEngine>(this)) {  // an engine destroyed mid-frame has no object
    SendMessage(message, arg, options);
  }
}

// Most handlers read a report and let it go; reusing it then saves an allocation per report.
// A handler that keeps the pointer keeps its report: the next one is new.
GestureInfoPtr TouchGestureEngine::NewReport() {
  if (spareReport_ && spareReport_.use_count() == 1)
    *spareReport_ = GestureInfo{};
  else
    spareReport_ = std::make_shared<GestureInfo>();
  return spareReport_;
}

void TouchGestureEngine::RaiseEvent(GestureEventKind kind, const GestureInfoPtr& info) {
  switch (kind) {
#define INPUT_RAISE_CASE(Name) \
  case Kind::Name: Name.Raise(info); return;
    INPUT_GESTURE_EVENT_KINDS(INPUT_RAISE_CASE)
#undef INPUT_RAISE_CASE
    default: return;
  }
}

int GestureEventTable::HandlerCount(GestureEventKind kind) {
  switch (kind) {
#define INPUT_COUNT_CASE(Name) \
  case Kind::Name: return Name.Count();
    INPUT_GESTURE_EVENT_KINDS(INPUT_COUNT_CASE)
#undef INPUT_COUNT_CASE
    default: return 0;
  }
}

void ClearGestureEventsForTests() {
#define INPUT_CLEAR_EVENT(Name) GestureEventTable::Name.ClearForTests();
  INPUT_GESTURE_EVENT_KINDS(INPUT_CLEAR_EVENT)
#undef INPUT_CLEAR_EVENT
}

}  // namespace input
