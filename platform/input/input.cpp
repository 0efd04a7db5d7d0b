/*
 * Answers script queries from one static snapshot and keeps the named axes up to date. Once per
 * frame InputFeed::BeginFrame fills the snapshot through Snapshot() and then calls UpdateAxes,
 * which reads the new held bits, mouse delta and scroll, so it has to come after them. Queries by
 * code index the snapshot's bitsets after a range check, while queries by name first look the name
 * up. A failed lookup reads as 0 or false, and the name is remembered so that its warning is not
 * repeated.
 */
#include "platform/input/input.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "platform/input/input_state.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace detail {
namespace {

enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

// Mouse and wheel axes scale pixels (notches) by the engine's default sensitivity.
constexpr float kMouseAxisSensitivity = 0.1f;
// Key axes move toward the held direction, and back to 0, at this many units per second.
constexpr float kKeyAxisSensitivity = 3.0f;
constexpr float kKeyAxisGravity = 3.0f;
// Button-like axes follow their keys at once.
constexpr float kInstant = 1000.0f;

struct AxisDefinition {
  std::string_view name;
  AxisSource source;
  std::array<KeyCode, 2> positive;
  std::array<KeyCode, 2> negative;
  float sensitivity;
  float gravity;
  bool snap;  // jump to 0 first when the held direction is opposite to the value
};

constexpr KeyCode kNone = KeyCode::None;

// A row's index is also its index in the snapshot's axes array, which is how FindAxis and
// UpdateAxes pair a definition with its state. The zero rates in the mouse rows go unread, because
// UpdateAxis returns before using them.
constexpr std::array<AxisDefinition, kAxisCount> kAxes = {{
    {"Horizontal",
     AxisSource::Keys,
     {KeyCode::RightArrow, KeyCode::D},
     {KeyCode::LeftArrow, KeyCode::A},
     kKeyAxisSensitivity,
     kKeyAxisGravity,
     true},
    {"Vertical",
     AxisSource::Keys,
     {KeyCode::UpArrow, KeyCode::W},
     {KeyCode::DownArrow, KeyCode::S},
     kKeyAxisSensitivity,
     kKeyAxisGravity,
     true},
    {"Mouse X", AxisSource::MouseX, {kNone, kNone}, {kNone, kNone}, 0.0f, 0.0f, false},
    {"Mouse Y", AxisSource::MouseY, {kNone, kNone}, {kNone, kNone}, 0.0f, 0.0f, false},
    {"Mouse ScrollWheel", AxisSource::ScrollWheel, {kNone, kNone}, {kNone, kNone}, 0.0f, 0.0f, false},
    {"Fire1",
     AxisSource::Keys,
     {KeyCode::LeftControl, KeyCode::Mouse0},
     {kNone, kNone},
     kInstant,
     kInstant,
     false},
    {"Jump", AxisSource::Keys, {KeyCode::Space, kNone}, {kNone, kNone}, kInstant, kInstant, false},
}};

struct Queries {
  InputSnapshot snapshot;
  // Separate sets let a name misused both as an axis and as a button warn once for each use.
  // std::less<> allows lookup by string_view without building a string.
  std::set<std::string, std::less<>> unknownAxes;
  std::set<std::string, std::less<>> unknownButtons;
  std::set<std::string, std::less<>> unknownKeys;
};

Queries& State() {
  static Queries queries;
  return queries;
}

// Unused slots hold kNone and are skipped, otherwise they would read the held bit of
// KeyCode::None.
bool AnyHeld(const InputSnapshot& s, const std::array<KeyCode, 2>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](KeyCode k) { return k != kNone && s.held[static_cast<std::size_t>(k)]; });
}

// Returns the target itself once it is within one step, so the value lands exactly instead of
// swinging around it: 0.98 toward 1 with step 0.06 gives 1.
float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

void UpdateAxis(const AxisDefinition& def, AxisState& axis, const InputSnapshot& s, float dt) {
  switch (def.source) {
    // Mouse and wheel axes are overwritten each frame with no smoothing, and they leave held,
    // pressed and released untouched.
    case AxisSource::MouseX: axis.value = axis.raw = s.mouseDelta.x * kMouseAxisSensitivity; return;
    case AxisSource::MouseY: axis.value = axis.raw = s.mouseDelta.y * kMouseAxisSensitivity; return;
    case AxisSource::ScrollWheel: axis.value = axis.raw = s.scroll.y * kMouseAxisSensitivity; return;
    case AxisSource::Keys: break;
  }
  const bool up = AnyHeld(s, def.positive);
  const bool down = AnyHeld(s, def.negative);
  // Must be read before axis.held is overwritten, since both edges compare against last frame.
  const bool wasHeld = axis.held;
  // Opposite keys cancel to raw 0 while held stays true, so the value drifts to 0 although
  // GetButton still answers true.
  axis.raw = static_cast<float>(up) - static_cast<float>(down);
  axis.held = up || down;
  // Edges belong to the axis, not to a key: pressing mouse button 0 while left ctrl is already
  // down gives Fire1 no second press.
  axis.pressed = axis.held && !wasHeld;
  axis.released = !axis.held && wasHeld;
  if (axis.raw != 0.0f) {
    // With value 0.6, raw -1 and dt 0.02, the value drops to 0 and then steps to -0.06. Without
    // the snap it would only reach 0.54.
    if (def.snap && axis.value * axis.raw < 0.0f) axis.value = 0.0f;
    axis.value = MoveTowards(axis.value, axis.raw, def.sensitivity * dt);
  } else {
    axis.value = MoveTowards(axis.value, 0.0f, def.gravity * dt);
  }
}

