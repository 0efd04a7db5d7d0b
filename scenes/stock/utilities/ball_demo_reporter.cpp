/*
 * Compares the formatted text rather than the raw position, so a move too small to change a
 * printed tenth logs nothing.
 */
#include "scenes/stock/utilities/ball_demo_reporter.h"

#include <fmt/format.h>

#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"

namespace scenes {

void BallDemoReporter::Update() {
  if (engine::Time::timeSinceLevelLoad() < nextReport) return;
  // Steps on from the due time, not from now, so a late frame does not push back later reports.
  nextReport += kPeriod;
  const engine::Vector3 p = transform().position();
  std::string line = fmt::format("{} at ({:.1f}, {:.1f}, {:.1f})", name(), p.x, p.y, p.z);
  if (line == lastLine) return;
  lastLine = std::move(line);
  engine::Debug::Log(lastLine);
}

}  // namespace scenes
