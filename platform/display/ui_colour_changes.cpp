/*
 * Compares each running cross-fade's target with the one remembered for its object and turns a
 * difference into a line, so the memory must carry over between calls.
 */
#include "platform/display/ui_colour_changes.h"

#include <fmt/format.h>

#include "platform/display/world_view.h"
#include "platform/object/game_object.h"
#include "platform/runtime/printable.h"
#include "platform/ui/graphic.h"

namespace engine {

std::vector<std::string> UiColourChanges::Update() {
  std::vector<std::string> lines;
  for (const Graphic* graphic : detail::CrossFadingGraphics()) {
    if (!graphic->isActiveAndEnabled()) continue;
    const Color target = *graphic->crossFadeTarget();
    const auto [it, first] = reported_.try_emplace(graphic->gameObject().GetInstanceID(), target);
    // A first target is stored even when skipped, so it stays silent on later frames too.
    if (first ? target == *graphic->crossFadeStart() : it->second == target) continue;
    it->second = target;
    lines.push_back(
        fmt::format("screen: {} turns {}", Printable(graphic->gameObject().name), ColourName(target)));
  }
  return lines;
}

}  // namespace engine
