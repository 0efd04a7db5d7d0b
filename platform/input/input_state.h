#pragma once
// Internal to engine_input: the frame snapshot that Input reads and InputFeed::BeginFrame writes.

#include <bitset>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/math/vector.h"

namespace engine::detail {

// Highest mouse button index Input accepts.
inline constexpr int kMaxMouseButton = 6;
inline constexpr int kAxisCount = 7;

struct AxisState {
  float value = 0.0f;  // smoothed (keys) or scaled (mouse) value GetAxis reads
  float raw = 0.0f;    // GetAxisRaw
  bool held = false;   // any of its keys held
  bool pressed = false;
  bool released = false;
};

struct InputSnapshot {
  std::bitset<kKeyCodeCount> held;      // keys and mouse buttons (KeyCode::Mouse0 + button)
  std::bitset<kKeyCodeCount> pressed;   // went down this frame
  std::bitset<kKeyCodeCount> released;  // went up this frame
  std::vector<Touch> touches;
  Vector2 mousePosition{};
  Vector2 mouseDelta{};
  Vector2 scroll{};
  Vector3 acceleration{};
  AxisState axes[kAxisCount];
};

InputSnapshot& Snapshot();

// Moves every axis one frame on from the snapshot's keys and mouse; `dt` in unscaled seconds.
void UpdateAxes(InputSnapshot& snapshot, float dt);

// Clears the snapshot and the memory of unknown names already reported.
void ResetInputQueries();

// Throws ArgumentError unless 0 <= button <= kMaxMouseButton.
void CheckMouseButton(int button);
// Throws ArgumentError for a value outside the key-code table.
void CheckKeyCode(KeyCode key);

}  // namespace engine::detail
