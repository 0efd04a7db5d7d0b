/*
 * The first pass reports at once and leaves the timer at zero; later passes add up frame time
 * until a full interval has gone by.
 */
#include "scenes/kit/state_reporter.h"

#include <fmt/format.h>

#include "platform/loop/time.h"
#include "platform/runtime/log.h"

namespace scenes {

void StateReporter::Watch(std::string label, Describe describe) {
  entries_.push_back({std::move(label), std::move(describe), std::nullopt});
}

void StateReporter::LateUpdate() {
  if (reported_) {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < interval) return;
    // Keeps the overshoot: 0.53 at an interval of 0.5 leaves 0.03.
    elapsed_ -= interval;
  }
  reported_ = true;
  for (Entry& entry : entries_) {
    std::string text = entry.describe();
    if (entry.logged == text) continue;
    engine::Debug::Log(fmt::format("{}: {}", entry.label, text));
    entry.logged = std::move(text);
  }
}

}  // namespace scenes
