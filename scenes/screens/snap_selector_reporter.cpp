/*
 * Puts two reporters on one object: SnapContainerReporter logs once at its start, while a
 * StateReporter watch rebuilds its text from the live selector each time it runs.
 */
#include "scenes/screens/snap_selector_reporter.h"

#include <fmt/format.h>

#include <string>

#include "game/widgets/screen_script_names.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"
#include "scenes/kit/state_reporter.h"

namespace scenes {
namespace {

constexpr float kReportPeriod = 0.5f;  // seconds

}  // namespace

void ReportSnapSelector(engine::GameObject& object, game::SnapScrollSelector& selector) {
  object.AddComponent<SnapContainerReporter>();
  auto& report = object.AddComponent<StateReporter>();
  report.interval = kReportPeriod;
  // The watch runs after this function has returned, so it captures its own Ref by value.
  report.Watch("SnapSelector", [selector = engine::Ref<game::SnapScrollSelector>(&selector)] {
    const float value = selector->scrollbar->value();
    std::string centred = "no item centred";
    // The loop goes on after a match, so if two windows held the value, the later item would be
    // named.
    for (int i = 0; i < selector->items.Count(); ++i) {
      if (!selector->InWindow(i, value)) continue;
      const engine::GameObject& item = *selector->items[i];
      centred = fmt::format("{} centred at scale {:.2f}", item.name, item.transform().localScale().x);
    }
    return fmt::format("value {:.2f}, {}", value, centred);
  });
}

void SnapContainerReporter::Start() {
  // The object and its Image must both exist, as neither is tested; only a missing sprite has its
  // own text.
  const engine::Ref<engine::GameObject> container = engine::GameObject::Find(game::SnapContainerObjectName);
  const engine::Ref<engine::Image> image = container->GetComponent<engine::Image>();
  engine::Debug::Log(
      fmt::format("{} shows {}", container->name, image->sprite ? image->sprite->name : "no sprite"));
}

}  // namespace scenes
