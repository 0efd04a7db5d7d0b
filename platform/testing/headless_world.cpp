/*
 * Resets process-wide engine state and then steps a host frame by frame for tests. The class
 * declares reset_ before log_ and host_, and members are built in that order, so the resets run
 * before the host exists. The run helpers step until their clock reaches a target or the frame
 * limit is used up.
 */
#include "platform/testing/headless_world.h"

#include <fmt/format.h>

#include "platform/input/reset.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"

namespace engine::testing {
HeadlessWorld::ProcessReset::ProcessReset(unsigned seed) {
  PlayerPrefs::ResetForTests();
  ResetInputForTests();
  ResetServicesForTests();
  Random::InitState(static_cast<int>(seed));
}

HeadlessWorld::HeadlessWorld(unsigned seed) : reset_(seed) {}

HeadlessWorld::~HeadlessWorld() = default;

PrefsStore& HeadlessWorld::prefs() { return PlayerPrefs::Store(); }

GameObject& HeadlessWorld::Create(std::string name, GameObject* parent) {
  GameObject& o = GameObject::Create(std::move(name));
  if (parent) o.transform().SetParent(&parent->transform(), false);
  return o;
}

bool HeadlessWorld::LoadScene(const std::string& name) { return SceneManager::LoadSceneNow(name); }

void HeadlessWorld::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void HeadlessWorld::RunUntil(double seconds, float dt, int frameLimit) {
  // The clock is tested before the limit: with a limit of 3, three frames may run, and the throw
  // comes only if the target is still ahead. A target already reached steps no frame.
  for (int frame = 0; engine().time().time < seconds - 1e-9; ++frame) {
    if (frame == frameLimit)
      throw RunLimitError(
          fmt::format("RunUntil({}) gave up after {} frames at game time {:.4g} (time scale {})", seconds,
                      frameLimit, engine().time().time, engine().time().timeScale));
    Step(dt);
  }
}

void HeadlessWorld::RunFor(double seconds, float dt, int frameLimit) {
  // The end is relative to the unscaled clock on entry, whereas RunUntil takes an absolute game
  // time.
  const double end = engine().time().unscaledTime + seconds;
  for (int frame = 0; engine().time().unscaledTime < end - 1e-9; ++frame) {
    if (frame == frameLimit)
      throw RunLimitError(fmt::format("RunFor({}) gave up after {} frames of {} s", seconds, frameLimit, dt));
    Step(dt);
  }
}

}  // namespace engine::testing