// Both pointers refer to static storage, so they stay valid, but the state they show changes with
// the next frame or reset.
struct FoundAxis {
  const AxisDefinition* definition;
  const AxisState* state;
};

std::optional<FoundAxis> FindAxis(std::string_view name) {
  for (std::size_t i = 0; i < kAxes.size(); ++i)
    if (kAxes[i].name == name) return FoundAxis{&kAxes[i], &State().snapshot.axes[i]};
  return std::nullopt;
}

// Logs the first use of an unknown name of one kind.
void ReportUnknown(std::set<std::string, std::less<>>& reported, std::string_view what,
                   std::string_view name) {
  if (reported.find(name) != reported.end()) return;
  reported.emplace(name);
  Debug::LogWarning(fmt::format("Input {} '{}' is not set up", what, name));
}

std::optional<KeyCode> KeyByName(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key) ReportUnknown(State().unknownKeys, "key", name);
  return key;
}

// Buttons and axes share one table; asButton only selects the wording and the set of names already
// reported.
std::optional<FoundAxis> AxisByName(std::string_view name, bool asButton) {
  auto axis = FindAxis(name);
  if (!axis)
    ReportUnknown(asButton ? State().unknownButtons : State().unknownAxes, asButton ? "button" : "axis",
                  name);
  return axis;
}

// The check comes before the cast because a negative button would become a huge index. The sum
// relies on the mouse buttons having consecutive key codes from Mouse0.
std::size_t MouseKey(int button) {
  CheckMouseButton(button);
  return static_cast<std::size_t>(KeyCode::Mouse0) + static_cast<std::size_t>(button);
}

std::size_t KeyIndex(KeyCode key) {
  CheckKeyCode(key);
  return static_cast<std::size_t>(key);
}

}  // namespace

InputSnapshot& Snapshot() { return State().snapshot; }

void UpdateAxes(InputSnapshot& snapshot, float dt) {
  for (std::size_t i = 0; i < kAxes.size(); ++i) UpdateAxis(kAxes[i], snapshot.axes[i], snapshot, dt);
}

// Assigns over the same object, so references from Snapshot() remain valid. Names already reported
// are forgotten too and will warn again.
void ResetInputQueries() { State() = Queries{}; }

void CheckMouseButton(int button) {
  if (button < 0 || button > kMaxMouseButton)
    throw ArgumentError(fmt::format("mouse button {} is outside 0..{}", button, kMaxMouseButton));
}

void CheckKeyCode(KeyCode key) {
  const int code = static_cast<int>(key);
  if (code < 0 || code >= kKeyCodeCount) throw ArgumentError(fmt::format("key code {} is not a key", code));
}

}  // namespace detail

using detail::Snapshot;

// The limit is applied on reading, so changing multiTouchEnabled takes effect within the same
// frame. GetTouch and touches() both rely on this count.
int Input::touchCount() {
  const int n = static_cast<int>(Snapshot().touches.size());
  return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
  const int n = touchCount();
  if (index < 0 || index >= n)
    throw IndexOutOfRangeError(
        fmt::format("touch index {} is outside the {} touches of this frame", index, n));
  return Snapshot().touches[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::touches() {
  const auto& all = Snapshot().touches;
  return {all.begin(), all.begin() + touchCount()};
}

Vector3 Input::mousePosition() {
  const Vector2 p = Snapshot().mousePosition;
  return Vector3{p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) { return Snapshot().held[detail::MouseKey(button)]; }
bool Input::GetMouseButtonDown(int button) { return Snapshot().pressed[detail::MouseKey(button)]; }
bool Input::GetMouseButtonUp(int button) { return Snapshot().released[detail::MouseKey(button)]; }
Vector2 Input::mouseScrollDelta() { return Snapshot().scroll; }

bool Input::GetKey(KeyCode key) { return Snapshot().held[detail::KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Snapshot().pressed[detail::KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Snapshot().released[detail::KeyIndex(key)]; }

bool Input::GetKey(std::string_view keyName) {
  const auto key = detail::KeyByName(keyName);
  // Passing a KeyCode selects the overload by code, so this does not call itself.
  return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view keyName) {
  const auto key = detail::KeyByName(keyName);
  return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view keyName) {
  const auto key = detail::KeyByName(keyName);
  return key && GetKeyUp(*key);
}

// Includes mouse button 0 when it is held by the primary touch, so a finger on the screen also
// counts.
bool Input::anyKey() { return Snapshot().held.any(); }

float Input::GetAxis(std::string_view axisName) {
  const auto axis = detail::AxisByName(axisName, false);
  return axis ? axis->state->value : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
  const auto axis = detail::AxisByName(axisName, false);
  return axis ? axis->state->raw : 0.0f;
}
bool Input::GetButton(std::string_view buttonName) {
  const auto axis = detail::AxisByName(buttonName, true);
  return axis && axis->state->held;
}
bool Input::GetButtonDown(std::string_view buttonName) {
  const auto axis = detail::AxisByName(buttonName, true);
  return axis && axis->state->pressed;
}
bool Input::GetButtonUp(std::string_view buttonName) {
  const auto axis = detail::AxisByName(buttonName, true);
  return axis && axis->state->released;
}

Vector3 Input::acceleration() { return Snapshot().acceleration; }

}  // namespace engine
