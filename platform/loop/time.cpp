/*
 * Gives scripts static access to the current engine's TimeState. Reads go through State(), which
 * falls back to a constant default when no engine is current; the two setters check their value,
 * then write to Engine::Current() directly.
 */
#include "platform/loop/time.h"

#include "platform/loop/engine.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Without a running engine time stands still at zero.
const TimeState& State() {
  // In this fallback timeScale still reads 1 and fixedDeltaTime 0.02.
  static const TimeState none{};
  Engine* e = Engine::TryCurrent();
  return e ? e->time() : none;
}

}  // namespace

float Time::deltaTime() noexcept { return State().deltaTime; }
float Time::unscaledDeltaTime() noexcept { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() noexcept { return State().fixedDeltaTime; }
float Time::timeScale() noexcept { return State().timeScale; }
// Held as double and narrowed on return: near 100000 seconds a float resolves only about 0.008 s.
float Time::time() noexcept { return static_cast<float>(State().time); }
float Time::unscaledTime() noexcept { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() noexcept { return static_cast<float>(State().fixedTime); }
float Time::timeSinceLevelLoad() noexcept { return static_cast<float>(State().timeSinceLevelLoad); }
float Time::realtimeSinceStartup() noexcept { return static_cast<float>(State().realtimeSinceStartup); }
int Time::frameCount() noexcept { return State().frameCount; }

void Time::set_fixedDeltaTime(float seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0)) {
    Debug::LogWarning("Time.fixedDeltaTime must be greater than zero; keeping the old step");
    return;
  }
  Engine::Current().time().fixedDeltaTime = seconds;
}

void Time::set_timeScale(float scale) {
  // Zero passes; NaN does not.
  if (!(scale >= 0)) {
    Debug::LogWarning("Time.timeScale cannot be negative; keeping the old scale");
    return;
  }
  Engine::Current().time().timeScale = scale;
}

}  // namespace engine
