/*
 * Holds the current quality level as an index into a fixed list of names, clamped on assignment so
 * that it names an entry.
 */
#include "platform/render/quality_settings.h"

#include <fmt/format.h>

#include "platform/math/mathf.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// A function-local static is initialised on first use, so the level can be read even during static
// initialisation elsewhere.
int& Level() {
  static int level = QualitySettings::kDefaultLevel;
  return level;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

int QualitySettings::GetQualityLevel() { return Level(); }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  const int last = static_cast<int>(names().size()) - 1;
  // With six names, 9 becomes 5 and -1 becomes 0.
  const int level = Mathf::Clamp(index, 0, last);
  if (level != index)
    Debug::LogWarning(fmt::format("Quality level {} does not exist (0 to {}); using {}", index, last, level));
  Level() = level;
}

void QualitySettings::ResetForTests() {
  Level() = kDefaultLevel;
  pixelLightCount = kDefaultPixelLightCount;
  shadowDistance = kDefaultShadowDistance;
}

}  // namespace engine
