#pragma once
// The screen of the headless device: its size in whole pixels, its sleep setting and dpi.

namespace engine {

// Values of Screen::sleepTimeout other than a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // Hz
};

class Screen {
 public:
  Screen() = delete;

  static constexpr int kDefaultWidth = 1024;
  static constexpr int kDefaultHeight = 768;
  static constexpr int kRefreshRate = 60;
  static constexpr float kDpi = 160.0f;

  // Pixels; 1024 x 768 until SetResolution.
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // Resizes the screen at once (program and test hook). Throws ArgumentError unless both > 0.
  static void SetResolution(int width, int height);

  // Stored only; SleepTimeout::SystemSetting by default.
  [[nodiscard]] static int sleepTimeout();
  static void set_sleepTimeout(int value);

  [[nodiscard]] static float dpi();
  // The screen's size at kRefreshRate.
  [[nodiscard]] static Resolution currentResolution();

  // Back to 1024 x 768 and the system sleep setting.
  static void ResetForTests();
};

}  // namespace engine
