#pragma once
// The mouse cursor's lock mode and visibility: stored only, the headless device shows no cursor.

namespace engine {

enum class CursorLockMode : int { None = 0, Locked = 1, Confined = 2 };

struct Cursor {
  static inline CursorLockMode lockState = CursorLockMode::None;
  static inline bool visible = true;

  static void ResetForTests() {
    lockState = CursorLockMode::None;
    visible = true;
  }
};

}  // namespace engine
