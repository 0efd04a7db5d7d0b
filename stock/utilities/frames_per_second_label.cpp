/*
 * Update counts frames until the real-time deadline passes, then writes the rate and begins the
 * next period.
 */
#include "stock/utilities/frames_per_second_label.h"

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/runtime/text.h"
#include "stock/utilities/utility_names.h"

namespace stock {

void FramesPerSecondLabel::Start() {
  nextPeriod = engine::Time::realtimeSinceStartup() + kPeriod;
  text = GetComponent<engine::Text>();
}

void FramesPerSecondLabel::Update() {
  ++frameCount;
  if (engine::Time::realtimeSinceStartup() <= nextPeriod) return;
  currentFps = static_cast<int>(static_cast<float>(frameCount) / kPeriod);
  frameCount = 0;
  // Steps on from the old deadline and not from the current time, so late frames do not shift the
  // schedule.
  nextPeriod += kPeriod;
  text->text = engine::Format(FpsFormat, currentFps);
}

}  // namespace stock
