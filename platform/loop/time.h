#pragma once
// Frame time. Every script sees the same values during one frame. Scaled values follow
// `timeScale` (0 pauses the game); inside a fixed step `deltaTime` is the fixed step.
// `realtimeSinceStartup` is unscaled and comes from the engine's clock (by default the sum of
// the frame times it was stepped with; the program may give it a real clock).

namespace engine {

struct TimeState {
  double time = 0;  // scaled seconds since the engine started
  double unscaledTime = 0;
  double fixedTime = 0;           // scaled time of the current or last fixed step
  double timeSinceLevelLoad = 0;  // scaled, restarts at each scene load
  double realtimeSinceStartup = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int frameCount = 0;
  bool inFixedStep = false;
};

struct Time {
  [[nodiscard]] static float deltaTime() noexcept;
  [[nodiscard]] static float unscaledDeltaTime() noexcept;
  [[nodiscard]] static float fixedDeltaTime() noexcept;
  static void set_fixedDeltaTime(float seconds);
  [[nodiscard]] static float timeScale() noexcept;
  // Negative scales are refused with a warning.
  static void set_timeScale(float scale);
  [[nodiscard]] static float time() noexcept;
  [[nodiscard]] static float unscaledTime() noexcept;
  [[nodiscard]] static float fixedTime() noexcept;
  [[nodiscard]] static float timeSinceLevelLoad() noexcept;
  [[nodiscard]] static float realtimeSinceStartup() noexcept;
  [[nodiscard]] static int frameCount() noexcept;
};

}  // namespace engine
