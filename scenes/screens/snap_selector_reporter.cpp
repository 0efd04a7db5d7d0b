#include "scenes/screens/snap_selector_reporter.h"

#include <fmt/format.h>

#include "game/widgets/screen_script_names.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"

namespace scenes {

void SnapSelectorReporter::Start() {
  const engine::Ref<engine::GameObject> container = engine::GameObject::Find(game::SnapContainerObjectName);
  const engine::Ref<engine::Image> image = container->GetComponent<engine::Image>();
  engine::Debug::Log(
      fmt::format("{} shows {}", container->name, image->sprite ? image->sprite->name : "no sprite"));
}

void SnapSelectorReporter::LateUpdate() {
  if (reported_) {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < kPeriod) return;
    elapsed_ -= kPeriod;
  }
  reported_ = true;
  const float value = selector->scrollbar->value();
  std::string centred = "no item centred";
  for (int i = 0; i < selector->items.Count(); ++i) {
    if (!selector->InWindow(i, value)) continue;
    const engine::GameObject& item = *selector->items[i];
    centred = fmt::format("{} centred at scale {:.2f}", item.name, item.transform().localScale().x);
  }
  std::string line = fmt::format("SnapSelector: value {:.2f}, {}", value, centred);
  if (line == logged_) return;
  engine::Debug::Log(line);
  logged_ = std::move(line);
}

}  // namespace scenes
