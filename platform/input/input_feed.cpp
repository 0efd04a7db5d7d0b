#include "platform/input/input_feed.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Slack on the tap window so a gap of exactly kTapSeconds, summed from frame times, still counts.
constexpr double kTapTimeSlack = 1e-4;

enum class PendingKind { Down, Move, Up, Explicit };

struct PendingTouch {
  PendingKind kind;
  TouchPhase phase;  // Explicit only
  Vector2 position;
  std::uint64_t order;  // feed order, so new touches appear in the order they were fed
};

struct TapChain {
  bool open = false;
  double endTime = 0.0;
  Vector2 endPosition{};
  int tapCount = 0;
};

struct Feed {
  // A finger's queue stays when it empties, so a finger fed every frame allocates nothing.
  std::map<int, std::deque<PendingTouch>> pendingTouches;
  std::uint64_t nextOrder = 0;
  // Key states still to be shown, one per frame, per key code.
  std::map<int, std::deque<bool>> pendingKeys;
  std::bitset<kKeyCodeCount> keysShown;  // fed key states as of the last frame
  std::vector<Touch> touches;            // as reported in the last frame
  std::optional<int> primaryFinger;      // the touch the mouse follows
  std::deque<bool> primaryButton;        // mouse button 0 states from the primary touch, one per frame
  bool primaryButtonHeld = false;
  Vector2 mouse{};
  bool mousePlaced = false;   // the mouse has a position at all
  bool mouseJumped = false;   // placed for the first time, moved to a new primary touch or back
  bool mouseOnTouch = false;  // a touch moved the mouse last, not the mouse itself
  Vector2 scroll{};
  Vector3 acceleration{};
  double now = 0.0;
  TapChain tapChain;
  // Work lists of a frame's step, kept to reuse their storage.
  std::vector<std::pair<std::uint64_t, int>> arriving;  // (first feed order, finger)
  std::vector<int> appeared;
};

Feed& State() {
  static Feed feed;
  return feed;
}

bool IsFinal(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Vector2 Minus(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}; }

