#pragma once
// The standard engine host: an Engine with every engine service hooked into its frame (the input
// snapshot, and each service module as it is added). The program and the test fixtures both run
// the game through one of these.

#include "platform/loop/engine.h"

namespace engine {

class Host {
 public:
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  [[nodiscard]] Engine& engine() noexcept { return engine_; }
  void Step(float unscaledDeltaTime) { engine_.Step(unscaledDeltaTime); }

 private:
  Engine engine_;
};

// Puts every service's process-wide state back to its start (test fixtures).
void ResetServicesForTests();

}  // namespace engine
