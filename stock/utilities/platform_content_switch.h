#pragma once
// PlatformContentSwitch: shows content meant for mobile devices and hides content meant for
// standalone computers, since the program runs as a mobile game. Every time it is enabled it sets
// the listed objects (and, with includeChildren, its own direct children) active, and the listed
// behaviours enabled, exactly when `platform` is Mobile. Missing entries are skipped.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace stock {

enum class ContentPlatform : int { Standalone = 0, Mobile = 1 };

class PlatformContentSwitch final : public engine::Script {
 public:
  ENGINE_COMPONENT(PlatformContentSwitch)

  ContentPlatform platform = ContentPlatform::Standalone;
  engine::Array<engine::Ref<engine::GameObject>> content;
  engine::Array<engine::Ref<engine::Behaviour>> behaviours;
  bool includeChildren = false;

  void OnEnable() override { Apply(); }
  void Apply();
  void SetContentEnabled(bool enabled);
};

}  // namespace stock
