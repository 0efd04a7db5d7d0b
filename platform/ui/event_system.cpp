/*
 * Turns each frame's touches or mouse state into press, move and release calls on the pointer
 * router, and offers helpers that drive a button or a drag directly. Enabled systems share one
 * static list whose front is current. Process handles reported touches first, then releases
 * tracked fingers that are no longer reported, then reads the mouse if there was no touch. Pointer
 * data persists between frames in touches_ and mouse_, and disabling the system discards it.
 */
#include "platform/ui/event_system.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/loop/time.h"
#include "platform/runtime/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_raycast.h"

namespace engine {
namespace {

// Enabled event systems in the order they were enabled; the first is current.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> list;
  return list;
}

void Forget(EventSystem* system) noexcept {
  auto& list = Systems();
  // Does nothing when the system is not listed, so disabling and then destroying one is fine.
  list.erase(std::remove(list.begin(), list.end(), system), list.end());
}

}  // namespace

EventSystem::~EventSystem() { Forget(this); }

Ref<EventSystem> EventSystem::current() {
  const auto& list = Systems();
  return list.empty() ? Ref<EventSystem>() : Ref<EventSystem>(list.front());
}

void EventSystem::OnEnable() {
  // Removing it first keeps a system from being listed twice; it then joins at the back. When the
  // front one leaves, the next in line becomes current with no further step.
  Forget(this);
  Systems().push_back(this);
  if (EventSystem* first = Systems().front(); first != this)
    Debug::LogWarning(fmt::format("{}: another event system ({}) is current; this one stays inactive",
                                  ToString(), first->ToString()));
}

// Pointer state is dropped without sending any release. A finger still down is unknown afterwards,
// so its moves and its end are ignored until it reports Began again.
void EventSystem::OnDisable() {
  Forget(this);
  touches_.clear();
  mouse_ = PointerEventData{};
  mouseHeld_ = false;
}

bool EventSystem::Routing() const noexcept { return current().Get() == this && isActiveAndEnabled(); }

// ---------------------------------------------------------------------------------------------
// Queries

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  detail::RaycastUi(eventData.position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
  return IsPointerOverGameObject(PointerEventData::kMousePointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == PointerEventData::kMousePointerId)
    return detail::TopmostUiHit(Vector2(Input::mousePosition())).isValid();
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return detail::TopmostUiHit(t.position).isValid();
  // A finger id that Input does not report this frame is over nothing.
  return false;
}

// ---------------------------------------------------------------------------------------------
// Routing. Handlers may disable or destroy this system: each step works on a copy of the
// pointer's data and stores it back only while this system still routes.

void EventSystem::Process() {
  const Ref<EventSystem> self(this);
  const float now = Time::unscaledTime();
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    ProcessTouch(t, now);
    // The reference is tested first because a handler may have destroyed this object, and Routing
    // reads its members.
    if (!self || !Routing()) return;
  }
  ReleaseVanishedTouches(touches);
  if (!self || !Routing()) return;
  if (touches.empty()) ProcessMouse(now);
}

void EventSystem::ProcessTouch(const Touch& touch, float now) {
  const Ref<EventSystem> self(this);
  const float threshold = static_cast<float>(pixelDragThreshold);
  const auto found = touches_.find(touch.fingerId);
  const bool known = found != touches_.end();
  PointerEventData data = known ? found->second : PointerEventData{};

  switch (touch.phase) {
    case TouchPhase::Began:
      // A second Began for a tracked finger means its end was never seen. The old press is
      // released with an empty hit before the new one replaces it.
      if (known) {
        detail::ReleasePointer(data, data.position, {});
        if (!self) return;
      }
      data = PointerEventData{};
      data.pointerId = touch.fingerId;
      data.position = touch.position;
      detail::PressPointer(data, detail::TopmostUiHit(touch.position), now, touch.tapCount);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!known) return;
      detail::MovePointer(data, touch.position, threshold);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!known) return;
      // Erased before the release: a handler that disables this system clears touches_, which
      // would leave the iterator dangling. The data lives on in the local copy.
      touches_.erase(found);
      detail::ReleasePointer(
          data, touch.position,
          touch.phase == TouchPhase::Ended ? detail::TopmostUiHit(touch.position) : RaycastResult{});
      return;
  }
  if (self && Routing()) touches_[touch.fingerId] = data;
}

void EventSystem::ReleaseVanishedTouches(const std::vector<Touch>& touches) {
  const Ref<EventSystem> self(this);
  // Ids are collected first because the handlers called by a release may change touches_, which
  // would break a loop over it. For the same reason each id is looked up again below.
  std::vector<int> gone;
  for (const auto& [id, data] : touches_)
    if (std::none_of(touches.begin(), touches.end(), [id = id](const Touch& t) { return t.fingerId == id; }))
      gone.push_back(id);
  for (int id : gone) {
    if (!self) return;
    const auto found = touches_.find(id);
    if (found == touches_.end()) continue;
    PointerEventData data = found->second;
    touches_.erase(found);
    detail::ReleasePointer(data, data.position, {});
  }
}

