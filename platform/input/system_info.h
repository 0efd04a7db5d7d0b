#pragma once
// Facts about the device. The headless device reports fixed values, except the processor count,
// which is the machine's number of hardware threads (at least 1).

#include <string_view>

namespace engine {

class SystemInfo {
 public:
  SystemInfo() = delete;

  [[nodiscard]] static std::string_view deviceModel() { return "headless"; }
  [[nodiscard]] static std::string_view processorType() { return "headless processor"; }
  [[nodiscard]] static int processorCount();
  // Megabytes.
  [[nodiscard]] static int systemMemorySize() { return 4096; }
  [[nodiscard]] static int graphicsMemorySize() { return 1024; }
  [[nodiscard]] static bool supportsRenderTextures() { return true; }
};

}  // namespace engine