bool SamePosition(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
  for (auto& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Whether the finger will be down once everything fed so far has been reported.
bool WillBeDown(Feed& feed, int fingerId) {
  const auto it = feed.pendingTouches.find(fingerId);
  if (it != feed.pendingTouches.end() && !it->second.empty()) {
    const PendingTouch& last = it->second.back();
    switch (last.kind) {
      case PendingKind::Down:
      case PendingKind::Move: return true;
      case PendingKind::Up: return false;
      case PendingKind::Explicit: return !IsFinal(last.phase);
    }
  }
  const Touch* t = FindTouch(feed.touches, fingerId);
  return t && !IsFinal(t->phase);
}

// The last position the finger was fed at (pending or reported).
Vector2 LastFedPosition(Feed& feed, int fingerId) {
  const auto it = feed.pendingTouches.find(fingerId);
  if (it != feed.pendingTouches.end() && !it->second.empty()) return it->second.back().position;
  const Touch* t = FindTouch(feed.touches, fingerId);
  return t ? t->position : Vector2{};
}

void Push(Feed& feed, int fingerId, PendingKind kind, TouchPhase phase, Vector2 position) {
  feed.pendingTouches[fingerId].push_back(PendingTouch{kind, phase, position, feed.nextOrder++});
}

int TapCountFor(const Feed& feed, Vector2 position) {
  const TapChain& chain = feed.tapChain;
  if (!chain.open) return 1;
  const float dx = position.x - chain.endPosition.x;
  const float dy = position.y - chain.endPosition.y;
  const bool soon = feed.now - chain.endTime <= static_cast<double>(InputFeed::kTapSeconds) + kTapTimeSlack;
  const bool near = dx * dx + dy * dy <= InputFeed::kTapPixels * InputFeed::kTapPixels;
  return soon && near ? chain.tapCount + 1 : 1;
}

Touch BeginTouch(const Feed& feed, int fingerId, TouchPhase phase, Vector2 position) {
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.tapCount = TapCountFor(feed, position);
  t.phase = phase;
  return t;
}

// Applies one fed event to a touch that was down in the last frame.
void Continue(const Feed& feed, Touch& t, const PendingTouch& p, float dt) {
  const bool restart =
      p.kind == PendingKind::Down || (p.kind == PendingKind::Explicit && p.phase == TouchPhase::Began);
  if (restart) {
    t = BeginTouch(feed, t.fingerId, TouchPhase::Began, p.position);
    return;
  }
  t.deltaPosition = Minus(p.position, t.position);
  t.deltaTime = dt;
  switch (p.kind) {
    case PendingKind::Move:
      t.phase = SamePosition(p.position, t.position) ? TouchPhase::Stationary : TouchPhase::Moved;
      break;
    case PendingKind::Up: t.phase = TouchPhase::Ended; break;
    case PendingKind::Explicit: t.phase = p.phase; break;
    case PendingKind::Down: break;
  }
  t.position = p.position;
}

std::optional<PendingTouch> PopPending(Feed& feed, int fingerId) {
  const auto it = feed.pendingTouches.find(fingerId);
  if (it == feed.pendingTouches.end() || it->second.empty()) return std::nullopt;
  PendingTouch p = it->second.front();
  it->second.pop_front();
  return p;
}

// Builds this frame's touch list; returns the fingers that appeared this frame, in list order.
const std::vector<int>& StepTouches(Feed& feed, float dt) {
  std::erase_if(feed.touches, [](const Touch& t) { return IsFinal(t.phase); });

  for (auto& t : feed.touches) {
    if (auto p = PopPending(feed, t.fingerId)) {
      Continue(feed, t, *p, dt);
    } else {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2{};
      t.deltaTime = dt;
    }
  }

  auto& arriving = feed.arriving;
  arriving.clear();
  for (const auto& [fingerId, queue] : feed.pendingTouches)
    if (!queue.empty() && !FindTouch(feed.touches, fingerId))
      arriving.emplace_back(queue.front().order, fingerId);
  std::sort(arriving.begin(), arriving.end());

  auto& appeared = feed.appeared;
  appeared.clear();
  for (const auto& [order, fingerId] : arriving) {
    // Moves and lifts of a finger that is not down were refused when fed; skip any left over.
    while (auto p = PopPending(feed, fingerId)) {
      if (p->kind == PendingKind::Down || p->kind == PendingKind::Explicit) {
        const TouchPhase phase = p->kind == PendingKind::Down ? TouchPhase::Began : p->phase;
        feed.touches.push_back(BeginTouch(feed, fingerId, phase, p->position));
        appeared.push_back(fingerId);
        break;
      }
    }
  }

  for (const auto& t : feed.touches) {
    if (t.phase == TouchPhase::Ended) feed.tapChain = TapChain{true, feed.now, t.position, t.tapCount};
    if (t.phase == TouchPhase::Canceled) feed.tapChain = TapChain{};
  }
  return appeared;
}

// Moves the mouse and its button 0 with the primary touch.
void FollowPrimaryTouch(Feed& feed, const std::vector<int>& appeared) {
  if (!Input::simulateMouseWithTouches) {
    feed.primaryFinger.reset();
    feed.primaryButton.clear();
    feed.primaryButtonHeld = false;
    return;
  }
  if (!feed.primaryFinger && !appeared.empty()) {
    feed.primaryFinger = appeared.front();
    feed.primaryButton.push_back(true);
    feed.mouseJumped = true;
    feed.mousePlaced = true;
  }
  if (feed.primaryFinger) {
    const Touch* t = FindTouch(feed.touches, *feed.primaryFinger);
    assert(t && "the primary touch is reported until it ends");
    if (t) {
      feed.mouse = t->position;
      feed.mouseOnTouch = true;
      if (IsFinal(t->phase)) feed.primaryButton.push_back(false);
    }
    if (!t || IsFinal(t->phase)) feed.primaryFinger.reset();
  }
  if (!feed.primaryButton.empty()) {
    feed.primaryButtonHeld = feed.primaryButton.front();
    feed.primaryButton.pop_front();
  }
}

void StepKeys(Feed& feed) {
  for (auto it = feed.pendingKeys.begin(); it != feed.pendingKeys.end();) {
    feed.keysShown[static_cast<std::size_t>(it->first)] = it->second.front();
    it->second.pop_front();
    it = it->second.empty() ? feed.pendingKeys.erase(it) : std::next(it);
  }
}

void FeedKey(int code, bool down) {
  auto& feed = State();
  auto& queue = feed.pendingKeys[code];
  const bool last = queue.empty() ? feed.keysShown[static_cast<std::size_t>(code)] : queue.back();
  if (down != last) queue.push_back(down);
  if (queue.empty()) feed.pendingKeys.erase(code);
}

}  // namespace

void InputFeed::SetTouch(int fingerId, TouchPhase phase, Vector2 position) {
  auto& feed = State();
  auto& queue = feed.pendingTouches[fingerId];
  if (!queue.empty() && queue.back().kind == PendingKind::Explicit) {
    queue.back().phase = phase;
    queue.back().position = position;
    return;
  }
  Push(feed, fingerId, PendingKind::Explicit, phase, position);
}

void InputFeed::TouchDown(int fingerId, Vector2 position) {
  Push(State(), fingerId, PendingKind::Down, TouchPhase::Began, position);
}

void InputFeed::TouchMove(int fingerId, Vector2 position) {
  auto& feed = State();
  if (!WillBeDown(feed, fingerId)) {
    Debug::LogWarning(fmt::format("touch {} moved but is not down; ignored", fingerId));
    return;
  }
  auto it = feed.pendingTouches.find(fingerId);
  if (it != feed.pendingTouches.end() && !it->second.empty() && it->second.back().kind == PendingKind::Move) {
    it->second.back().position = position;
    return;
  }
  Push(feed, fingerId, PendingKind::Move, TouchPhase::Moved, position);
}

void InputFeed::TouchUp(int fingerId) {
  auto& feed = State();
  if (!WillBeDown(feed, fingerId)) {
    Debug::LogWarning(fmt::format("touch {} lifted but is not down; ignored", fingerId));
    return;
  }
  Push(feed, fingerId, PendingKind::Up, TouchPhase::Ended, LastFedPosition(feed, fingerId));
}

void InputFeed::SetMousePosition(Vector2 position) {
  auto& feed = State();
  // A touch is not the mouse: the way from where a touch left the pointer to where the mouse puts
  // it is no movement of the mouse, so its first placement after a touch is a jump, like its first
  // placement at all. While a primary touch lasts, the touch places the pointer each frame.
  if (!feed.mousePlaced || (feed.mouseOnTouch && !feed.primaryFinger)) feed.mouseJumped = true;
  feed.mouseOnTouch = false;
  feed.mousePlaced = true;
  feed.mouse = position;
}

void InputFeed::SetMouseButton(int button, bool down) {
  detail::CheckMouseButton(button);
  FeedKey(static_cast<int>(KeyCode::Mouse0) + button, down);
}

void InputFeed::SetKey(KeyCode key, bool down) {
  detail::CheckKeyCode(key);
  FeedKey(static_cast<int>(key), down);
}

void InputFeed::SetAcceleration(Vector3 acceleration) { State().acceleration = acceleration; }

void InputFeed::SetScroll(Vector2 delta) { State().scroll = delta; }

void InputFeed::BeginFrame(float unscaledDeltaTime) {
  assert(std::isfinite(unscaledDeltaTime) && unscaledDeltaTime >= 0.0f && "frame time must be finite, >= 0");
  const float dt = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0f;
  auto& feed = State();
  auto& snap = detail::Snapshot();
  feed.now += static_cast<double>(dt);

  StepKeys(feed);
  const std::vector<int>& appeared = StepTouches(feed, dt);
  FollowPrimaryTouch(feed, appeared);

  const auto wasHeld = snap.held;
  snap.held = feed.keysShown;
  if (feed.primaryButtonHeld) snap.held.set(static_cast<std::size_t>(KeyCode::Mouse0));
  snap.pressed = snap.held & ~wasHeld;
  snap.released = ~snap.held & wasHeld;

  // Placing the mouse and putting a finger down are not movements: those jumps read 0.
  snap.mouseDelta = feed.mouseJumped ? Vector2{} : Minus(feed.mouse, snap.mousePosition);
  feed.mouseJumped = false;
  snap.mousePosition = feed.mouse;
  snap.scroll = feed.scroll;
  feed.scroll = Vector2{};
  snap.acceleration = feed.acceleration;
  snap.touches = feed.touches;
  detail::UpdateAxes(snap, dt);
}

void InputFeed::Reset() {
  State() = Feed{};
  detail::ResetInputQueries();
  Input::multiTouchEnabled = true;
  Input::simulateMouseWithTouches = true;
}

}  // namespace engine
