#pragma once
// StateReporter: writes to the log what the scene's scripts change, since a headless run shows no
// picture. Each watch turns one thing into a text; in the first frame, and then every `interval`
// seconds of game time, each watch whose text differs from the one it last logged writes
// "LABEL: TEXT". It runs in the late pass, after the frame's updates.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/component.h"

namespace scenes {

class StateReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(StateReporter)

  using Describe = std::function<std::string()>;

  float interval = 0.5f;  // seconds

  void Watch(std::string label, Describe describe);

  void LateUpdate() override;

 private:
  struct Entry {
    std::string label;
    Describe describe;
    std::optional<std::string> logged;
  };
  std::vector<Entry> entries_;
  float elapsed_ = 0.0f;
  bool reported_ = false;
};

}  // namespace scenes