void EventSystem::ProcessMouse(float now) {
  const Ref<EventSystem> self(this);
  const float threshold = static_cast<float>(pixelDragThreshold);
  const Vector2 at(Input::mousePosition());
  const bool down = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  PointerEventData data = mouse_;
  data.pointerId = PointerEventData::kMousePointerId;
  bool pressed = mouseHeld_;

  // A new down edge also ends the old press. If the button went up and down again between two
  // frames, it reads as held throughout, and only the edge shows that there were two presses.
  if (pressed && (down || !held)) {
    pressed = false;
    detail::ReleasePointer(data, at, detail::TopmostUiHit(at));
    // Nothing is stored on this path, since OnDisable has already reset the mouse state and
    // writing the copy back would revive it.
    if (!self || !Routing()) return;
  }
  // A press and release within one frame reads as down but not held. It is stored as pressed here
  // and released on the next frame that finds the button up.
  if (down) {
    data.position = at;
    detail::PressPointer(data, detail::TopmostUiHit(at), now, std::nullopt);
    pressed = true;
  } else if (pressed) {
    detail::MovePointer(data, at, threshold);
  } else {
    // The delta must be taken before the position is overwritten: from (10, 5) to (14, 5) it is
    // (4, 0).
    data.delta = at - data.position;
    data.position = at;
  }
  if (self && Routing()) {
    mouse_ = data;
    mouseHeld_ = pressed;
  }
}

// ---------------------------------------------------------------------------------------------
// Driver helpers

namespace {

// The object's Button when it takes input; otherwise a warning and none.
Ref<Button> ButtonTakingInput(GameObject& object) {
  if (!object.activeInHierarchy()) {
    Debug::LogWarning(fmt::format("click: {} is inactive", object.name));
    return {};
  }
  const Ref<Button> button = object.GetComponent<Button>();
  if (!button) {
    Debug::LogWarning(fmt::format("click: {} has no Button", object.name));
    return {};
  }
  if (!button->TakesInput()) {
    Debug::LogWarning(fmt::format("click: the Button of {} is disabled or not interactable", object.name));
    return {};
  }
  return button;
}

}  // namespace

// Invokes onClick directly without the pointer router, so covering elements and groups that let
// raycasts through are not checked here; Tap checks both.
bool EventSystem::Click(GameObject& object) {
  const Ref<Button> button = ButtonTakingInput(object);
  if (!button) return false;
  button->onClick.Invoke();
  return true;
}

bool EventSystem::Tap(GameObject& object) {
  if (!ButtonTakingInput(object)) return false;
  if (!CanvasGroup::AllowsRaycasts(object)) {
    Debug::LogWarning(fmt::format("click: a canvas group lets taps pass through {}", object.name));
    return false;
  }
  const Vector2 at = detail::TapPointOf(object);
  if (const Ref<GameObject> cover = detail::CoverAt(object, at)) {
    Debug::LogWarning(fmt::format("click: {} is covered by {}", object.name, cover->name));
    return false;
  }
  const Ref<GameObject> target(object);
  // The hit is built by hand and used for both press and release, so the pointer goes up over the
  // same object it went down on.
  const RaycastResult hit{target, at, detail::SortingOrderOf(object), 0};
  PointerEventData data;
  data.pointerId = kDriverPointerId;
  data.position = at;
  detail::PressPointer(data, hit, Time::unscaledTime(), 1);
  detail::ReleasePointer(data, at, hit);
  return true;
}

bool EventSystem::Click(std::string_view objectName) {
  const Ref<GameObject> object = GameObject::Find(objectName);
  if (!object) {
    Debug::LogWarning(fmt::format("click: no active object is named '{}'", objectName));
    return false;
  }
  return Click(*object);
}

bool EventSystem::Drag(GameObject& object, const Vector2& from, const Vector2& to, int steps) {
  if (!object.activeInHierarchy()) {
    Debug::LogWarning(fmt::format("Drag: {} is inactive", object.name));
    return false;
  }
  const Ref<GameObject> target(object);
  if (!detail::FindHandlerUpwards<IDragHandler>(target)) {
    Debug::LogWarning(fmt::format("Drag: neither {} nor an object above it takes drag events", object.name));
    return false;
  }
  // At least one step is needed, as the count is the divisor below.
  steps = std::max(1, steps);
  PointerEventData data;
  data.pointerId = kDriverPointerId;
  data.position = from;
  detail::PressPointer(data, RaycastResult{target, from, 0, 0}, Time::unscaledTime(), 1);
  // Cleared after the press and before the release, so that the release does not end in a click.
  data.eligibleForClick = false;
  // Positions are computed from the start point, so rounding does not add up. Four steps from (0,
  // 0) to (100, 0) visit x = 25, 50, 75 and 100. The threshold of 0 lets the first move begin the
  // drag.
  for (int i = 1; i <= steps; ++i)
    detail::MovePointer(
        data, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)), 0.0f);
  detail::ReleasePointer(data, to, RaycastResult{target, to, 0, 0});
  return true;
}

namespace detail {

void RoutePointerEvents() {
  if (const Ref<EventSystem> system = EventSystem::current(); system && system->isActiveAndEnabled())
    system->Process();
}

// Only empties the list: a system that still exists is not disabled, but it does not route until
// OnEnable lists it again.
void ResetEventSystemsForTests() noexcept { Systems().clear(); }

}  // namespace detail
}  // namespace engine
